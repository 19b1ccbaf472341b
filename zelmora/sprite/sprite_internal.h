// Internals shared by the sprite routines: where a plane lies in the pixel block,
// how many rows a put draws, new records and plane checks, whole rows to and from
// the screen.
// Out of contract the rule is the same everywhere: a plane the sprite does not have
// is skipped, and whatever lies off the screen is clipped away (core/target.h).
#pragma once
#include <cstdint>

#include "zelmora/core/bank_internal.h"
#include "zelmora/core/target.h"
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

// TmpBuffer while graphics is on; before that (and after), a private buffer of the
// same size, so tables and plane edits work on sprites kept off the screen too.
uint8_t* WorkBuffer();

// True unless `block` is in the far heap with fewer than `bytes` bytes from it on.
bool BlockHolds(const void* block, uint32_t bytes);

// What the far heap said of a block, kept while the heap has not changed since:
// the puts and lookups of a frame check the same few records again and again, so
// the check of an answered record is made inline (record_check.cpp asks the heap).
struct KnownBlock {
  const void* block = nullptr;
  uint32_t changes = 0;  // the heap's change count when asked (0: never asked)
  uint32_t bytes = 0;    // the bytes from the pointer to its block's end; 0: no block of the heap
  bool Holds(uint32_t n) const { return bytes == 0 || n <= bytes; }
};
extern KnownBlock knownBlocks[8];
inline KnownBlock& KnownSlot(const void* block) { return knownBlocks[(reinterpret_cast<uintptr_t>(block) >> 4) % 8]; }
// What the heap said of the block, when it has not changed since; else null.
inline const KnownBlock* Answered(const void* block) {
  const KnownBlock& k = KnownSlot(block);
  return k.block == block && k.changes == platform::FarHeapChanges() ? &k : nullptr;
}
// RecordFitsBlocks for a record whose blocks the heap has not answered for.
bool AskedFits(const Sprite& s);

// A record may not claim more than its blocks hold: the pixel block width x height
// x planes bytes, the hash table 2 x hashSize. Every public routine that touches a
// record's blocks refuses, on entry, a record that claims more than the far heap
// gave its blocks: it returns at once, drawing, reading and changing nothing (with
// its failure result where it has one). Blocks the far heap does not know (the
// caller's own memory) are taken on trust.
inline bool RecordFitsBlocks(const Sprite& s) {
  const KnownBlock* pixels = Answered(s.pixels);
  const KnownBlock* hash = s.hashSize == 0 ? pixels : Answered(s.hash);
  if (pixels == nullptr || hash == nullptr) [[unlikely]] return AskedFits(s);
  return pixels->Holds(BlockBytes(s)) && (s.hashSize == 0 || hash->Holds(uint32_t{s.hashSize} * 2));
}

// Makes `s` a fresh one-plane record of w x h at (x, y) on a new block of zeros; false
// (after the fatal report) when the far heap has no room for it.
bool NewOnePlane(Sprite& s, int16_t x, int16_t y, uint16_t w, uint8_t h);
// True when `plane` is one of the sprite's planes; otherwise reports "Not enough planes...".
bool PlaneNumberFits(const Sprite& s, uint8_t plane);

// Whole rows between a buffer and the screen, for the routines that move rows
// (pictures, files, filters): len bytes of src to screen row y from x on, the part
// off the screen dropped; and len bytes of row y into dst, bytes off the screen
// left alone.
inline void PutRow(int32_t x, int32_t y, const uint8_t* src, uint32_t len) { core::ScreenRow(y).Copy(x, src, len); }
inline void GetRow(uint8_t* dst, int32_t x, int32_t y, uint32_t len) {
  core::ReadSpan(dst, x, y, len, core::Empty::Dropped);
}

}  // namespace zelmora::sprite
