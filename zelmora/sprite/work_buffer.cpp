// The scratch space of the hash-table builder and the plane edits.
#include "zelmora/core/graphstate.h"
#include "zelmora/sprite/sprite_internal.h"

namespace zelmora::sprite {

uint8_t* WorkBuffer() {
  static uint8_t offScreen[TmpBufferSize];
  return TmpBuffer != nullptr ? TmpBuffer : offScreen;
}

}  // namespace zelmora::sprite
