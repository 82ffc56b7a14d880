// A player who leaves without quitting, end to end on the headless platform:
// the close box, or the page holding the game hidden or closed (the browser).
// In the town the game saves exactly as the town's Quit does (the close box
// then ends the run as before; a hidden page plays on); in a war, on the title
// or while the town still arrives nothing is saved.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_records.h"
#include "battle/war_frame.h"
#include "engine/tasks.h"
#include "engine/tick.h"
#include "front/title.h"
#include "front/town.h"
#include "platform/headless/headless.h"
#include "platform/headless/options_script.h"
#include "platform/key_codes.h"
#include "player/record.h"
#include "services/edition.h"
#include "services/game_folders.h"
#include "tests/support/e2e.h"
#include "tests/support/game_run.h"

namespace {
using testing_support::Director;
using testing_support::GameRun;
using testing_support::LiveTask;
using testing_support::Tap;
using testing_support::TitleShown;
using testing_support::TownReady;

class LeavingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::BuiltArchiveExists()) GTEST_SKIP() << "this build made no data.pac";
    SelectEdition(STANDARD_EDITION);
    testing_support::ResetGameState();
  }
  void TearDown() override {
    headless::OnPresent(nullptr);
    headless::ResetOptionsDialog();
    testing_support::ResetGameState();
  }
};

struct Played {
  int code = -1;
  bool finished = false;
  std::vector<uint8_t> save;  // the save file at the end, empty when none
};

// A new game played by steps on a fresh machine (the same clock, so the same
// shop, every time).
Played Play(const std::function<void(Director&, const GameRun&)>& steps) {
  testing_support::ResetGameState();
  GameRun run(true);
  headless::ResetOptionsDialog();
  headless::SetTimeLimit(600000);
  Director d;
  steps(d, run);
  d.Install();
  Played r;
  r.code = run.Run();
  r.finished = d.Finished();
  headless::OnPresent(nullptr);
  r.save = testing_support::ReadGameFile(run.PathOf(SAVE_FILE_NAME));
  return r;
}

// Title, new game, through the opening: the next step sees the town arrive.
void NewGameThroughTheOpening(Director& d) {
  d.Then([] {
    if (!TitleShown()) return false;
    Tap(KC_ENTER);  // a new game: there is no save
    return true;
  });
  d.Then([] {
    if (!(LiveTask(TASK_ID_SCREEN) == Opening && OpeningState == OPENING_WAIT)) return false;
    Tap(KC_ENTER);
    return true;
  });
}

// Title, new game, the opening, a trade in the shop, back in the town.
void IntoTheTownAfterATrade(Director& d) {
  static uint32_t mark = 0;
  testing_support::ThroughTheShop(d, mark);
}

PlayerRecord RecordOf(const std::vector<uint8_t>& bytes) {
  PlayerRecord r{};
  EXPECT_EQ(bytes.size(), static_cast<size_t>(RECORD_SIZE));
  if (bytes.size() == RECORD_SIZE) std::memcpy(&r, bytes.data(), RECORD_SIZE);
  return r;
}

// The close box in the town writes the very bytes the town's Quit writes, and
// the run ends as the close box always ended it.
TEST_F(LeavingTest, TheCloseBoxInTheTownSavesAsQuittingDoes) {
  auto leaveBy = [](int how) {
    return Play([how](Director& d, const GameRun&) {
      IntoTheTownAfterATrade(d);
      d.Then([how] {
        if (how == KC_ESCAPE) {
          Tap(KC_ESCAPE);
        } else {
          headless::PressCloseBox();
        }
        return true;
      });
    });
  };
  Played quit = leaveBy(KC_ESCAPE);
  Played closed = leaveBy(0);
  ASSERT_TRUE(quit.finished && closed.finished);
  EXPECT_EQ(quit.code, 0);
  EXPECT_EQ(closed.code, 0);
  ASSERT_EQ(closed.save.size(), static_cast<size_t>(RECORD_SIZE));
  EXPECT_EQ(closed.save, quit.save);
  PlayerRecord r = RecordOf(closed.save);
  EXPECT_EQ(r.savedMark, 1);
  EXPECT_LT(r.gold, 70) << "the trade is kept";
  EXPECT_FALSE(headless::WindowOpen());
}

// A page hidden in the town saves at once and the game plays on: the trade
// made before it is stored, the one made after it only once the town's Quit
// saves again. The page itself, which a closing tab may give no time for the
// game's save, kept the very bytes the game then wrote.
TEST_F(LeavingTest, APageHiddenInTheTownSavesAndTheGamePlaysOn) {
  std::vector<uint8_t> afterHiding;
  int32_t goldWhenHidden = 0;
  uint32_t hiddenAt = 0;
  Played r = Play([&](Director& d, const GameRun& run) {
    IntoTheTownAfterATrade(d);
    d.Then([&] {
      goldWhenHidden = Player.gold;
      hiddenAt = FrameCount;
      headless::HidePage();
      return true;
    });
    d.Then([&] {
      if (FrameCount < hiddenAt + 5 || !TownReady()) return false;
      afterHiding = testing_support::ReadGameFile(run.PathOf(SAVE_FILE_NAME));
      Player.gold += 1000;  // won meanwhile, kept only by the next save
      Tap(KC_ESCAPE);
      return true;
    });
  });
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.code, 0);
  PlayerRecord hidden = RecordOf(afterHiding);
  EXPECT_EQ(hidden.gold, goldWhenHidden);
  EXPECT_EQ(hidden.savedMark, 1);
  EXPECT_EQ(headless::KeptWhenPageLeft(), afterHiding);
  EXPECT_EQ(RecordOf(r.save).gold, goldWhenHidden + 1000);
}

// Where the town does not hold the player, leaving saves nothing: the title,
// the town while it still fades in, a fight.
TEST_F(LeavingTest, NothingIsSavedOnTheTitleInAWarOrWhileTheTownArrives) {
  struct Case {
    const char* where;
    std::function<void(Director&)> reach;  // the last step leaves
  };
  auto leave = [](bool closeBox) {
    if (closeBox) {
      headless::PressCloseBox();
    } else {
      headless::HidePage();
    }
  };
  for (bool closeBox : {true, false}) {
    const Case cases[] = {
        {"the title",
         [&](Director& d) {
           d.Then([&] {
             if (!TitleShown()) return false;
             leave(closeBox);
             return true;
           });
         }},
        {"the town fading in",
         [&](Director& d) {
           NewGameThroughTheOpening(d);
           d.Then([&] {
             if (LiveTask(TASK_ID_SCREEN) != TownEnter) return false;
             leave(closeBox);
             return true;
           });
         }},
        {"a fight",
         [&](Director& d) {
           static uint32_t mark = 0;
           NewGameThroughTheOpening(d);
           d.Then([] {
             if (!TownReady()) return false;
             Tap(KC_ENTER);  // to war
             return true;
           });
           testing_support::IntoTheFight(d, mark);
           d.Then([&] {
             if (Battle.phase != PH_FIGHT || FrameCount < mark + 40) return false;
             leave(closeBox);
             return true;
           });
         }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(closeBox ? "the close box on " : "the page hidden on ") + c.where);
      bool stillPlaying = false;
      uint32_t leftAt = 0;
      Played r = Play([&](Director& d, const GameRun&) {
        c.reach(d);
        d.Then([&] {
          leftAt = headless::PresentCount();
          return true;
        });
        // A hidden page plays on; a few pictures later (the town still
        // fading in) the close box ends the run where it is.
        d.Then([&] {
          if (headless::PresentCount() < leftAt + 3) return false;
          stillPlaying = true;
          headless::PressCloseBox();
          return true;
        });
      });
      EXPECT_EQ(r.code, 0);
      EXPECT_TRUE(r.finished == !closeBox) << "the steps went as far as they could";
      EXPECT_EQ(r.save, std::vector<uint8_t>{}) << "no save was written";
      EXPECT_EQ(headless::KeptWhenPageLeft(), std::vector<uint8_t>{}) << "nor kept by the page";
      EXPECT_EQ(stillPlaying, !closeBox);
    }
  }
}

// A war fought to its end, then the close box in the town: the save holds the
// war and the gold it paid, as if the player had quit.
TEST_F(LeavingTest, TheCloseBoxInTheTownAfterAWarKeepsTheWarsGold) {
  int32_t goldInTown = 0;
  uint32_t warsInTown = 0;
  Played r = Play([&](Director& d, const GameRun&) {
    static uint32_t mark = 0;
    NewGameThroughTheOpening(d);
    d.Then([] {
      if (!TownReady()) return false;
      Tap(KC_ENTER);  // to war
      return true;
    });
    testing_support::IntoTheFight(d, mark);
    // The war is brought to its end by its clock, the player kept alive.
    d.Then([&] {
      if (Battle.phase == PH_FIGHT) {
        if (Battle.warClock < WAR_DRAW_CLOCK - 10) Battle.warClock = WAR_DRAW_CLOCK - 10;
        if (PlayerUnit.hp > 0) PlayerUnit.hp = PlayerUnit.maxHp;
        return false;
      }
      if (Battle.phase == PH_BANNER || Battle.phase == PH_RESULTS) {
        if (FrameCount % 20 == 0) Tap(KC_ENTER);
        return false;
      }
      return TownReady();
    });
    d.Then([&] {
      goldInTown = Player.gold;
      warsInTown = Player.warCount;
      headless::PressCloseBox();
      return true;
    });
  });
  ASSERT_TRUE(r.finished);
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(warsInTown, 1u);
  PlayerRecord saved = RecordOf(r.save);
  EXPECT_EQ(saved.warCount, 1u);
  EXPECT_EQ(saved.gold, goldInTown);
  EXPECT_EQ(saved.savedMark, 1);
}

}  // namespace
