// The text screen of mode 3 in the window: 80 x 25 cells fed by the console
// output, wrapping and scrolling as the BIOS teletype does, drawn in the card's
// 8x14 character set.
#pragma once
#include <cstddef>
#include <cstdint>

#include "zelmora/platform/pc.h"

namespace pc::frontend {

class TextConsole {
 public:
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  static constexpr int kCellWidth = 8;
  static constexpr int kCellHeight = kCardGlyphHeight;
  static constexpr int kWidth = kColumns * kCellWidth;   // 640 pixels
  static constexpr int kHeight = kRows * kCellHeight;    // 350 pixels

  TextConsole();
  // Writes `length` bytes: CR, LF, tab and backspace move the cursor, BEL is
  // silent, every other byte is a glyph of code page 866.
  void Write(const char* text, std::size_t length);
  void Clear();  // blank screen, cursor home: what a mode set does
  uint8_t Cell(int column, int row) const { return cells_[row][column]; }
  int CursorColumn() const { return column_; }
  int CursorRow() const { return row_; }
  uint32_t Generation() const { return generation_; }  // changes whenever the screen does

  // Draws the screen as 640x350 pixels, ink on paper, into rows `pitch` bytes
  // apart; `font` holds 14 row bytes per glyph, bit 7 leftmost. The cursor is
  // two lines at the bottom of its cell when `cursorOn`.
  void Render(const uint8_t* font, uint32_t ink, uint32_t paper, bool cursorOn, uint8_t* dst, int pitch) const;

 private:
  void NewLine();
  void Put(uint8_t c);

  uint8_t cells_[kRows][kColumns];
  int column_ = 0;
  int row_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace pc::frontend
