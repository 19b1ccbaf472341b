// Asking for a front end that cannot show itself here.
#include <gtest/gtest.h>

#include <cstdlib>

#include "zelmora/platform/pc.h"
#include "zelmora/platform/platform.h"

namespace {

using ::testing::ExitedWithCode;

// Outside a web page there is no page to show the program in.
TEST(FrontendChoice, ThePageOutsideABrowserEndsTheProgramBeforeItRuns) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: no front end chosen yet
  EXPECT_EXIT(
      {
        setenv("ZELMORA_FRONTEND", "web", 1);
        pc::SetFrontend(nullptr);
        platform::ConsolePrintf("never shown\n");
      },
      ExitedWithCode(pc::kSettingErrorExitCode), "^ZELMORA_FRONTEND=web: there is no page");
}

}  // namespace
