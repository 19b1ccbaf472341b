// Internals shared by the sprite routines: where a plane lies in the pixel block,
// how many rows a put draws, new records and plane checks, whole rows to and from
// the screen.
// Out of contract the rule is the same everywhere: a plane the sprite does not have
// is skipped, and whatever lies off the screen is clipped away (core/target.h).
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "zelmora/core/bank_internal.h"
#include "zelmora/core/screen_target.h"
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

// Blocks and sizes of a record found to fit, kept while the heap has not changed
// since: they are all the answer depends on. The puts and lookups of a frame check
// the same few records again and again, so a record as it was is answered inline
// from its slot (one per record address).
struct KnownRecord {
  const uint8_t* pixels = nullptr;
  const uint8_t* hash = nullptr;
  uint64_t shape = 0;    // RecordShape
  uint32_t changes = 0;  // the heap's change count when checked (0: never)
};
extern KnownRecord knownRecords[8];
// By the record's place in records' units: neighbours in an array of records take
// neighbouring slots whatever a record's size (20 bytes where pointers have 4).
inline KnownRecord& RecordSlot(const Sprite& s) {
  return knownRecords[reinterpret_cast<uintptr_t>(&s) / sizeof(Sprite) % 8];
}

// The sizes the check reads (width, height, planes, hashSize) as one word: the
// record's bytes from width on, less shownRows and hashPlane.
static_assert(std::endian::native == std::endian::little && offsetof(Sprite, width) == 4 &&
              offsetof(Sprite, height) == 6 && offsetof(Sprite, planes) == 9 && offsetof(Sprite, hashSize) == 10);
inline uint64_t RecordShape(const Sprite& s) {
  uint64_t word;
  std::memcpy(&word, reinterpret_cast<const unsigned char*>(&s) + offsetof(Sprite, width), sizeof word);
  return word & 0xFFFF'FF00'00FF'FFFFu;
}

// True when the record's slot holds its blocks and sizes, found to fit since the heap last changed.
inline bool KnownToFit(const Sprite& s) {
  const KnownRecord& k = RecordSlot(s);
  return k.pixels == s.pixels && k.hash == s.hash && k.shape == RecordShape(s) && k.changes == platform::FarHeapChanges();
}
// RecordFitsBlocks for a record not known to fit: asks the heap (each block's answer
// kept while the heap stays the same) and remembers a record that fits.
bool CheckedFits(const Sprite& s);

// A record may not claim more than its blocks hold: the pixel block width x height
// x planes bytes, the hash table 2 x hashSize. Every public routine that touches a
// record's blocks refuses, on entry, a record that claims more than the far heap
// gave its blocks: it returns at once, drawing, reading and changing nothing (with
// its failure result where it has one). Blocks the far heap does not know (the
// caller's own memory) are taken on trust.
inline bool RecordFitsBlocks(const Sprite& s) {
  if (KnownToFit(s)) [[likely]] return true;
  return CheckedFits(s);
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
