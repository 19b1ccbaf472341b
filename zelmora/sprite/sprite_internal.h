// Internals shared by the sprite routines: where a plane lies in the pixel block,
// how many rows a put draws, new records and plane checks.
// Out of contract the rule is the same everywhere: a plane the sprite does not have
// is skipped, and whatever lies off the screen is clipped away (core/target.h).
#pragma once
#include <cstdint>

#include "zelmora/sprite/sprite.h"

namespace zelmora::sprite {

// Bytes of one plane: width x height, never wrapping.
inline uint32_t PlaneBytes(const Sprite& s) { return uint32_t{s.width} * s.height; }

// Bytes of the whole pixel block (0 when the record has none).
inline uint32_t BlockBytes(const Sprite& s) { return s.pixels ? PlaneBytes(s) * s.planes : 0; }

inline bool HasPlane(const Sprite& s, uint8_t plane) { return s.pixels != nullptr && plane < s.planes; }

inline uint8_t* PlaneStart(const Sprite& s, uint8_t plane) { return s.pixels + PlaneBytes(s) * plane; }

// Rows the put routines draw: shownRows, but never past the plane's last row.
inline uint8_t DrawnRows(const Sprite& s) { return s.shownRows < s.height ? s.shownRows : s.height; }

// Makes `s` a fresh one-plane record of w x h at (x, y) on a new block; false
// (after the fatal report) when the far heap has no room for it.
bool NewOnePlane(Sprite& s, int16_t x, int16_t y, uint16_t w, uint8_t h);
// True when `plane` is one of the sprite's planes; otherwise reports "Not enough planes...".
bool PlaneNumberFits(const Sprite& s, uint8_t plane);

}  // namespace zelmora::sprite
