// Option values: counts and sizes, checked with a message naming the option; a bad
// one is a wrong command line.
#include <charconv>

#include "tools/convert/convert.h"

namespace convert {

// A flag is stored with an empty value, so asking for one that was given returns "" and not the
// fallback.
std::string Arguments::Option(const std::string& name, const std::string& otherwise) const {
  const auto found = options.find(name);
  return found != options.end() ? found->second : otherwise;
}

uint32_t ParseCount(const std::string& text, const std::string& what, uint32_t low, uint32_t high) {
  uint32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // from_chars takes digits only, with no sign or leading space, and reports a number too large
  // for 32 bits. Requiring it to stop at the end turns away "12px".
  if (text.empty() || error != std::errc{} || at != end || value < low || value > high) {
    throw UsageError(what + ": '" + text + "' is not a whole number from " + std::to_string(low) + " to " +
                  std::to_string(high));
  }
  return value;
}

// Splits at the first x, so "64x32x1" leaves "32x1" as the height, which ParseCount refuses. Zero
// is refused for both numbers.
void ParseSize(const std::string& text, const std::string& what, uint32_t limit, uint32_t& width, uint32_t& height) {
  const std::size_t x = text.find('x');
  if (x == std::string::npos) throw UsageError(what + ": '" + text + "' is not a size WIDTHxHEIGHT such as 64x32");
  width = ParseCount(text.substr(0, x), what + " width", 1, limit);
  height = ParseCount(text.substr(x + 1), what + " height", 1, limit);
}

}  // namespace convert
