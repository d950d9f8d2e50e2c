#include <gtest/gtest.h>

#include <sstream>

#include "core/script/ScriptCommands.h"
#include "core/script/ScriptRunner.h"

namespace {

// Figures too large for the frame counter used to wrap round (or be undefined) and run no frame
// at all, so the script "passed"; they are script errors on their own line, and nothing runs.
TEST(ScriptNumbers, RefusesCountsAndSecondsOutOfRangeWithTheLine) {
  RegisterInputScriptCommands();
  RegisterStateScriptCommands();
  const char* cases[] = {
      "frames 3000000000",        "frames 1e400",    "frames 99999999999999999999", "frames 2.5",
      "wait 1e300",               "wait -1",         "hold btnStart 1e300",         "drag 0 0 1 1 1e300",
      "wait-until-state MainMenu 1e300",
  };
  for (const char* line : cases) {
    SCOPED_TRACE(line);
    int frames = 0;
    std::ostringstream out;
    ScriptRunner runner([&] { ++frames; }, out);
    EXPECT_EQ(runner.Run(std::string("# first line\n") + line + "\n"), 2);
    EXPECT_NE(out.str().find("ERROR line 2"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("unknown command"), std::string::npos) << out.str();
    EXPECT_EQ(out.str().find("script passed"), std::string::npos) << out.str();
    EXPECT_EQ(frames, 0);
  }
}

TEST(ScriptNumbers, CountsInRangeStillRun) {
  int frames = 0;
  std::ostringstream out;
  ScriptRunner runner([&] { ++frames; }, out);
  EXPECT_EQ(runner.Run("frames 3\nframes 0\n"), 0) << out.str();
  EXPECT_EQ(frames, 3);
}

TEST(ScriptNumbers, AFolderIsNotAScript) {
  std::ostringstream out;
  ScriptRunner runner([] {}, out);
  EXPECT_EQ(runner.RunFile(PB_SOURCE_DIR "/tests/scripts"), 2);
  EXPECT_EQ(out.str().find("script passed"), std::string::npos) << out.str();
}

}  // namespace
