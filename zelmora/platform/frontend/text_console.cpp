// The 80 x 25 teletype screen.
#include "zelmora/platform/frontend/text_console.h"

#include <cstring>

namespace pc::frontend {

namespace {
// Keeps a grid of character codes with a cursor and turns it into 32-bit pixels on request. Write
// handles control bytes itself and sends the rest through Put, which calls NewLine at the right
// edge, so wrapping and line feeds scroll the same way. The generation rises with each Clear and
// each non-empty Write.
constexpr uint8_t kBlank = ' ';
constexpr int kTabStop = 8;
constexpr int kCursorTop = 11;  // the card's cursor lines in a 14-line cell
constexpr int kCursorBottom = 12;
}  // namespace

TextConsole::TextConsole() { Clear(); }

void TextConsole::Clear() {
  std::memset(cells_, kBlank, sizeof cells_);
  column_ = 0;
  row_ = 0;
  ++generation_;
}

void TextConsole::NewLine() {
  column_ = 0;
  if (row_ + 1 < kRows) {
    ++row_;
    return;
  }
  // The cursor stays on the last row while the rows move up by one; source and target overlap,
  // hence memmove.
  std::memmove(cells_[0], cells_[1], sizeof cells_ - sizeof cells_[0]);
  std::memset(cells_[kRows - 1], kBlank, sizeof cells_[0]);
}

void TextConsole::Put(uint8_t c) {
  cells_[row_][column_] = c;
  // Wrapping at once keeps column_ within 0..79 for the next write.
  if (++column_ == kColumns) NewLine();
}

void TextConsole::Write(const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    const auto c = static_cast<uint8_t>(text[i]);
    switch (c) {
      // The C library's text output turns a line feed into CR LF on this console.
      case '\n': NewLine(); break;
      case '\r': column_ = 0; break;
      case '\b':
        if (column_ > 0) --column_;
        break;
      case '\a': break;
      case '\t':
        // Writes at least one blank: column 3 goes to 8, and column 8 to 16. From column 72 on,
        // the wrap to column 0 ends the loop.
        do {
          Put(kBlank);
        } while (column_ % kTabStop != 0);
        break;
      default: Put(c); break;
    }
  }
  if (length > 0) ++generation_;
}

void TextConsole::Render(const uint8_t* font, uint32_t ink, uint32_t paper, bool cursorOn, uint8_t* dst,
                         int pitch) const {
  for (int y = 0; y < kHeight; ++y) {
    auto* out = reinterpret_cast<uint32_t*>(dst + static_cast<std::size_t>(y) * pitch);
    const int row = y / kCellHeight;
    const int line = y % kCellHeight;
    const bool cursorLine = cursorOn && row == row_ && line >= kCursorTop && line <= kCursorBottom;
    for (int column = 0; column < kColumns; ++column) {
      uint8_t bits = font[cells_[row][column] * kCellHeight + line];
      if (cursorLine && column == column_) bits = 0xFF;
      for (int x = 0; x < kCellWidth; ++x) out[column * kCellWidth + x] = (bits & (0x80 >> x)) ? ink : paper;
    }
  }
}

}  // namespace pc::frontend
