// Internals of the smoothing filter: where a row of the table lies.
#pragma once
#include <cstdint>

#include "zelmora/palette/translate.h"

namespace zelmora::palette {

// Row b of the table, present: entry (a, b) is FilterRow(b)[a]; rows 0-127 lie in
// Filter1, 128-255 in Filter2.
inline uint8_t* FilterRow(uint8_t b) { return b < 128 ? Filter1 + b * 256 : Filter2 + (b - 128) * 256; }

}  // namespace zelmora::palette
