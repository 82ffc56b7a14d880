// The display file: what it remembers, and that anything odd in it is as if
// it were not there. Then a whole run: the file, the flags over it, and a
// change the player makes remembered for the next run.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/display_file.h"
#include "app/places.h"
#include "platform/headless/headless.h"
#include "tests/support/game_run.h"

using testing_support::GameRun;

namespace {

std::string Contents(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(DisplayFile, RoundTrips) {
  GameRun run(false);
  std::string path = run.PathOf(DISPLAY_FILE_NAME);
  plat::DisplayChoice c;
  EXPECT_FALSE(ReadDisplayFile(path, &c));
  for (plat::DisplayChoice want : {plat::DisplayChoice{1, false}, plat::DisplayChoice{3, false},
                                   plat::DisplayChoice{2, true}}) {
    ASSERT_TRUE(WriteDisplayFile(path, want));
    plat::DisplayChoice got{9, false};
    ASSERT_TRUE(ReadDisplayFile(path, &got));
    EXPECT_EQ(got.scale, want.scale);
    EXPECT_EQ(got.fullScreen, want.fullScreen);
  }
  EXPECT_EQ(Contents(path), "fullscreen 2\n");
}

TEST(DisplayFile, OddContentsAreIgnored) {
  GameRun run(false);
  std::string path = run.PathOf(DISPLAY_FILE_NAME);
  for (const char* text : {"", "\n", "window", "window 0\n", "window 17\n", "window -1\n", "window two\n",
                           "big 2\n", "window 2 3\n", "fullscreen\n", "\x01\x02\x03"}) {
    std::ofstream(path, std::ios::binary) << text;
    plat::DisplayChoice c{5, true};
    EXPECT_FALSE(ReadDisplayFile(path, &c)) << '"' << text << '"';
    EXPECT_EQ(c.scale, 5);
    EXPECT_TRUE(c.fullScreen);
  }
  std::ofstream(path) << "window 2";  // no line end: still read
  plat::DisplayChoice c;
  EXPECT_TRUE(ReadDisplayFile(path, &c));
  EXPECT_EQ(c.scale, 2);
}

TEST(DisplayFile, AFolderThatCannotBeWrittenFailsCleanly) {
  EXPECT_FALSE(WriteDisplayFile("/nonexistent-folder/k_display.cfg", plat::DisplayChoice{2, false}));
}

class DisplayRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::BuiltArchiveExists()) GTEST_SKIP() << "no data.pac built";
  }
};

// The file says how the last run ended; a flag overrides it for this run only.
TEST_F(DisplayRunTest, FlagsOverrideTheFileWithoutRewritingIt) {
  GameRun run(true);
  std::string path = run.PathOf(DISPLAY_FILE_NAME);
  std::ofstream(path) << "window 3\n";
  plat::DisplayChoice seen;
  headless::At(1000, [&] { seen = plat::CurrentDisplayChoice(); });
  headless::SetTimeLimit(2000);
  CommandLine line;
  line.fullScreen = true;
  EXPECT_EQ(run.Run(line), 0);
  EXPECT_TRUE(seen.fullScreen);
  EXPECT_EQ(seen.scale, 3);
  EXPECT_EQ(Contents(path), "window 3\n");

  GameRun second(true);
  std::ofstream(second.PathOf(DISPLAY_FILE_NAME)) << "fullscreen 2\n";
  headless::At(1000, [&] { seen = plat::CurrentDisplayChoice(); });
  headless::SetTimeLimit(2000);
  line = CommandLine{};
  line.window = true;
  line.scale = 1;
  EXPECT_EQ(second.Run(line), 0);
  EXPECT_FALSE(seen.fullScreen);
  EXPECT_EQ(seen.scale, 1);
}

// Full screen chosen while playing (Alt+Enter) is how the next run opens.
TEST_F(DisplayRunTest, ThePlayersOwnChangeIsRemembered) {
  GameRun run(true);
  std::string path = run.PathOf(DISPLAY_FILE_NAME);
  headless::At(1000, [] { plat::SetDisplayChoice(plat::DisplayChoice{2, true}); });
  headless::SetTimeLimit(2000);
  plat::SetDisplayChoice(plat::DisplayChoice{});
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(Contents(path), "fullscreen 2\n");

  std::string remembered = Contents(path);
  GameRun next(true);
  std::ofstream(next.PathOf(DISPLAY_FILE_NAME)) << remembered;
  plat::SetDisplayChoice(plat::DisplayChoice{});
  plat::DisplayChoice seen;
  headless::At(1000, [&] { seen = plat::CurrentDisplayChoice(); });
  headless::SetTimeLimit(2000);
  EXPECT_EQ(next.Run(), 0);
  EXPECT_TRUE(seen.fullScreen);
  EXPECT_EQ(seen.scale, 2);
}

}  // namespace
