// The front end the machine shows itself through: one installed by a test or a
// tool, else the one ZELMORA_FRONTEND chooses, asked for on first need.
#include "zelmora/platform/pc.h"

namespace pc {
namespace {

Frontend* chosen = nullptr;
Frontend* installed = nullptr;

}  // namespace

void SetFrontend(Frontend* frontend) { installed = frontend; }

Frontend* CurrentFrontend() {
  if (installed != nullptr) return installed;
  if (chosen == nullptr) chosen = ChooseFrontend();
  return chosen;
}

}  // namespace pc
