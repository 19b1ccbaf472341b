// Asking for the window where none can open.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"

namespace {

using ::testing::ExitedWithCode;

// Without a display SDL would open its offscreen driver; the program must end
// with the setting's message instead of waiting unseen for keys.
TEST(FrontendChoice, TheWindowWithoutADisplayEndsTheProgramBeforeItRuns) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no front end chosen yet
  EXPECT_EXIT(
      {
        alarm(20);  // a hang ends by the signal, which fails the test
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
        setenv("ZELMORA_FRONTEND", "sdl", 1);
        pc::SetFrontend(nullptr);
        platform::ConsolePrintf("never shown\n");
        while (!platform::KeyAvailable()) {
        }
      },
      // The message comes first: no complaint of SDL's video drivers before it.
      ExitedWithCode(pc::kSettingErrorExitCode), "^ZELMORA_FRONTEND=sdl: no window can be opened");
}

TEST(FrontendChoice, WithoutADisplayTheDefaultIsHeadless) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("ZELMORA_FRONTEND");
        setenv("ZELMORA_KEYS", "", 1);
        pc::SetFrontend(nullptr);
        platform::ReadKeyNoEcho();
      },
      ExitedWithCode(99), "^input script exhausted");
}

// A headless run given no script at all says where keys come from.
TEST(FrontendChoice, AHeadlessRunWithoutKeysSaysHowToGiveThem) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("ZELMORA_FRONTEND");
        unsetenv("ZELMORA_KEYS");
        pc::SetFrontend(nullptr);
        platform::ReadKeyNoEcho();
      },
      ExitedWithCode(99), "^input script exhausted: no ZELMORA_KEYS was given.*ZELMORA_KEYS=\"Space Esc\"");
}

}  // namespace
