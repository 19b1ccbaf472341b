// Decoding GIF files with giflib, composing each frame over the ones before it.
#include "support/gif_frames.h"

#ifdef ZELMORA_TEST_HAVE_GIF
#include <gif_lib.h>

#include <cstring>
#endif

namespace testsupport {

bool CanReadGif() {
#ifdef ZELMORA_TEST_HAVE_GIF
  return true;
#else
  return false;
#endif
}

std::optional<GifMovie> ReadGif(const std::string& path) {
#ifndef ZELMORA_TEST_HAVE_GIF
  (void)path;
  return std::nullopt;
#else
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr) return std::nullopt;
  if (DGifSlurp(gif) != GIF_OK) {
    DGifCloseFile(gif, &error);
    return std::nullopt;
  }
  GifMovie movie;
  movie.width = gif->SWidth;
  movie.height = gif->SHeight;
  // One canvas, black at first, serves all frames: a pixel that a frame leaves out or marks
  // transparent keeps the colour from earlier frames.
  std::vector<uint8_t> canvas(static_cast<std::size_t>(movie.width) * movie.height * 3, 0);
  bool ok = true;
  for (int i = 0; i < gif->ImageCount && ok; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    for (int e = 0; e < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = image.ExtensionBlocks[e];
      // An application extension opens with an 11-byte identifier, so the length is checked before
      // the bytes are compared.
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
        movie.loops = true;
      }
    }
    GraphicsControlBlock control{};
    // NO_TRANSPARENT_COLOR is -1, which no raster byte equals, so a frame without a control block
    // draws every pixel.
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    DGifSavedExtensionToGCB(gif, i, &control);
    const GifImageDesc& d = image.ImageDesc;
    // A frame's own colour map takes precedence over the file's shared one.
    const ColorMapObject* map = d.ColorMap != nullptr ? d.ColorMap : gif->SColorMap;
    // This bound keeps the canvas index below inside the buffer.
    if (map == nullptr || d.Left + d.Width > movie.width || d.Top + d.Height > movie.height) {
      ok = false;
      break;
    }
    for (int y = 0; y < d.Height; ++y) {
      for (int x = 0; x < d.Width; ++x) {
        const int index = image.RasterBits[static_cast<std::size_t>(y) * d.Width + x];
        if (index == control.TransparentColor) continue;
        if (index >= map->ColorCount) {
          // One index outside the map rejects the whole movie: the frame is finished, the outer
          // loop stops and nullopt is returned.
          ok = false;
          continue;
        }
        // On a screen 10 wide, pixel (3, 0) of a frame at left 2, top 1 starts at byte (1 * 10 + 2
        // + 3) * 3 = 45.
        uint8_t* p = &canvas[(static_cast<std::size_t>(d.Top + y) * movie.width + d.Left + x) * 3];
        p[0] = map->Colors[index].Red;
        p[1] = map->Colors[index].Green;
        p[2] = map->Colors[index].Blue;
      }
    }
    // The canvas is copied here, since later frames go on drawing over it.
    movie.frames.push_back({control.DelayTime, canvas});
  }
  DGifCloseFile(gif, &error);
  if (!ok) return std::nullopt;
  return movie;
#endif
}

}  // namespace testsupport
