// The machine's variant from ZELMORA_CARD and ZELMORA_HEAP.
#include <cstdlib>
#include <string>
#include <string_view>

#include "zelmora/platform/pc/machine.h"

namespace pc::detail {
namespace {

// Turns the two environment variables into a MachineConfig that starts from the defaults.
// ZELMORA_CARD is cut at its commas and ApplyCardToken applies the tokens from left to right, so a
// later token overrides an earlier one for the same setting. The helpers hand back false or a
// message, and ConfigFromEnvironment passes the first problem to SettingError, which ends the
// program.
constexpr const char* kCardSyntax =
    "expected comma-separated no100, no101, winA=HEX, winB=HEX, gran=KB, win=KB, status=HEX, mem=KB, "
    "nomouse, dos=MAJOR.MINOR, oem=HEX, cdrom=COUNT:FIRST";

// A whole number in `base` within [low, high], or false.
bool ParseNumber(std::string_view text, int base, uint32_t low, uint32_t high, uint32_t& out) {
  // The prefix goes before the length check, so it uses up none of the eight digits; a bare "0x"
  // is then empty and refused.
  if (base == 16 && (text.starts_with("0x") || text.starts_with("0X"))) text.remove_prefix(2);
  // Eight digits at most keep the sum below within 32 bits: FFFFFFFF just fits, and decimal stops
  // at 99,999,999.
  if (text.empty() || text.size() > 8) return false;
  uint32_t value = 0;
  for (char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    // Signs, spaces and, in base 10, hex letters leave digit at -1 and land here.
    if (digit < 0) return false;
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  if (value < low || value > high) return false;
  out = value;
  return true;
}

// Two numbers joined by `separator`, each 0..255.
bool ParsePair(std::string_view text, char separator, uint8_t& first, uint8_t& second) {
  const std::size_t at = text.find(separator);
  uint32_t a = 0, b = 0;
  // Only the first separator splits, so "6.22.1" fails on its second half "22.1". Both outputs are
  // written only once both halves have parsed.
  if (at == std::string_view::npos || !ParseNumber(text.substr(0, at), 10, 0, 255, a) ||
      !ParseNumber(text.substr(at + 1), 10, 0, 255, b)) {
    return false;
  }
  first = static_cast<uint8_t>(a);
  second = static_cast<uint8_t>(b);
  return true;
}

// The tokens that take a number: its base, its range and how to say so.
struct NumberToken {
  std::string_view key;
  int base;
  uint32_t low, high;
  const char* accepts;
};
// Each range fits the field its value is stored in, so the narrowing casts in ApplyCardToken lose
// nothing; the top of "mem", 16384 KB, becomes 16,777,216 bytes.
constexpr NumberToken kNumberTokens[] = {
    {"winA", 16, 0, 0xFF, "a hex attribute byte, 00 to FF"},
    {"winB", 16, 0, 0xFF, "a hex attribute byte, 00 to FF"},
    {"gran", 10, 0, 0xFFFF, "decimal KB, 0 to 65535"},
    {"win", 10, 0, 0xFFFF, "decimal KB, 0 to 65535"},
    {"status", 16, 0, 0xFFFF, "a hex word, 0000 to FFFF"},
    {"mem", 10, 64, 16384, "decimal KB, 64 to 16384"},
    {"oem", 16, 0, 0xFF, "a hex byte, 00 to FF"},
};

// Applies one token; empty, or what is wrong with it.
std::string ApplyCardToken(std::string_view token, MachineConfig& config) {
  CardConfig& card = config.card;
  if (token == "no100" || token == "no101" || token == "nomouse") {
    (token == "no100" ? card.hasMode100 : token == "no101" ? card.hasMode101 : config.mousePresent) = false;
    return {};
  }
  // Without '=' the whole token becomes the key and the value is empty, so a lone "mem" is
  // reported as lacking a proper value instead of as an unknown token.
  const std::size_t eq = token.find('=');
  const std::string_view key = token.substr(0, eq);
  const std::string_view value = eq == std::string_view::npos ? std::string_view{} : token.substr(eq + 1);
  const std::string bad = "bad value '" + std::string(token) + "' (" + std::string(key) + " takes ";
  if (key == "dos" || key == "cdrom") {
    const bool dos = key == "dos";
    if (eq != std::string_view::npos &&
        (dos ? ParsePair(value, '.', config.dosMajor, config.dosMinor)
             : ParsePair(value, ':', config.cdromCount, config.cdromFirst))) {
      return {};
    }
    return bad + (dos ? "MAJOR.MINOR" : "COUNT:FIRST") + ", two decimal numbers 0 to 255)";
  }
  for (const NumberToken& number : kNumberTokens) {
    if (number.key != key) continue;
    uint32_t n = 0;
    if (eq == std::string_view::npos || !ParseNumber(value, number.base, number.low, number.high, n)) {
      return bad + number.accepts + ")";
    }
    // The last else stands for "oem": a new row in kNumberTokens needs its own branch here, or its
    // number would end up in dosOem.
    if (key == "winA") card.windowAAttributes = static_cast<uint8_t>(n);
    else if (key == "winB") card.windowBAttributes = static_cast<uint8_t>(n);
    else if (key == "gran") card.granularityKB = static_cast<uint16_t>(n);
    else if (key == "win") card.windowKB = static_cast<uint16_t>(n);
    else if (key == "status") card.setModeStatus = static_cast<uint16_t>(n);
    else if (key == "mem") card.memoryBytes = n * 1024;
    else config.dosOem = static_cast<uint8_t>(n);
    return {};
  }
  return "bad token '" + std::string(token) + "' (" + kCardSyntax + ")";
}

}  // namespace

MachineConfig ConfigFromEnvironment() {
  MachineConfig config;
  if (const char* card = std::getenv("ZELMORA_CARD")) {
    std::string_view rest = card;
    while (!rest.empty()) {
      const std::size_t comma = rest.find(',');
      const std::string_view token = rest.substr(0, comma);
      // Empty tokens are skipped, so doubled or trailing commas do no harm, as in
      // "no100,,mem=512,".
      const std::string wrong = token.empty() ? std::string{} : ApplyCardToken(token, config);
      if (!wrong.empty()) SettingError("ZELMORA_CARD: " + wrong);
      rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
  }
  if (const char* heap = std::getenv("ZELMORA_HEAP")) {
    uint32_t bytes = 0;
    // The range starts at 1 because 0 in heapBytes means the default capacity.
    if (!ParseNumber(heap, 10, 1, 16u << 20, bytes)) {
      SettingError(std::string("ZELMORA_HEAP: bad value '") + heap + "' (expected bytes, 1 to 16777216)");
    }
    config.heapBytes = bytes;
  }
  return config;
}

}  // namespace pc::detail
