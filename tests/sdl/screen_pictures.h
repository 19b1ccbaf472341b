// The pictures the window test compares: headless snapshots (PNG pictures and
// text screens) and what the X server shows.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace sdlcheck {

struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, row after row
  const uint8_t* At(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

std::optional<Picture> ReadPng(const std::filesystem::path& path);

// The text screens a .txt snapshot stands for, drawn as the window draws them in
// the card's font: with the cursor off and on, since it blinks.
std::vector<Picture> TextPictures(const std::filesystem::path& path);

// The X server's screen as Xvfb keeps it in its -fbdir file (XWD layout).
class Framebuffer {
 public:
  explicit Framebuffer(const std::filesystem::path& file) : file_(file) {}
  // The rectangle at (x, y) of the screen; nullopt when it lies outside or the file is unreadable.
  std::optional<Picture> Grab(int x, int y, int width, int height) const;

 private:
  std::filesystem::path file_;
};

}  // namespace sdlcheck
