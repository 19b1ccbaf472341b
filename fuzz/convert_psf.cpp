// The converter's PSF reader: PSF1, PSF2 and gzip-wrapped fonts from any bytes;
// what it accepts must fit a font file.
#include <cstdlib>

#include "tools/convert/psf_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  convert::Psf psf;
  try {
    psf = convert::ParsePsf(convert::Bytes(data, data + size), "input.psf");
  } catch (const convert::Failure&) {
    return 0;
  }
  if (psf.width == 0 || psf.width > 8 || psf.height == 0 || psf.height > convert::kMaxFontHeight ||
      psf.rows.size() != convert::kGlyphs * psf.height) {
    std::abort();
  }
  return 0;
}
