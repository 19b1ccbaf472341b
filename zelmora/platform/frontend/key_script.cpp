// Parsing of the input script: each token becomes a keystroke or a mouse event.
#include "zelmora/platform/frontend/key_script.h"

#include <array>
#include <cstdint>
#include <cstdlib>

namespace pc::frontend {
namespace {

// Translates between input script text and ScriptEvents, in both directions over the same tables,
// so that what FormatScriptEvent writes for a keystroke ParseKeyScript reads back as the same
// character and scan code. ParseKeyScript splits the text at blanks, handles at: tokens itself and
// passes the others to ParseToken, which tries key names, single characters, quit, key: and the
// mouse words in turn. The moment of the last at: is stamped on the events after it.
struct NamedKey {
  std::string_view name;
  uint8_t character, scan;
};

// Names match exactly, case included. Keys with character 0 are told apart by their scan code
// alone.
constexpr std::array<NamedKey, 25> kNamedKeys = {{
    {"Esc", 27, 0x01},   {"Enter", 13, 0x1C}, {"Backspace", 8, 0x0E}, {"Tab", 9, 0x0F},   {"Space", 32, 0x39},
    {"Up", 0, 0x48},     {"Down", 0, 0x50},   {"Left", 0, 0x4B},      {"Right", 0, 0x4D}, {"Home", 0, 0x47},
    {"End", 0, 0x4F},    {"PgUp", 0, 0x49},   {"PgDn", 0, 0x51},      {"Ins", 0, 0x52},   {"Del", 0, 0x53},
    {"F1", 0, 0x3B},     {"F2", 0, 0x3C},     {"F3", 0, 0x3D},        {"F4", 0, 0x3E},    {"F5", 0, 0x3F},
    {"F6", 0, 0x40},     {"F7", 0, 0x41},     {"F8", 0, 0x42},        {"F9", 0, 0x43},    {"F10", 0, 0x44},
}};

// Rows of the US keyboard: the characters of consecutive scan codes, unshifted and shifted.
struct KeyRow {
  // Both strings must list the keys in the same order, because a character's position is added to
  // firstScan: 'e' and 'E' are both at 2 in the second row, giving 0x10 + 2 = 0x12.
  std::string_view plain, shifted;
  uint8_t firstScan;
};
constexpr std::array<KeyRow, 4> kRows = {{
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\zxcvbnm,./", "|ZXCVBNM<>?", 0x2B},
}};

// Covers the printable ASCII characters other than space; 0 means the character is on no row.
uint8_t ScanOf(char c) {
  for (const KeyRow& row : kRows) {
    for (std::string_view keys : {row.plain, row.shifted}) {
      const std::size_t at = keys.find(c);
      if (at != std::string_view::npos) return static_cast<uint8_t>(row.firstScan + at);
    }
  }
  return 0;
}

// Decimal digits only, at most `max`.
bool ParseNumber(std::string_view text, uint64_t max, uint64_t& out) {
  // Nineteen digits at most reach 9999999999999999999, which still fits in 64 bits, so the sum
  // below cannot overflow. `out` is left untouched on failure.
  if (text.empty() || text.size() > 19) return false;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint64_t>(c - '0');
  }
  if (value > max) return false;
  out = value;
  return true;
}

bool ParseCoordinate(std::string_view text, int& out) {
  uint64_t value = 0;
  // The length limit also turns away zero-padded numbers such as 000012.
  if (text.size() > 5 || !ParseNumber(text, 99999, value)) return false;
  out = static_cast<int>(value);
  return true;
}

// "A,B": two numbers up to `maxA` and `maxB`.
bool ParsePair(std::string_view args, uint64_t maxA, uint64_t maxB, uint64_t& a, uint64_t& b) {
  // Splits at the first comma; a second one lands in the second number and fails there as a
  // non-digit.
  const std::size_t comma = args.find(',');
  return comma != std::string_view::npos && ParseNumber(args.substr(0, comma), maxA, a) &&
         ParseNumber(args.substr(comma + 1), maxB, b);
}

// "X,Y" or "X,Y,button" after a mouse event's "move:", "press:" or "release:".
bool ParseMouse(std::string_view args, bool takesButton, ScriptEvent& event) {
  const std::size_t comma = args.find(',');
  if (comma == std::string_view::npos) return false;
  const std::string_view rest = args.substr(comma + 1);
  // Without a second comma this is npos, and substr(0, npos) below takes all of `rest` as Y.
  const std::size_t second = rest.find(',');
  if (!ParseCoordinate(args.substr(0, comma), event.x) || !ParseCoordinate(rest.substr(0, second), event.y)) {
    return false;
  }
  // The button stays at the event's default, 1 for left. With one, "press:10,20,right" gives x 10,
  // y 20 and button 2.
  if (second == std::string_view::npos) return true;
  const std::string_view button = rest.substr(second + 1);
  if (!takesButton) return false;
  if (button == "left") event.button = 1;
  else if (button == "right") event.button = 2;
  else if (button == "middle") event.button = 4;
  else return false;
  return true;
}

bool ParseToken(std::string_view token, ScriptEvent& event) {
  event = ScriptEvent{ScriptEvent::Kind::Key};
  for (const NamedKey& key : kNamedKeys) {
    if (token == key.name) {
      event.character = key.character;
      event.scan = key.scan;
      return true;
    }
  }
  // The two bounds shut out control characters, space and bytes above 126, whether char is signed
  // or not. "A" becomes character 65 with scan 0x1E.
  if (token.size() == 1 && token[0] > ' ' && token[0] < 127) {
    event.character = static_cast<uint8_t>(token[0]);
    event.scan = ScanOf(token[0]);
    return true;
  }
  if (token == "quit") {
    event.kind = ScriptEvent::Kind::Quit;
    return true;
  }
  // Gives any character and scan pair directly, for keystrokes that no name or single character
  // stands for.
  if (token.starts_with("key:")) {
    uint64_t character = 0, scan = 0;
    if (!ParsePair(token.substr(4), 255, 255, character, scan)) return false;
    event.character = static_cast<uint8_t>(character);
    event.scan = static_cast<uint8_t>(scan);
    return true;
  }
  struct MouseWord {
    std::string_view prefix;
    ScriptEvent::Kind kind;
  };
  for (const MouseWord& word : {MouseWord{"move:", ScriptEvent::Kind::Move}, MouseWord{"press:", ScriptEvent::Kind::Press},
                                MouseWord{"release:", ScriptEvent::Kind::Release}}) {
    if (token.starts_with(word.prefix)) {
      event.kind = word.kind;
      return ParseMouse(token.substr(word.prefix.size()), word.kind != ScriptEvent::Kind::Move, event);
    }
  }
  return false;
}

}  // namespace

bool ParseKeyScript(std::string_view script, std::vector<ScriptEvent>& events, std::string& error) {
  // On failure the events parsed before the bad token stay in the vector, so the result must be
  // checked before they are used.
  events.clear();
  uint64_t poll = 0, micros = 0;
  std::size_t at = 0;
  while (at < script.size()) {
    if (script[at] == ' ' || script[at] == '\t' || script[at] == '\n') {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < script.size() && script[end] != ' ' && script[end] != '\t' && script[end] != '\n') ++end;
    const std::string_view token = script.substr(at, end - at);
    if (token.starts_with("at:")) {
      uint64_t newMicros = 0, newPoll = 0;
      // A moment may repeat but not go back: after at:500,3 another at:500,3 is accepted, while
      // at:400,4 is refused.
      if (!ParsePair(token.substr(3), UINT64_MAX / 10, UINT64_MAX / 10, newMicros, newPoll) || newPoll == 0 ||
          newPoll < poll || newMicros < micros) {
        error = "ZELMORA_KEYS: bad token '" + std::string(token) +
                "' (expected at:MICROS,POLL with POLL from 1, neither before the last at:)";
        return false;
      }
      micros = newMicros;
      poll = newPoll;
      at = end;
      continue;
    }
    ScriptEvent event{ScriptEvent::Kind::Key};
    if (!ParseToken(token, event)) {
      error = "ZELMORA_KEYS: unknown token '" + std::string(token) +
              "' (expected a key name such as Esc, Enter, Up or F1, one printable character, key:CHAR,SCAN, "
              "move:X,Y, press:X,Y[,left|right|middle], release:X,Y[,button], quit or at:MICROS,POLL)";
      return false;
    }
    // Events before the first at: get 0 for both, which marks them as not recorded.
    event.poll = poll;
    event.micros = micros;
    events.push_back(event);
    at = end;
  }
  return true;
}

std::string FormatScriptEvent(const ScriptEvent& event) {
  using Kind = ScriptEvent::Kind;
  if (event.kind == Kind::Quit) return "quit";
  if (event.kind == Kind::Key) {
    // Names go first because Space, Enter and the like have no single-character token.
    for (const NamedKey& key : kNamedKeys) {
      if (key.character == event.character && key.scan == event.scan) return std::string(key.name);
    }
    const char c = static_cast<char>(event.character);
    // The scan must match too. A '7' with scan 0x47 differs from ScanOf's 0x08, so it is written
    // as key:55,71 and keeps its scan code.
    if (c > ' ' && c < 127 && ScanOf(c) == event.scan) return std::string(1, c);
    return "key:" + std::to_string(event.character) + "," + std::to_string(event.scan);
  }
  const char* word = event.kind == Kind::Move ? "move:" : event.kind == Kind::Press ? "press:" : "release:";
  std::string token = word + std::to_string(event.x) + "," + std::to_string(event.y);
  // Left is omitted because ParseMouse assumes it when no button is given.
  if (event.kind != Kind::Move && event.button != 1) token += event.button == 2 ? ",right" : ",middle";
  return token;
}

// The order, micros and then poll, is the one ParseKeyScript reads; it refuses a poll of 0.
std::string FormatMoment(uint64_t micros, uint64_t poll) {
  return "at:" + std::to_string(micros) + "," + std::to_string(poll);
}

}  // namespace pc::frontend
