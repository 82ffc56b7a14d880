// End to end on the headless platform: start-up, the frame rate, the missing
// or lost archive and the exit code it leaves, a second copy, pausing in the
// background and a failing task.
#include <gtest/gtest.h>

#include <sys/file.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "services/edition.h"
#include "services/exit_codes.h"
#include "app/startup.h"
#include "engine/screens.h"
#include "engine/tasks.h"
#include "front/title.h"
#include "engine/tick.h"
#include "platform/audio.h"
#include "platform/common/instance_lock.h"
#include "platform/headless/headless.h"
#include "platform/key_codes.h"
#include "player/file_replace.h"
#include "player/record.h"
#include "tests/support/e2e.h"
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

TEST_F(StartupTest, NoArchiveShowsItsMessageAndExitsAsAFailure) {
  GameRun run(false);
  headless::SetTimeLimit(5000);
  EXPECT_EQ(run.Run(), EXIT_FATAL_ERROR);
  const auto& boxes = headless::Boxes();
  ASSERT_GE(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "KORVEL");
  EXPECT_EQ(boxes[0].text, run.PathOf("data.pac") + " が見つかりません\n又はバージョンが違います\n強制的に終了します");
  EXPECT_EQ(boxes[1].text, "ウインドウを作成できませんでした\n又はデータファイルのバージョンが違います");
  EXPECT_EQ(boxes[1].type, 0x20u);
  EXPECT_FALSE(headless::WindowOpen());
  EXPECT_EQ(headless::PresentCount(), 0u);
}

TEST_F(StartupTest, ASecondCopyLeavesAtOnceSayingSoInOneLine) {
  GameRun run(true);
  // Another copy holds the lock: flock conflicts between two opens of the
  // file, even in one process.
  std::string path = plat::InstanceLockFolder() + "/" + INSTANCE_LOCK_NAME + ".lock";
  FILE* other = std::fopen(path.c_str(), "a+");
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(flock(fileno(other), LOCK_EX | LOCK_NB), 0);
  testing::internal::CaptureStderr();
  EXPECT_EQ(run.Run(), EXIT_ALREADY_RUNNING);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "korvel: another copy of KORVEL is already running\n");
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

// Between frames the loop sleeps until the next one is due instead of asking
// the clock every millisecond, and the frames still come every 50 ms exactly.
TEST_F(RunningGameTest, BetweenFramesTheGameSleepsAndTheFramesKeepTheirPace) {
  GameRun run(true);
  uint32_t pollsAt2000 = 0, pollsAt4000 = 0;
  headless::At(2000, [&] { pollsAt2000 = headless::PollCount(); });
  headless::At(4000, [&] { pollsAt4000 = headless::PollCount(); });
  headless::SetTimeLimit(4100);
  EXPECT_EQ(run.Run(), 0);
  std::vector<uint32_t> times;
  for (uint32_t t : headless::PresentTimes())
    if (t >= 2000 && t < 4000) times.push_back(t);
  ASSERT_GE(times.size(), 39u);
  for (size_t i = 1; i < times.size(); ++i) EXPECT_EQ(times[i] - times[i - 1], 50u) << "at " << times[i];
  // A handful of polls a frame (the wait's own and the loop's), where
  // sleeping a millisecond at a time would make dozens.
  EXPECT_LE(pollsAt4000 - pollsAt2000, 5 * times.size());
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

// The save as start-up finds it: a damaged one, or one no play could have
// written, is told once before the title and kept as k_save.bad; a save
// killed between its flush and its rename is finished and loaded.
TEST_F(RunningGameTest, StartUpTellsOfADamagedSaveAndFinishesAnInterruptedOne) {
  NewGame();
  Player.savedMark = 1;
  Player.gold = 1111;
  PlayerRecord old = Player;
  old.checksum = RecordChecksum(old);
  PlayerRecord later = old;
  later.gold = 2222;
  later.checksum = RecordChecksum(later);
  PlayerRecord farAway = old;
  farAway.territory = 300;
  farAway.checksum = RecordChecksum(farAway);
  auto bytes = [](const PlayerRecord& r) {
    const auto* p = reinterpret_cast<const uint8_t*>(&r);
    return std::vector<uint8_t>(p, p + sizeof r);
  };
  const struct {
    const char* what;
    std::vector<uint8_t> save, leftover;
    const char* says;  // the one box before the title, or null
    int32_t gold;      // of the record the game goes on with
  } cases[] = {
      {"an empty save", {}, {}, DAMAGED_SAVE_TEXT, 70},
      {"territory 300", bytes(farAway), {}, BAD_SAVE_TEXT, 70},
      {"a save killed before its rename", bytes(old), bytes(later), nullptr, 2222},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun run(true);
    testing_support::WriteGameFile(run.PathOf(SAVE_FILE_NAME), c.save);
    std::string leftover = run.PathOf(SAVE_FILE_NAME) + REPLACEMENT_SUFFIX;
    if (!c.leftover.empty()) testing_support::WriteGameFile(leftover, c.leftover);
    headless::SetTimeLimit(3000);
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(ContinueCopy.gold, c.gold);
    if (c.says) {
      ASSERT_EQ(headless::Boxes().size(), 1u);
      EXPECT_EQ(headless::Boxes()[0].text, c.says);
      EXPECT_EQ(headless::Boxes()[0].caption, "KORVEL");
      EXPECT_EQ(testing_support::ReadGameFile(run.PathOf(BAD_SAVE_FILE_NAME)), c.save);
      EXPECT_FALSE(std::filesystem::exists(run.PathOf(SAVE_FILE_NAME)));
    } else {
      EXPECT_TRUE(headless::Boxes().empty());
      EXPECT_EQ(testing_support::ReadGameFile(run.PathOf(SAVE_FILE_NAME)), c.leftover);
      EXPECT_FALSE(std::filesystem::exists(leftover));
    }
  }
}

// data.pac lost while the game runs: the town cannot load its pictures, the
// player is told, and the game ends as a failure.
TEST_F(RunningGameTest, AnArchiveLostWhileRunningEndsTheGameAsAFailure) {
  GameRun run(true);
  std::string archive = run.PathOf("data.pac");
  testing_support::Director d;
  d.Then([&] {
    if (!testing_support::TitleShown()) return false;
    std::remove(archive.c_str());
    testing_support::Tap(KC_ENTER);  // a new game
    return true;
  });
  d.Then([] {
    if (!(testing_support::LiveTask(TASK_ID_SCREEN) == Opening && OpeningState == OPENING_WAIT)) return false;
    testing_support::Tap(KC_ENTER);  // on to the town
    return true;
  });
  d.Install();
  headless::SetTimeLimit(60000);
  EXPECT_EQ(run.Run(), EXIT_FATAL_ERROR);
  headless::OnPresent(nullptr);
  EXPECT_TRUE(d.Finished());
  ASSERT_EQ(headless::Boxes().size(), 1u);
  EXPECT_EQ(headless::Boxes()[0].text, archive + " が見つかりません\n又はバージョンが違います\n強制的に終了します");
  EXPECT_FALSE(headless::WindowOpen());
  EXPECT_LT(headless::Clock(), 30000u);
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

// Asks for a screen the map does not know, which fails as a screen whose
// tasks cannot be allocated does, and goes on as if nothing were wrong.
int AskingForNoScreen(int32_t) {
  frameWhenAborted = static_cast<int>(FrameCount);
  presentsWhenAborted = headless::PresentCount();
  ShowScreen(SCREEN_WAR_END + 1);
  return TASK_END;
}

// The frame driver adds a screen's tasks after the pass that asked; when it
// cannot, the game ends as after a failing task: that frame is not presented.
TEST_F(RunningGameTest, AScreenThatCannotBeSetUpEndsTheGameWithoutPresentingThatFrame) {
  GameRun run(true);
  frameWhenAborted = 0;
  headless::At(1500, [] { GameTasks.Add(Task{9, AskingForNoScreen, 300, 0}); });
  headless::SetTimeLimit(20000);
  EXPECT_EQ(run.Run(), 0);
  EXPECT_GT(frameWhenAborted, 0);
  EXPECT_EQ(FrameCount, static_cast<uint32_t>(frameWhenAborted));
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
