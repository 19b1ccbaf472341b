// PSF fonts: the two headers, the glyph rows, and the gzip wrapping of installed console fonts.
#include "tools/convert/psf_file.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace convert {
namespace {

// Far above any console font (512 glyphs of 32x32 are 64 KB), far below what hurts.
constexpr std::size_t kMaxInflated = 4u << 20;

uint32_t Word32(const Bytes& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t{b[at + 3]} << 24;
}

bool Gzipped(const Bytes& file) { return file.size() >= 2 && file[0] == 0x1F && file[1] == 0x8B; }

// The bytes inside a gzip file, at most kMaxInflated of them.
Bytes Gunzip(const Bytes& file, const std::string& path) {
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw Failure(path + ": cannot start gzip decompression");
  Bytes out;
  uint8_t block[65536];
  stream.next_in = const_cast<Bytef*>(file.data());
  stream.avail_in = static_cast<uInt>(file.size());
  int status = Z_OK;
  while (status == Z_OK) {
    stream.next_out = block;
    stream.avail_out = sizeof block;
    status = inflate(&stream, Z_NO_FLUSH);
    out.insert(out.end(), block, block + (sizeof block - stream.avail_out));
    if (out.size() > kMaxInflated) status = Z_MEM_ERROR;
    if (status == Z_BUF_ERROR && stream.avail_in == 0) break;
  }
  inflateEnd(&stream);
  if (out.size() > kMaxInflated) throw Failure(path + ": unpacks to more than 4 MB, far more than any PSF font");
  if (status != Z_STREAM_END) throw Failure(path + ": damaged gzip file (" + (status == Z_BUF_ERROR ? "cut off" : "bad data") + ")");
  return out;
}

// PSF1: 36 04, mode (bit 0: 512 glyphs), bytes a glyph (its height); 8 wide.
// PSF2: 72 B5 4A 86, version, header size, flags, glyphs, bytes a glyph, height, width.
Psf ParseUnpacked(const Bytes& file, const std::string& path) {
  Psf psf;
  std::size_t header = 0, glyphBytes = 0;
  if (file.size() >= 4 && file[0] == 0x36 && file[1] == 0x04) {
    header = 4;
    psf.width = 8;
    psf.height = file[3];
    psf.glyphs = (file[2] & 1) != 0 ? 512 : 256;
    glyphBytes = psf.height;
  } else if (file.size() >= 32 && Word32(file, 0) == 0x864AB572) {
    header = Word32(file, 8);
    psf.glyphs = Word32(file, 16);
    glyphBytes = Word32(file, 20);
    psf.height = Word32(file, 24);
    psf.width = Word32(file, 28);
    if (header < 32 || psf.width == 0 || glyphBytes != std::size_t{psf.height} * ((psf.width + 7) / 8)) {
      throw Failure(path + ": damaged PSF2 header (header size " + std::to_string(header) + ", " +
                    std::to_string(psf.width) + "x" + std::to_string(psf.height) + " glyphs of " +
                    std::to_string(glyphBytes) + " bytes)");
    }
  } else {
    throw Failure(path + ": not a PSF font (neither the PSF1 nor the PSF2 magic number)");
  }
  const std::string size = std::to_string(psf.width) + "x" + std::to_string(psf.height);
  if (psf.width > 8) throw Failure(path + ": glyphs of " + size + "; a font file holds glyphs up to 8 pixels wide");
  if (psf.height == 0 || psf.height > kMaxFontHeight) {
    throw Failure(path + ": glyphs of " + size + "; a font file holds glyphs 1 to 16 rows high");
  }
  const std::size_t used = std::min(psf.glyphs, kGlyphs);
  if (file.size() < header + used * glyphBytes) {
    throw Failure(path + ": ends inside its glyphs (" + std::to_string(file.size()) + " bytes, " +
                  std::to_string(header + used * glyphBytes) + " needed for " + std::to_string(used) + ")");
  }
  // A 512-glyph font gives its first half; a short one leaves the rest empty.
  psf.rows.assign(kGlyphs * psf.height, 0);
  if (used > 0) std::memcpy(psf.rows.data(), &file[header], used * glyphBytes);
  return psf;
}

}  // namespace

Psf ParsePsf(const Bytes& file, const std::string& path) {
  return Gzipped(file) ? ParseUnpacked(Gunzip(file, path), path) : ParseUnpacked(file, path);
}

}  // namespace convert
