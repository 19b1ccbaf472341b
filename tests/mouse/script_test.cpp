// The mouse driven by a headless script of moves, presses and releases, and a
// machine without a mouse driver.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "cursor_check.h"
#include "support/graphics.h"
#include "support/script.h"
#include "zelmora/platform/pc.h"
#include "zelmora/zelmora.h"

namespace {

// One table of events serves twice: its tokens are joined into the installed script, then the same
// rows are walked in order, each making one hit-test call whose result and MouseClick are compared
// with the row. Rows and polls have to stay in step, since a row that polled twice or not at all
// would shift the rows after it. The second test configures a machine through ZELMORA_CARD instead
// and checks that the mouse calls report absence and leave the screen alone.
class MouseScript : public cursorcheck::OnBackground {};

// Each test call polls once, so it sees exactly one event of the script.
TEST_F(MouseScript, MovesAndPressesDriveTheBoxAndSpriteTestsAndTheClickFlag) {
  Sprite onScreen{};
  onScreen.x = 10;
  onScreen.y = 50;
  onScreen.width = 30;
  onScreen.height = 20;
  Sprite leftOfScreen = onScreen;
  // Read as signed, this sprite would cover the pointer at x 5, so the (5, 60) row tells the two
  // readings apart.
  leftOfScreen.x = -10;
  enum class Test { Box100, BoxMinus5, WideBox, OnScreen, LeftOfScreen };
  // Inside, result is the mask of held buttons, outside it is 255: left down gives 1, right added
  // 3, left released 2, right released 0.
  struct Case { const char* event; Test test; uint8_t result, click; };
  const Case cases[] = {
      {"move:100,110", Test::Box100, 255, 0},  // the corner itself is outside
      {"move:101,101", Test::Box100, 0, 0},
      {"move:119,119", Test::Box100, 0, 0},
      {"move:120,110", Test::Box100, 255, 0},
      {"move:110,120", Test::Box100, 255, 0},
      {"press:110,110", Test::Box100, 1, MouseClicked},
      {"press:110,110,right", Test::Box100, 3, MouseClicked},
      {"release:110,110", Test::Box100, 2, 0},
      {"release:110,110,right", Test::Box100, 0, 0},
      {"press:130,110", Test::Box100, 255, MouseClicked},  // a press outside is a click all the same
      {"release:130,110", Test::Box100, 255, 0},
      {"move:0,60", Test::BoxMinus5, 0, 0},  // signed: the box reaches into the screen
      {"move:14,60", Test::BoxMinus5, 0, 0},
      {"move:15,60", Test::BoxMinus5, 255, 0},
      {"move:139,109", Test::WideBox, 0, 0},  // a box 40 wide and 10 high at (100, 100)
      {"move:130,110", Test::WideBox, 255, 0},
      {"move:140,105", Test::WideBox, 255, 0},
      {"move:5,60", Test::LeftOfScreen, 255, 0},  // unsigned: never inside
      {"move:11,51", Test::OnScreen, 0, 0},
      {"move:10,60", Test::OnScreen, 255, 0},  // on the sprite's left edge: outside
      {"move:20,50", Test::OnScreen, 255, 0},  // on its top edge
      {"move:39,69", Test::OnScreen, 0, 0},
      {"move:40,60", Test::OnScreen, 255, 0},
      {"move:20,70", Test::OnScreen, 255, 0},
      {"press:20,60", Test::OnScreen, 1, MouseClicked},
  };
  std::string script;
  for (const Case& c : cases) script += std::string(c.event) + " ";
  auto frontend = testsupport::InstallScript(script.c_str());
  for (const Case& c : cases) {
    // Cleared for each row so that the flag compared below comes from this row's own poll.
    MouseClick = 0;
    uint8_t result = 0;
    switch (c.test) {
      case Test::Box100: result = MouseInBox(100, 100); break;
      case Test::BoxMinus5: result = MouseInBox(-5, 50); break;
      case Test::WideBox:
        MouseBoxWidth = 40;
        MouseBoxHeight = 10;
        result = MouseInBox(100, 100);
        // The box size is shared state, and the Box100 and BoxMinus5 rows count on 20 by 20: from
        // -5 the box ends before -5 + 20 = 15.
        MouseBoxWidth = 20;
        MouseBoxHeight = 20;
        break;
      case Test::OnScreen: result = MouseInSprite(onScreen); break;
      case Test::LeftOfScreen: result = MouseInSprite(leftOfScreen); break;
    }
    EXPECT_EQ(result, c.result) << c.event;
    EXPECT_EQ(MouseClick, c.click) << c.event;
  }
  pc::SetFrontend(nullptr);
}

TEST(NoMouse, WithoutADriverEverythingRunsWithTheMouseAbsent) {
  setenv("ZELMORA_CARD", "nomouse", 1);
  pc::ConfigureFromEnvironment();
  DiagnosticMode = 0;
  EXPECT_EQ(SetVideoMode(0x101), MouseAbsent);
  EXPECT_EQ(MousePresent, 0);
  testsupport::FillScreen(cursorcheck::kBackground);
  pc::MouseSetButtons(1);
  EXPECT_EQ(ReadKey(), 0);
  pc::PushKey(0, 72);
  // A key without a character comes back as 256 plus its scan code: 256 + 72 = 328.
  EXPECT_EQ(ReadKey(), 328);
  MouseShow();
  MouseCursor(255);
  EXPECT_EQ(MouseVisible, 0);
  EXPECT_EQ(MouseUpdate(), 0);
  EXPECT_EQ(MousePoll(), 0);
  EXPECT_EQ(MouseInBox(-100, -100), MouseAbsent);
  Sprite everywhere{};
  everywhere.width = 640;
  everywhere.height = 255;
  EXPECT_EQ(MouseInSprite(everywhere), MouseAbsent);
  EXPECT_EQ(MouseDone(), MouseAbsent);
  // Any cursor pixel drawn by the calls above would lower the count of background pixels.
  std::vector<uint8_t> all(pc::VideoMemory(), pc::VideoMemory() + 640 * 480);
  EXPECT_EQ(std::count(all.begin(), all.end(), cursorcheck::kBackground), 640 * 480);
  // Function 3 is the driver's position and button query; a count of zero shows that the polls
  // above gave up before asking it.
  EXPECT_EQ(pc::CallCount(0x33, 0x0003), 0u);
  DiagnosticMode = 1;
  SetVideoMode(3);
  EXPECT_NE(pc::ConsoleText().find("normal shutdown"), std::string::npos) << pc::ConsoleText();
}

}  // namespace
