// The BIOS side of a key poll, for the poll that also keeps the mouse cursor alive.
#pragma once
#include <cstdint>

namespace zelmora::core {

// The waiting key (its character, or 256 + the scan code of an extended key), taken
// from the BIOS buffer; 0 when none waits.
uint16_t TakeKey();

}  // namespace zelmora::core
