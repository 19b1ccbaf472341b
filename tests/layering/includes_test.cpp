// Every include of the library against the layering of ARCHITECTURE.md: no
// folder includes one of the same or a higher rank, except the few places that
// reach across by design, and the platform includes nothing of the library.
// Programs (the demo, the examples, the tools) and the public headers include
// public headers only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(ZELMORA_SOURCE_DIR);
const fs::path kLibrary = kSource / "zelmora";
const fs::path kPublic = kSource / "include" / "zelmora";

struct Include {
  std::string file;    // relative to zelmora/ or include/zelmora/, e.g. "sprite/tile.cpp"
  std::string header;  // as included, less its "zelmora/", e.g. "core/target.h"
};

// Folder of a path relative to zelmora/ ("" for zelmora.h itself).
std::string Folder(const std::string& path) {
  const auto slash = path.find('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// Every include of a zelmora/ header ("..." or <...>) in the C and C++ files below root.
std::vector<Include> IncludesBelow(const fs::path& root) {
  const std::regex line(R"(^\s*#\s*include\s+["<]zelmora/([^">]+)[">])");
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".c")) continue;
    const std::string file = fs::relative(entry.path(), root).generic_string();
    std::ifstream in(entry.path());
    std::smatch match;
    for (std::string text; std::getline(in, text);) {
      if (std::regex_search(text, match, line)) found.push_back({file, match[1]});
    }
  }
  return found;
}

// The library's includes: its sources with their private headers, and the public headers.
std::vector<Include> LibraryIncludes() {
  std::vector<Include> found = IncludesBelow(kLibrary);
  const std::vector<Include> headers = IncludesBelow(kPublic);
  found.insert(found.end(), headers.begin(), headers.end());
  return found;
}

bool IsPublic(const std::string& header) { return fs::is_regular_file(kPublic / header); }

// The ranks of ARCHITECTURE.md; a folder not named here has no place yet.
const std::map<std::string, int> kRanks = {{"core", 0},  {"text", 1},      {"sprite", 2},  {"palette", 3},
                                           {"mouse", 3}, {"imagefile", 4}, {"vscreen", 5}, {"system", 6}};

// Files that reach across by design, each with its reason.
const std::map<std::string, const char*> kReachAcross = {
    {"text/picker.h", "the plane picker's declarations, where programs include them; it is defined in system/"},
};

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A front end of its own folder (not the machine, not the parts they share, not the chooser).
bool IsFrontEnd(const std::string& path) {
  return StartsWith(path, "platform/headless/") || StartsWith(path, "platform/sdl/") ||
         StartsWith(path, "platform/web/");
}

// The reason `include` breaks the rules, or "" when it keeps them.
std::string Breach(const Include& include) {
  const std::string from = Folder(include.file), to = Folder(include.header);
  if (from == "platform") {
    if (to != "platform") return "the platform includes the library";
    const bool machine = StartsWith(include.file, "platform/pc/");
    if (!machine && include.header == "platform/pc/machine.h") return "a front end reaches into the machine";
    if (machine && (IsFrontEnd(include.header) || StartsWith(include.header, "platform/frontend/"))) {
      return "the machine includes a front end";
    }
    // Only the chooser, on the platform's top floor, knows every front end.
    if (StartsWith(include.file, "platform/frontend/") && IsFrontEnd(include.header)) {
      return "a part the front ends share includes a front end";
    }
    return "";
  }
  if (from.empty() || to == "platform" || from == to || kReachAcross.count(include.file) != 0) return "";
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
      {{"sprite/plane.cpp", "core/error.h"}, true},
      {{"system/mode.cpp", "palette/palette.h"}, true},
      {{"system/key_poll.cpp", "mouse/mouse.h"}, true},
      {{"text/picker.h", "sprite/sprite.h"}, true},
      {{"zelmora.h", "sprite/tile.h"}, true},
      {{"platform/sdl/presenter.cpp", "platform/pc.h"}, true},
      {{"platform/frontend_select.cpp", "platform/sdl/sdl_frontend.h"}, true},
      {{"platform/headless/snapshot.cpp", "platform/frontend/screen_image.h"}, true},
      {{"text/print.cpp", "sprite/image.h"}, false},
      {{"core/draw.cpp", "text/font.h"}, false},
      {{"core/keyboard.cpp", "mouse/mouse.h"}, false},
      {{"core/bank.cpp", "text/message.h"}, false},
      {{"vscreen/picture.cpp", "system/anything.h"}, false},
      {{"palette/fade.cpp", "mouse/mouse.h"}, false},
      {{"platform/pc/video_card.cpp", "core/graphstate.h"}, false},
      {{"platform/headless/snapshot.cpp", "platform/pc/machine.h"}, false},
      {{"platform/pc/machine.cpp", "platform/headless/headless_frontend.h"}, false},
      {{"platform/frontend/pacing.cpp", "platform/headless/headless_frontend.h"}, false},
      {{"newthing/a.cpp", "core/bank.h"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Breach(c.include).empty(), c.allowed) << c.include.file << " -> " << c.include.header;
  }
}

// Programs take the library as a user would: through the public headers alone.
TEST(Layering, ProgramsIncludePublicHeadersOnly) {
  size_t seen = 0;
  for (const char* folder : {"demo", "examples", "tools"}) {
    for (const Include& include : IncludesBelow(kSource / folder)) {
      ++seen;
      EXPECT_TRUE(IsPublic(include.header)) << folder << "/" << include.file << " includes private zelmora/"
                                            << include.header;
    }
  }
  EXPECT_GT(seen, 10u) << "the programs' includes were not found under " << kSource;
}

// A public header that included a private one would fail every program that includes it.
TEST(Layering, PublicHeadersIncludePublicHeadersOnly) {
  const std::vector<Include> includes = IncludesBelow(kPublic);
  ASSERT_GT(includes.size(), 20u) << "the public headers were not found under " << kPublic;
  for (const Include& include : includes) {
    EXPECT_TRUE(IsPublic(include.header)) << include.file << " includes private zelmora/" << include.header;
  }
}

}  // namespace
