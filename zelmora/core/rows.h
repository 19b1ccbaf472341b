// Internals: rows of any length at any place moved between memory and the screen
// through PutSpan and GetSpan; whatever lies off the screen is left out.
#pragma once
#include <algorithm>
#include <cstdint>

#include "zelmora/core/bank.h"
#include "zelmora/core/bank_internal.h"

namespace zelmora::core {

// A row off the screen, or a coordinate past 16 bits, never wraps back onto it; a
// length cut to 16 bits still reaches past the right edge from any x.
inline void PutScreenRow(int32_t x, int32_t y, const uint8_t* src, uint32_t len) {
  if (!RowVisible(y) || x < INT16_MIN || x > INT16_MAX) return;
  PutSpan(static_cast<int16_t>(x), static_cast<int16_t>(y), src, static_cast<uint16_t>(std::min<uint32_t>(len, UINT16_MAX)));
}

// `rows` rows of len bytes, `stride` apart in src, from row y down: each as
// PutScreenRow puts it.
void PutScreenRows(int32_t x, int32_t y, const uint8_t* src, uint32_t len, int32_t rows, uint32_t stride);

// The screen's bytes of the row into dst; bytes off the screen are left as they were.
inline void GetScreenRow(uint8_t* dst, int32_t x, int32_t y, uint32_t len) {
  if (!RowVisible(y) || x < INT16_MIN || x > INT16_MAX) return;
  GetSpan(dst, static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<uint16_t>(std::min<uint32_t>(len, UINT16_MAX)));
}

}  // namespace zelmora::core
