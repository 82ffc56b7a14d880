// End to end on the headless platform: start-up, the frame rate, the missing
// archive, a second copy, pausing in the background and a failing task.
#include <gtest/gtest.h>

#include <sys/file.h>

#include <algorithm>
#include <cstdio>

#include "services/edition.h"
#include "app/startup.h"
#include "engine/tasks.h"
#include "engine/tick.h"
#include "platform/audio.h"
#include "platform/common/instance_lock.h"
#include "platform/headless/headless.h"
#include "tests/support/game_run.h"

using testing_support::GameRun;

namespace {
uint32_t PresentsBetween(uint32_t from, uint32_t to) {
  const auto& times = headless::PresentTimes();
  return static_cast<uint32_t>(std::count_if(times.begin(), times.end(), [&](uint32_t t) { return t >= from && t < to; }));
}

class StartupTest : public ::testing::Test {
 protected:
  void SetUp() override { SelectEdition(STANDARD_EDITION); }
  void TearDown() override { SelectEdition(STANDARD_EDITION); }
};

TEST_F(StartupTest, NoArchiveShowsItsMessageAndExitsQuietly) {
  GameRun run(false);
  headless::SetTimeLimit(5000);
  EXPECT_EQ(run.Run(), 0);
  const auto& boxes = headless::Boxes();
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "KORVEL");
  EXPECT_EQ(boxes[0].text, run.PathOf("data.pac") + " が見つかりません\n又はバージョンが違います\n強制的に終了します");
  EXPECT_EQ(boxes[1].text, "ウインドウを作成できませんでした\n又はデータファイルのバージョンが違います");
  EXPECT_EQ(boxes[1].type, 0x20u);
  EXPECT_FALSE(headless::WindowOpen());
  EXPECT_EQ(headless::PresentCount(), 0u);
}

TEST_F(StartupTest, ASecondCopyLeavesAtOnceWithoutAWord) {
  GameRun run(true);
  // Another copy holds the lock: flock conflicts between two opens of the
  // file, even in one process.
  std::string path = plat::InstanceLockFolder() + "/" + INSTANCE_LOCK_NAME + ".lock";
  FILE* other = std::fopen(path.c_str(), "a+");
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(flock(fileno(other), LOCK_EX | LOCK_NB), 0);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(headless::Boxes().empty());
  EXPECT_FALSE(headless::WindowOpen());
  EXPECT_EQ(headless::PresentCount(), 0u);
  std::fclose(other);
}

TEST_F(StartupTest, LowDiskWarnsWithTheFreeSpaceAndGoesOn) {
  GameRun run(false);
  headless::SetFreeDiskBytes(uint64_t{9} << 20);
  run.Run();
  ASSERT_FALSE(headless::Boxes().empty());
  EXPECT_EQ(headless::Boxes()[0].type, 0x80u);
  EXPECT_NE(headless::Boxes()[0].text.find("[ now free space = 9MB ]"), std::string::npos);

  GameRun again(false);
  headless::SetFreeDiskBytes(uint64_t{10} << 20);
  again.Run();
  ASSERT_FALSE(headless::Boxes().empty());
  EXPECT_EQ(headless::Boxes()[0].text.find("now free space"), std::string::npos);
}

class RunningGameTest : public StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    if (!testing_support::BuiltArchiveExists()) GTEST_SKIP() << "this build made no data.pac";
  }
};

TEST_F(RunningGameTest, OpensTheWindowAndRunsTwentyFramesASecond) {
  GameRun run(true);
  headless::SetTimeLimit(4000);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(headless::WindowTitle(), "KORVEL (コルヴェル)");
  uint32_t presents = PresentsBetween(2000, 4000);
  EXPECT_GE(presents, 39u);
  EXPECT_LE(presents, 41u);
  // The title fades in first; a transition runs no game frames.
  EXPECT_GT(FrameCount, 40u);
}

TEST_F(RunningGameTest, TouchEditionCarriesItsTitle) {
  SelectEdition(TOUCH_EDITION);
  GameRun run(true);
  headless::SetTimeLimit(500);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_EQ(headless::WindowTitle(), "KORVEL (コルヴェル) - タッチ操作対応版 -");
}

TEST_F(RunningGameTest, NoFrameRunsWhileInactiveOrMinimised) {
  struct Case {
    const char* name;
    void (*leave)();
  } cases[] = {
      {"inactive", [] { headless::Activate(false); }},
      {"minimised", [] { headless::Minimise(); }},
  };
  for (const Case& c : cases) {
    GameRun run(true);
    headless::At(2000, c.leave);
    headless::At(5000, [] { headless::Activate(true); });
    headless::SetTimeLimit(6000);
    EXPECT_EQ(run.Run(), 0) << c.name;
    EXPECT_EQ(PresentsBetween(2100, 5000), 0u) << c.name;
    EXPECT_GE(PresentsBetween(5100, 6000), 15u) << c.name;
  }
}

int frameWhenAborted = 0;
uint32_t presentsWhenAborted = 0;
int AbortingTask(int32_t) {
  frameWhenAborted = static_cast<int>(FrameCount);
  presentsWhenAborted = headless::PresentCount();
  return TASK_ABORT;
}

TEST_F(RunningGameTest, ATaskReturningMinusOneEndsTheGameWithoutPresentingThatFrame) {
  GameRun run(true);
  headless::At(1500, [] { GameTasks.Add(Task{9, AbortingTask, 300, 0}); });
  headless::SetTimeLimit(20000);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_GT(frameWhenAborted, 0);
  EXPECT_EQ(headless::PresentCount(), presentsWhenAborted);
  EXPECT_LT(headless::Clock(), 3000u);
  EXPECT_FALSE(headless::WindowOpen());
}
}  // namespace

namespace {
int hoverTicks = 0;

// Counts the hover ticks the frames started (and silences each at once, so a
// tick still sounding is not counted twice).
void CountHoverTicks() {
  if (plat::AudioIsPlaying(2)) {
    ++hoverTicks;
    plat::AudioStop(2);
  }
}

TEST_F(RunningGameTest, HoverTickSoundsOnceForEachButtonThePointerMovesOnto) {
  GameRun run(true);
  hoverTicks = 0;
  headless::OnPresent(CountHoverTicks);
  // The title's buttons: New Game at (236, 313), Quit two strips below.
  headless::At(3000, [] { headless::MoveMouse(250, 320); });  // onto New Game
  headless::At(3200, [] { headless::MoveMouse(260, 322); });  // still on it
  headless::At(3400, [] { headless::MoveMouse(250, 384); });  // onto Quit
  headless::At(3600, [] { headless::MoveMouse(20, 20); });    // off every button
  headless::At(3800, [] { headless::MoveMouse(250, 384); });  // back onto Quit
  headless::At(4000, [] { headless::ButtonDown(false); });    // pressed: no tick
  headless::At(4200, [] { headless::MoveMouse(250, 320); });  // dragged onto New Game
  headless::SetTimeLimit(4500);
  EXPECT_EQ(run.Run(), 0);
  headless::OnPresent(nullptr);
  EXPECT_EQ(hoverTicks, 3);
}
}  // namespace
