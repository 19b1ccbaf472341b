// The BIOS side of the key polls: a waiting key as ReadKey names it.
#include "zelmora/core/keyboard_internal.h"

#include "zelmora/platform/platform.h"

namespace zelmora::core {

uint16_t TakeKey() {
  if (!platform::KeyAvailable()) return 0;
  const uint16_t key = platform::ReadKeyNoEcho();
  return key != 0 ? key : static_cast<uint16_t>(256 + platform::ReadKeyNoEcho());
}

}  // namespace zelmora::core
