// Benchmark setup for the graphics core: graphics on in mode 0x101 on the default
// card, headless, once per program.
#pragma once

#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace corebench {

inline void EnsureGraphics() {
  static const bool started = [] {
    pc::Configure({});
    pc::SetFrontend(nullptr);
    DiagnosticMode = 0;
    SetVideoMode(0x101);
    return true;
  }();
  (void)started;
}

}  // namespace corebench
