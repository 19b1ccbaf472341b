// The drawing routines of every subsystem called with whatever the input says:
// coordinates far off the screen, negative and huge sizes, planes a sprite does
// not have, zoom 0 and 255, records that claim more than their blocks and run
// tables that do not match their planes. Nothing may touch memory that is not
// the routine's own, and the heap gets back every block the target released.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/harness.h"
#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"
#include "zelmora/zelmora.h"

namespace {

// The input read front to back; past its end every read is 0.
class Input {
 public:
  Input(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  // At the end the position stays put and 0 comes back, so a call that runs out of input still
  // gets all its arguments.
  uint8_t U8() { return at_ < size_ ? data_[at_++] : 0; }
  uint16_t U16() { return static_cast<uint16_t>(U8() | U8() << 8); }
  // Values from 32768 up turn negative: 65535 becomes -1.
  int16_t S16() { return static_cast<int16_t>(U16()); }
  // Mostly near the 640 x 480 screen, sometimes any 16-bit value.
  int16_t Coord() { return (U8() & 7) == 0 ? S16() : static_cast<int16_t>(U16() % 800 - 80); }
  // Mostly small, sometimes any 16-bit value (negative included).
  int16_t Size() { return (U8() & 7) == 0 ? S16() : static_cast<int16_t>(U8()); }
  // Up to 200 bytes of text, stopped at a 0 byte or the end.
  std::string Text() {
    std::string text;
    // The length byte gives 0 to 199 characters. SetScrollTxt's case depends on that limit when it
    // copies the text into tickerText.
    for (uint8_t n = static_cast<uint8_t>(U8() % 200); n > 0 && More(); --n) {
      const char c = static_cast<char>(U8());
      if (c == 0) break;
      text += c;
    }
    return text;
  }

 private:
  // Borrowed from the fuzzer: the bytes must outlive this object.
  const uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

constexpr int kRecords = 4;
// Filled by MakeRecord at the start of an input, shared by its calls, and emptied at its end. What
// one call does to a record is what the next one meets.
Sprite records[kRecords];
// Buffers the caller owns and sizes for any 16-bit count, as the routines' contract asks.
uint8_t span[65536];
uint8_t composed[65536];
uint8_t background[65536];
uint8_t palette[PaletteBytes];
// The ticker keeps a pointer to its text: one buffer, rewritten in place, ending
// in 255s to its last byte, so that an older text's position still meets an end.
char tickerText[512];

// A record from the input: any fields, on blocks that hold what it claims or not.
void MakeRecord(Input& in, Sprite& s) {
  // Overwrites the record without releasing anything, so its blocks must already be gone. The
  // entry point sees to that by emptying the records after each input.
  s = Sprite{};
  // Each bit loosens one field: 1 any 16-bit width, 2 any plane count, 4 shown rows apart from the
  // height, 8 a pixel block of unrelated size, 16 a run table, 32 a table length unrelated to its
  // block. With shape 0 the record is small and consistent.
  const uint8_t shape = in.U8();
  s.width = shape & 1 ? in.U16() : static_cast<uint16_t>(in.U8() % 80);
  s.height = in.U8();
  s.planes = static_cast<uint8_t>(shape & 2 ? in.U8() : in.U8() % 4 + 1);
  s.shownRows = shape & 4 ? in.U8() : s.height;
  s.hashPlane = static_cast<uint8_t>(in.U8() % 4);
  s.x = in.Coord();
  s.y = in.Coord();
  // Widened before multiplying. The largest product, 65535 * 255 * 255 = 4,261,413,375, still fits
  // in 32 bits.
  const uint32_t claimed = uint32_t{s.width} * s.height * s.planes;
  // With bit 8 the block has 1 to 4096 bytes whatever the fields claim, so it can be too small or
  // too large for them.
  const uint32_t bytes = shape & 8 ? in.U16() % 4096 + 1 : claimed;
  s.pixels = static_cast<uint8_t*>(platform::FarAlloc(bytes));
  if (s.pixels == nullptr) {
    // A refused block leaves a record with no planes. The field-changing case in Call keeps such a
    // record at 0.
    s.planes = 0;
    return;
  }
  // Runs of colour and of 0 (transparent) of input-given lengths.
  const uint8_t colour = in.U8(), run = static_cast<uint8_t>(in.U8() % 32 + 1);
  // The first of each three runs is transparent. With run 4 and colour 10, bytes 0 to 3 are 0, 4
  // to 7 are 11, 8 to 11 are 12, and 12 to 15 are 0 again. The colour wraps at 256, which can add
  // another run of 0.
  for (uint32_t i = 0; i < bytes; ++i) s.pixels[i] = (i / run) % 3 == 0 ? 0 : static_cast<uint8_t>(colour + i / run);
  if (shape & 16) {
    // A run table of any bytes and any length, matching its plane or not.
    const uint16_t tableBytes = static_cast<uint16_t>(in.U16() % 2048 + 2);
    s.hash = static_cast<uint8_t*>(platform::FarAlloc(tableBytes));
    // hashSize is still 0 here, which stands for no table.
    if (s.hash == nullptr) return;
    for (uint16_t i = 0; i < tableBytes; ++i) s.hash[i] = in.U8();
    // The length counts 16-bit words, hence half the bytes: 1 to 1024 for a block of 2 to 2049
    // bytes. With bit 32 it is any number and may point far past the block.
    s.hashSize = shape & 32 ? in.U16() : static_cast<uint16_t>(tableBytes / 2);
    // A length of 0 says there is no table, so the block is given back here while it is still
    // known to exist.
    if (s.hashSize == 0) platform::FarFree(s.hash);
  }
}

// Two calls can return the same record, so a case that takes two must cope with that or compare
// their addresses first.
Sprite& Record(Input& in) { return records[in.U8() % kRecords]; }

// The record's blocks released and the record emptied, as a careful caller does
// before a routine that makes a new record.
Sprite& Emptied(Sprite& s) {
  // Clearing the fields after the release keeps old sizes from describing blocks that are gone.
  // The reference comes back so that the result can be passed straight on as an argument.
  FreeSprite(s);
  s = Sprite{};
  return s;
}

// One call of one routine, its arguments from the input.
void Call(Input& in) {
  // Taken modulo 128, so two byte values lead to each case, and 125 to 127 fall to the default.
  // The numbers give saved inputs their meaning: renumbering a case changes what those inputs do.
  const uint8_t op = in.U8();
  switch (op % 128) {
    // Graphics core.
    case 0: PutPixel(in.Coord(), in.Coord()); break;
    case 1: (void)GetPixel(in.Coord(), in.Coord()); break;
    // The coordinates go into locals first because C++ does not fix the order in which arguments
    // are evaluated. With one read left in the call, the input's bytes keep their roles under any
    // compiler. The cases below do the same. The count is at most 65535, which span can hold.
    case 2: { const int16_t x = in.Coord(), y = in.Coord(); PutSpan(x, y, span, in.U16()); break; }
    // Writes into the same buffer that PutSpan and the virtual screen's span calls read, so
    // captured pixels can be drawn again later.
    case 3: { const int16_t x = in.Coord(), y = in.Coord(); GetSpan(span, x, y, in.U16()); break; }
    case 4: { const int16_t x = in.Coord(), y = in.Coord(); HLine(x, y, in.Size()); break; }
    case 5: { const int16_t x = in.Coord(), y = in.Coord(); VLine(x, y, in.Size()); break; }
    case 6: { const int16_t x = in.Coord(), y = in.Coord(), dx = in.Coord(); Line(x, y, dx, in.Coord()); break; }
    case 7: { const int16_t x = in.Coord(), y = in.Coord(), x2 = in.Coord(); LineAbs(x, y, x2, in.Coord()); break; }
    case 8: { const int16_t x = in.Coord(), y = in.Coord(); Circle(x, y, in.Size()); break; }
    case 9: { const int16_t x = in.Coord(), y = in.Coord(); FillCircle(x, y, in.Size()); break; }
    case 10: { const int16_t x = in.Coord(), y = in.Coord(), w = in.Size(); Rectangle(x, y, w, in.Size()); break; }
    case 11: { const int16_t x = in.Coord(), y = in.Coord(), w = in.Size(); Bar(x, y, w, in.Size()); break; }
    case 12: { const int16_t x = in.Coord(), y = in.Coord(), w = in.Size(); Box(x, y, w, in.Size()); break; }
    case 13: ClearScreen(in.U8()); break;
    case 14: SelectWriteBank(in.Coord(), in.Coord()); break;
    case 15: SelectReadBank(in.Coord(), in.Coord()); break;
    // The comma operators fix the order of the three reads. These settings last for the rest of
    // the input, and the snapshot puts them back.
    case 16: DrawColor = in.U8(), BackColor = in.U8(), TextOpaque = in.U8(); break;
    // Text and windows, in any cell size and spacing.
    case 17: TextX = in.Coord(), TextY = in.Coord(); break;
    // Cell sizes of 0 and 255 are both possible, and the text cases that follow in the input use
    // them.
    case 18: FontWidth = in.U8(), FontHeight = in.U8(), CharSpacing = in.U8(); break;
    case 19: OutChar(in.U8()); break;
    case 20: OutCharOpaque(in.U8()); break;
    case 21: OutText(in.Text().c_str()); break;
    // The text is an argument to a fixed format, so a percent sign in the input is printed and not
    // taken for a conversion.
    case 22: { const int16_t x = in.Coord(), y = in.Coord(); PrintXY(x, y, "%s", in.Text().c_str()); break; }
    case 23: {
      const int16_t x = in.Coord(), y = in.Coord();
      // PrintXYSave makes a new record here, so the old blocks have to be released first or they
      // would be lost.
      Sprite& s = Emptied(Record(in));
      PrintXYSave(x, y, s, "%s", in.Text().c_str());
      // Without the restore the record keeps the saved area, and later calls may draw or change
      // it. The final release covers that case.
      if (in.U8() & 1) RestoreImage(s);
      break;
    }
    case 24: {
      const int16_t x = in.Coord(), y = in.Coord(), w = in.Size(), h = in.Size();
      MessageWindow(x, y, w, h, in.Text().c_str());
      break;
    }
    // The text is read into a named string first, so it comes before the level byte in the input.
    case 25: { const std::string text = in.Text(); ShowError(text.c_str(), in.U8() % 4); break; }
    case 26: TitleColor = in.U8(); break;
    // Palette.
    case 27: SetPalette(in.U8() & 1 ? LibraryPalette : palette); break;
    case 28: GetPalette(palette); break;
    case 29: { const uint8_t a = in.U8(); RotatePalette(a, in.U8(), palette); break; }
    case 30: GrayPalette(palette); break;
    case 31: (void)NearestColor(in.U8(), palette); break;
    case 32: (void)NearestOtherColor(in.U8(), palette); break;
    case 33: { const uint8_t r = in.U8(), g = in.U8(); (void)MatchColor(r, g, in.U8(), palette); break; }
    case 34: { const uint8_t i = in.U8(); (void)ColorDistance(i, in.U8(), palette); break; }
    case 35: FadeOut(in.U8() % 8); break;
    case 36: FadeIn(in.U8() % 8); break;
    case 37: BlankPalette(); break;
    case 38: ShowPalette(); break;
    // Components can be any byte, beyond the 6 bits the DAC uses. When the input runs out, the
    // remaining entries become 0.
    case 39: for (uint8_t& b : palette) b = in.U8(); break;
    // Sprites: puts, zooms and captures.
    case 40: { const uint8_t p = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); PutImage(p, x, y, Record(in)); break; }
    case 41: { const uint8_t p = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); PutImageSlant(p, x, y, Record(in)); break; }
    case 42: { const uint8_t p = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); PutSprite(p, x, y, Record(in)); break; }
    case 43: { const uint8_t p = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); PutSpriteSlant(p, x, y, Record(in)); break; }
    case 44: {
      const uint8_t zx = in.U8(), zy = in.U8();
      const int16_t x = in.Coord(), y = in.Coord();
      PutImageZoomXY(zx, zy, x, y, Record(in));
      break;
    }
    case 45: { const uint8_t z = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); PutImageZoom(z, x, y, Record(in)); break; }
    case 46: {
      const uint8_t zx = in.U8(), zy = in.U8();
      const int16_t x = in.Coord(), y = in.Coord();
      PutSpriteZoomXY(zx, zy, x, y, Record(in));
      break;
    }
    case 47: { const uint8_t f = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); PutImageShrink(f, x, y, Record(in)); break; }
    case 48: { const int16_t x = in.Coord(), y = in.Coord(); SmoothMode = in.U8() % 4; PutImageSmooth(x, y, Record(in)); break; }
    case 49: {
      const int16_t x = in.Coord(), y = in.Coord();
      // One bit chooses between a byte-sized width and any 16-bit one, so captures of plausible
      // size stay common.
      const uint16_t w = in.U8() & 1 ? in.U16() : in.U8();
      const uint8_t h = in.U8();
      GetImage(x, y, w, h, Emptied(Record(in)));
      break;
    }
    // Unlike GetImage, this gets the record with its blocks and claimed sizes as they are.
    // GrabPlane and GrabTile do too.
    case 50: { const int16_t x = in.Coord(), y = in.Coord(); GrabImage(x, y, Record(in)); break; }
    case 51: { const uint8_t p = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); GrabPlane(p, x, y, Record(in)); break; }
    // Run tables, composition and erasing.
    case 52: (void)BuildHash(Record(in)); break;
    case 53: { const uint8_t p = in.U8(); SelectHash(p, Record(in)); break; }
    case 54: ComposeSprite(composed, background, Record(in)); break;
    // The two records are read in separate statements to fix their order. They may be the same
    // one.
    case 55: { const int16_t x = in.Coord(), y = in.Coord(); Sprite& s = Record(in); EraseSprite(x, y, s, Record(in)); break; }
    case 56: FreeHash(Record(in)); break;
    // Tiles.
    case 57: { const uint8_t p = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); PutTile(p, x, y, Record(in)); break; }
    case 58: { const uint8_t p = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); PutTileTop(p, x, y, Record(in)); break; }
    case 59: { const uint8_t p = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); PutTileBottom(p, x, y, Record(in)); break; }
    case 60: { const uint8_t p = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); PutTileLeft(p, x, y, Record(in)); break; }
    case 61: { const uint8_t p = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); PutTileRight(p, x, y, Record(in)); break; }
    case 62: {
      const int16_t x = in.Coord(), y = in.Coord();
      const uint8_t size = in.U8();
      GetTile(x, y, size, Emptied(Record(in)));
      break;
    }
    case 63: { const uint8_t p = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); GrabTile(p, x, y, Record(in)); break; }
    // Planes as data.
    case 64: { const uint8_t p = in.U8(); const int16_t x = in.S16(), y = in.S16(); PutPlanePixel(p, x, y, Record(in)); break; }
    case 65: { const uint8_t p = in.U8(); const int16_t x = in.S16(), y = in.S16(); (void)GetPlanePixel(p, x, y, Record(in)); break; }
    case 66: { const int16_t x = in.S16(), y = in.S16(); (void)GetSpritePixel(x, y, Record(in)); break; }
    case 67: { const int16_t x = in.S16(), y = in.S16(); PutSpritePixel(x, y, Record(in)); break; }
    case 68: { const uint8_t p = in.U8(), v = in.U8(); ClearPlane(p, v, Record(in)); break; }
    // Source and target may be the same plane or lie beyond the record's planes.
    case 69: { const uint8_t to = in.U8(), from = in.U8(); CopyPlane(to, from, Record(in)); break; }
    case 70: { const uint8_t p = in.U8(); MirrorPlane(p, Record(in)); break; }
    case 71: { const uint8_t p = in.U8(); FlipPlane(p, Record(in)); break; }
    case 72: { const uint8_t p = in.U8(); SqueezePlane(p, Record(in)); break; }
    case 73: (void)SpriteChecksum(Record(in)); break;
    // The sprite engine.
    case 74: {
      const int16_t x = in.Coord(), y = in.Coord();
      Sprite& image = Record(in);
      Sprite& back = Record(in);
      // Emptying the background would release the image as well if both were one record.
      if (&image == &back) break;
      InitSprite(x, y, image, Emptied(back));
      break;
    }
    // Any two records are paired here, including two that InitSprite never joined, or one record
    // used as both.
    case 75: { const uint8_t c = in.U8(); Sprite& image = Record(in); (void)MoveSprite(c, image, Record(in)); break; }
    case 76: { const uint8_t c = in.U8(); Sprite& image = Record(in); (void)AnimateSprite(c, image, Record(in)); break; }
    case 77: SetSpriteStep(in.U8()); break;
    case 78: { const uint8_t rows = in.U8(); SetSpriteRows(rows, Record(in)); break; }
    case 79: { const int16_t x = in.Coord(), y = in.Coord(); ShowImage(x, y, Record(in)); break; }
    case 80: { const int16_t x = in.Coord(), y = in.Coord(); ShowSprite(x, y, Record(in)); break; }
    case 81: {
      const uint8_t planes = in.U8() % 5;
      const int16_t x = in.Coord(), y = in.Coord();
      const uint16_t w = in.U8() & 1 ? in.U16() : in.U8();
      const uint8_t h = in.U8();
      ReMakeSprite(planes, x, y, w, h, Record(in));
      break;
    }
    case 82: {
      const int16_t w = in.Size();
      const uint8_t h = in.U8();
      Sprite& image = Record(in);
      Sprite& back = Record(in);
      // Skipped when both names refer to one record, as with InitSprite.
      if (&image != &back) ResizeSprite(w, h, image, back);
      break;
    }
    case 83: {
      const uint16_t to = in.U16(), from = in.U16();
      const int16_t count = in.S16();
      // Keeps both ranges inside span: with to = 65000, from = 100 and a count of 2000, room is
      // 536 and so is the count passed. The sum needs 32 bits because room can reach 65536. A
      // negative count passes through unchanged.
      const int32_t room = 65536 - std::max(to, from);
      CopyBackward(span + to, span + from, static_cast<int16_t>(std::min<int32_t>(count, room)));
      break;
    }
    // Scrolling.
    case 84: {
      const uint8_t c = in.U8();
      const int16_t x = in.Coord(), y = in.Coord();
      const uint16_t w = in.U8() & 1 ? in.U16() : in.U8();
      SetScroll(c, x, y, w, in.U8());
      break;
    }
    case 85: Scrolling(); break;
    case 86: {
      const int16_t x = in.Coord(), y = in.Coord();
      const uint16_t w = in.U16() % 700;
      const std::string text = in.Text();
      // The whole buffer is set to end marks before the text goes in without its closing 0. With
      // at most 199 characters, the last 313 bytes or more stay end marks. The local string cannot
      // be passed itself, as it is gone after this case while the ticker runs on.
      std::memset(tickerText, ScrollTextEnd, sizeof tickerText);
      std::memcpy(tickerText, text.data(), text.size());
      SetScrollTxt(x, y, w, tickerText);
      break;
    }
    case 87: ScrollingTxt(); break;
    case 88: KillScroll(); break;
    // Mouse.
    case 89: (void)MouseUpdate(); break;
    case 90: MouseCursor(in.U8()); break;
    case 91: {
      const int16_t a = in.Coord(), b = in.Coord(), c = in.Coord();
      MouseSetRange(a, b, c, in.Coord());
      break;
    }
    case 92: { const int16_t h = in.S16(); MouseSetSpeed(h, in.S16()); break; }
    case 93: (void)MouseInSprite(Record(in)); (void)MouseInBox(in.Coord(), in.Coord()); break;
    // Views of the picture loaders.
    case 94: {
      const int16_t x = in.Coord(), y = in.Coord();
      const uint16_t w = in.U16(), h = in.U16();
      // Uses the global view, which the snapshot restores, so that ClearView works on whatever
      // SetView made of these sizes.
      SetView(x, y, w, h, PcxView);
      ClearView(PcxView);
      break;
    }
    // Colour translation, the smoothing filter and the plane picker.
    case 95: MakePaltrans(in.U8() & 1 ? LibraryPalette : palette); break;
    // The first plane may be greater than the last, and both may lie beyond the record's planes.
    case 96: { const uint8_t first = in.U8(), last = in.U8(); PaltransPlanes(first, last, Record(in)); break; }
    case 97: PaltransSprite(Record(in)); break;
    // Reads the entry back with the two colours swapped.
    case 98: { const uint8_t a = in.U8(), b = in.U8(); SetFilter(a, b, in.U8()); (void)GetFilter(b, a); break; }
    case 99: { const uint8_t p = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); PutImageFilter2x(p, x, y, Record(in)); break; }
    case 100: {
      const int16_t x = in.Coord(), y = in.Coord();
      MenuTransparent = in.U8() & 1;
      DrawPlaneMenu(x, y, in.Text().c_str(), Record(in));
      break;
    }
    case 101: {
      const int16_t x = in.Coord(), y = in.Coord();
      const std::string title = in.Text();
      Sprite& s = Record(in);
      // The picker waits for Enter, Esc or a click: the keys it is given, then Esc.
      for (uint8_t n = static_cast<uint8_t>(in.U8() % 4); n > 0; --n) pc::PushKey(0, in.U8() & 1 ? 77 : 75);
      // Esc is character 27 with scan code 1; the arrows pushed before it have character 0 and
      // scan codes 75 for left and 77 for right. It goes in last so that the picker takes the
      // arrows first.
      pc::PushKey(27, 1);
      (void)PickPlane(x, y, title.c_str(), s);
      break;
    }
    case 102: FreeFilter(); break;
    // The virtual screen, there or not.
    case 103: { const uint16_t x = in.U16() % 800, y = in.U16() % 600; FreeVirtualScreen(); InitVirtualScreen(x, y); break; }
    // After this the Vs calls run with no virtual screen until case 103 makes one.
    case 104: FreeVirtualScreen(); break;
    case 105: ShowVirtualScreen(); break;
    case 106: VsClear(in.U8()); break;
    case 107: VsScrollUp(); break;
    case 108: VsPutPixel(in.Coord(), in.Coord()); (void)VsGetPixel(in.Coord(), in.Coord()); break;
    // The count is signed here, unlike PutSpan's, and at most 32767, well within span.
    case 109: { const int16_t x = in.Coord(), y = in.Coord(); VsPutSpan(x, y, span, in.S16()); break; }
    case 110: { const int16_t x = in.Coord(), y = in.Coord(); VsGetSpan(span, x, y, in.S16()); break; }
    case 111: { const int16_t x = in.Coord(), y = in.Coord(); VsHLine(x, y, in.Size()); break; }
    case 112: { const int16_t x = in.Coord(), y = in.Coord(); VsVLine(x, y, in.Size()); break; }
    case 113: { const int16_t x = in.Coord(), y = in.Coord(), dx = in.Coord(); VsLine(x, y, dx, in.Coord()); break; }
    case 114: { const int16_t x = in.Coord(), y = in.Coord(); VsCircle(x, y, in.Size()); break; }
    case 115: { const int16_t x = in.Coord(), y = in.Coord(); VsFillCircle(x, y, in.Size()); break; }
    case 116: VsOutChar(in.U8()); VsOutCharOpaque(in.U8()); break;
    case 117: VsOutText(in.Text().c_str()); break;
    case 118: { const int16_t x = in.Coord(), y = in.Coord(); VsPrintXY(x, y, "%s", in.Text().c_str()); break; }
    case 119: { const uint8_t p = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); VsPutImage(p, x, y, Record(in)); break; }
    case 120: { const uint8_t p = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); VsPutImageSlant(p, x, y, Record(in)); break; }
    case 121: { const uint8_t p = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); VsPutSprite(p, x, y, Record(in)); break; }
    case 122: {
      const uint8_t fx = in.U8(), fy = in.U8();
      const int16_t x = in.Coord(), y = in.Coord();
      VsPutImageZoomXY(fx, fy, x, y, Record(in));
      break;
    }
    case 123: {
      const uint8_t fx = in.U8(), fy = in.U8();
      const int16_t x = in.Coord(), y = in.Coord();
      VsPutSpriteZoomXY(fx, fy, x, y, Record(in));
      break;
    }
    case 124: { const uint8_t f = in.U8(); const int16_t x = in.Coord(), y = in.Coord(); VsPutImageShrink(f, x, y, Record(in)); break; }
    // A record's fields changed behind its blocks' back.
    default: {
      Sprite& s = Record(in);
      // The blocks stay as they were, so from here on the record may claim more or less than it
      // owns.
      switch (in.U8() % 6) {
        case 0: s.width = in.U16(); break;
        case 1: s.height = in.U8(); break;
        case 2: s.shownRows = in.U8(); break;
        case 3: s.hashPlane = in.U8(); break;
        // Planes go from 1 up for a record that has some, and stay 0 for one that has none, so
        // this change does not blur the two.
        case 4: if (s.planes != 0) s.planes = std::max<uint8_t>(in.U8(), 1); break;
        // Setting the lowest bit keeps the length from becoming 0, which would say that an
        // existing table is not there. A record without a table is left alone.
        default: if (s.hashSize != 0) s.hashSize = static_cast<uint16_t>(in.U16() | 1); break;
      }
    }
  }
}

}  // namespace

// Runs one input: four records are built from its first bytes, the rest drives up to 64 calls, and
// then blocks and settings are put back for the next input. An empty input gives four records of
// width 0, height 0 and one plane, and no calls.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::EnsureGraphics();
  // Taken once, on the first input, after graphics has started and before anything here changes a
  // setting.
  static fuzz::Snapshot settings = [] {
    fuzz::Snapshot kept;
    // A global setting that a case in Call changes belongs in this list. Otherwise it would carry
    // over, and an input's result would depend on those run before it.
    kept.Keep(DrawColor, BackColor, TextOpaque, CharSpacing, TextX, TextY, FontWidth, FontHeight, TitleColor,
              RetraceSync, SmoothMode, SpriteStep, LibraryPalette, WorkPalette, PcxView, ScrollState, MenuX, MenuY,
              MenuTransparent, FilterFileName);
    return kept;
  }();
  // Retrace waits cost time and test nothing here; a filter table built here stays here.
  RetraceSync = 0;
  // Static because FilterFileName keeps just a pointer to its characters.
  static const std::string filterFile = fuzz::WorkFolder() + "/filter.ovl";
  FilterFileName = filterFile.c_str();
  Input in(data, size);
  for (Sprite& s : records) MakeRecord(in, s);
  fuzz::Guarded([&] {
    // Each call takes at least its operation byte, so the loop ends with the input; the limit of
    // 64 bounds the time a long input can take.
    for (int calls = 0; calls < 64 && in.More(); ++calls) Call(in);
    // Ends a scroll that case 84 or 86 may have left running, so it does not reach into the next
    // input.
    KillScroll();
  });
  // Needed before the next input, whose MakeRecord overwrites the pointers without releasing them.
  for (Sprite& s : records) Emptied(s);
  FreeFilter();
  FreeVirtualScreen();
  // Brings back RetraceSync and FilterFileName too, which is why both are set again at the start
  // of each input.
  settings.Restore();
  return 0;
}
