// Every include of the library against the layering of ARCHITECTURE.md: no
// folder includes one of the same or a higher rank, except the few places that
// reach across by design, and the platform includes nothing of the library.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kLibrary = fs::path(ZELMORA_SOURCE_DIR) / "zelmora";

struct Include {
  std::string file;    // relative to zelmora/, e.g. "sprite/tile.cpp"
  std::string header;  // relative to zelmora/, e.g. "core/target.h"
};

// Folder of a path relative to zelmora/ ("" for zelmora.h itself).
std::string Folder(const std::string& path) {
  const auto slash = path.find('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::vector<Include> LibraryIncludes() {
  const std::regex line(R"(^\s*#\s*include\s+"zelmora/([^"]+)\")");
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(kLibrary)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), kLibrary).generic_string();
    std::ifstream in(entry.path());
    std::smatch match;
    for (std::string text; std::getline(in, text);) {
      if (std::regex_search(text, match, line)) found.push_back({file, match[1]});
    }
  }
  return found;
}

// The ranks of ARCHITECTURE.md; a folder not named here has no place yet.
const std::map<std::string, int> kRanks = {{"core", 0},    {"text", 1},      {"sprite", 2}, {"palette", 3},
                                           {"mouse", 3},   {"imagefile", 4}, {"vscreen", 5}};

// Files that reach across by design, each with its reason.
const std::map<std::string, const char*> kReachAcross = {
    {"core/mode.cpp", "the mode set starts and ends every subsystem"},
    {"core/keyboard.cpp", "each key poll moves the mouse cursor; line input echoes as text"},
    {"text/show_error.cpp", "the error window"},
    {"text/message_window.cpp", "the error window"},
    {"text/picker.h", "the plane picker: a dialog of sprites, scrolling and the mouse"},
    {"text/picker.cpp", "the plane picker: a dialog of sprites, scrolling and the mouse"},
};

// Headers every file may include: the error path is everyone's.
const std::set<std::string> kEveryones = {"text/message.h"};

// The reason `include` breaks the rules, or "" when it keeps them.
std::string Breach(const Include& include) {
  const std::string from = Folder(include.file), to = Folder(include.header);
  if (from == "platform") {
    if (to != "platform") return "the platform includes the library";
    const bool frontEnd = include.file.rfind("platform/pc/", 0) != 0 && include.file != "platform/pc.h";
    if (frontEnd && include.header == "platform/pc/machine.h") return "a front end reaches into the machine";
    if (!frontEnd && include.file.rfind("platform/pc/", 0) == 0 &&
        (include.header.rfind("platform/headless/", 0) == 0 || include.header.rfind("platform/sdl/", 0) == 0 ||
         include.header.rfind("platform/frontend/", 0) == 0)) {
      return "the machine includes a front end";
    }
    return "";
  }
  if (from.empty() || to == "platform" || from == to || kEveryones.count(include.header) != 0 ||
      kReachAcross.count(include.file) != 0) {
    return "";
  }
  const auto fromRank = kRanks.find(from), toRank = kRanks.find(to);
  if (fromRank == kRanks.end()) return "folder " + from + " has no rank in ARCHITECTURE.md";
  if (toRank == kRanks.end()) return "folder " + to + " has no rank in ARCHITECTURE.md";
  if (toRank->second >= fromRank->second) return "an include upwards or sideways";
  return "";
}

TEST(Layering, NoFileIncludesAboveItsLayer) {
  const std::vector<Include> includes = LibraryIncludes();
  ASSERT_GT(includes.size(), 50u) << "the library's sources were not found under " << kLibrary;
  for (const Include& include : includes) {
    const std::string breach = Breach(include);
    EXPECT_EQ(breach, "") << include.file << " includes zelmora/" << include.header;
  }
}

// The rule itself: each kind of breach is seen, and the allowed cases pass.
TEST(Layering, TheRuleTellsEachKindOfInclude) {
  const struct {
    Include include;
    bool allowed;
  } cases[] = {
      {{"sprite/tile.cpp", "core/target.h"}, true},
      {{"text/glyph.cpp", "text/font.h"}, true},
      {{"sprite/plane.cpp", "text/message.h"}, true},
      {{"core/mode.cpp", "palette/palette.h"}, true},
      {{"zelmora.h", "sprite/tile.h"}, true},
      {{"platform/sdl/presenter.cpp", "platform/pc.h"}, true},
      {{"text/print.cpp", "sprite/image.h"}, false},
      {{"core/draw.cpp", "text/font.h"}, false},
      {{"palette/fade.cpp", "mouse/mouse.h"}, false},
      {{"platform/pc/video_card.cpp", "core/graphstate.h"}, false},
      {{"platform/headless/snapshot.cpp", "platform/pc/machine.h"}, false},
      {{"platform/pc/machine.cpp", "platform/headless/headless_frontend.h"}, false},
      {{"newthing/a.cpp", "core/bank.h"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Breach(c.include).empty(), c.allowed) << c.include.file << " -> " << c.include.header;
  }
}

}  // namespace
