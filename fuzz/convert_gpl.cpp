// The converter's GIMP palette reader: any text; what it accepts is a palette file
// of 6-bit components.
#include <cstdlib>

#include "tools/convert/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  convert::Palette palette;
  try {
    palette = convert::ParseGpl(convert::Bytes(data, data + size), "input.gpl");
  } catch (const convert::Failure&) {
    return 0;
  }
  for (uint8_t component : palette) {
    if (component > 63) std::abort();
  }
  return 0;
}
