// End to end with the built data.pac: a click pressed and let go at one
// instant between two frames (a touchpad's tap-to-click is that short), and in
// the touch edition a tap as short, counts once on every screen that takes a
// click or a tap: the title, the opening, the shop, its popups, the way to
// war, the briefing, the war, the banner and the results.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/battle_records.h"
#include "battle/briefing.h"
#include "battle/war_frame.h"
#include "engine/tasks.h"
#include "engine/tick.h"
#include "front/buttons.h"
#include "front/popup.h"
#include "front/shop.h"
#include "front/title.h"
#include "front/town.h"
#include "platform/headless/devices_script.h"
#include "platform/headless/headless.h"
#include "platform/headless/options_script.h"
#include "player/record.h"
#include "services/edition.h"
#include "tests/support/e2e.h"
#include "tests/support/game_run.h"

namespace {
using testing_support::Briefed;
using testing_support::Director;
using testing_support::GameRun;
using testing_support::LiveTask;
using testing_support::TitleShown;
using testing_support::TownReady;

// Where a click goes, as the screen stands when it is ready for it.
using Place = std::function<void(int* x, int* y)>;

Place At(int x, int y) {
  return [x, y](int* px, int* py) {
    *px = x;
    *py = y;
  };
}

Place OnButton(uint16_t id) {
  return [id](int* x, int* y) {
    const MenuButton* b = GameButtons.Find(id);
    *x = b ? b->x + 6 : -1;
    *y = b ? b->y + 6 : -1;
  };
}

// Some cells east of the soldier, where no one stands at the start of a war.
Place EastOfThePlayer() {
  return [](int* x, int* y) {
    const CellPoint r = PlayerReferencePoint();
    *x = r.x + 150;
    *y = r.y;
  };
}

struct Row {
  const char* screen;
  std::function<bool()> ready;  // the screen waits for the click
  uint32_t settle;              // frames it has waited before the click comes
  bool right;                   // a right click (the touch edition taps instead)
  Place place;
  std::function<bool()> taken;  // the screen went on, once
};

bool Fighting() { return LiveTask(TASK_ID_CONTROL) == WarFrame && Battle.phase == PH_FIGHT; }
bool PopupOpen() { return ActivePopup.state == POPUP_OPEN; }
bool TownWaits() { return TownReady() && ActivePopup.state == POPUP_IDLE; }
bool WarEnded() { return Battle.phase == PH_BANNER; }

// The soldier's column and the popups opened so far, as they were at the click.
int startX = 0;
int popupsOpened = 0;
int popupsAtClick = 0;
bool OnePopupMore() { return PopupOpen() && popupsOpened == popupsAtClick + 1; }

// The screens in the order a player meets them in his first game.
std::vector<Row> Screens() {
  return {
      {"title: New Game", [] { return TitleShown(); }, 3, false, OnButton(TITLE_NEW_GAME),
       [] { return LiveTask(TASK_ID_SCREEN) == Opening; }},
      {"the opening", [] { return LiveTask(TASK_ID_SCREEN) == Opening && OpeningState == OPENING_WAIT; }, 3, false,
       At(320, 240), [] { return OpeningState != OPENING_WAIT; }},
      {"the shop: an offer", TownWaits, 3, false, OnButton(1), OnePopupMore},
      {"a popup, left", PopupOpen, 3, false, At(320, 240), TownWaits},
      {"the shop: another offer", TownWaits, 3, false, OnButton(2), OnePopupMore},
      {"a popup, right", PopupOpen, 3, true, At(320, 240), TownWaits},
      {"the town: to war", TownWaits, 3, false, OnButton(BUTTON_TO_WAR), [] { return Briefed(); }},
      {"the briefing", [] { return Briefed(); }, 3, false, At(320, 240), Fighting},
      {"the war: a walk", [] { return Fighting() && IsIdle(PlayerUnit); }, 5, false, EastOfThePlayer(),
       [] { return IsMoving(PlayerUnit) || PlayerUnit.x != startX; }},
      {"the banner", WarEnded, 25, false, At(320, 240), [] { return Battle.phase == PH_RESULTS; }},
      {"the results", [] { return Battle.phase == PH_RESULTS; }, 45, false, At(320, 240),
       [] { return Battle.phase != PH_RESULTS; }},
  };
}

// Clicks (or taps) as soon as each screen is ready, pressed and let go at the
// same instant some milliseconds after a frame; the names of the screens that
// did not go on within two seconds of frames.
std::vector<std::string> ClickThrough(const Edition& edition) {
  SelectEdition(edition);
  ResetPlayerState();
  GameRun run(true);
  headless::ResetOptionsDialog();
  headless::SetTouchScreen(edition.touch);
  headless::SetTimeLimit(900000);
  const std::vector<Row> rows = Screens();
  std::vector<std::string> missed;
  size_t next = 0;
  bool clicked = false;
  uint32_t readySince = 0, clickedAt = 0;
  int lastPopupState = POPUP_IDLE;
  popupsOpened = 0;
  Director d;
  d.Then([&] {
    if (ActivePopup.state == POPUP_OPENING && lastPopupState != POPUP_OPENING) ++popupsOpened;
    lastPopupState = ActivePopup.state;
    // The war is brought to its end by the clock once the walk was taken.
    if (next > 8 && Battle.phase == PH_FIGHT) {
      if (Battle.warClock < WAR_DRAW_CLOCK - 10) Battle.warClock = WAR_DRAW_CLOCK - 10;
      for (int row : {SQUAD_KORVEL_GENERAL, SQUAD_ENEMD_GENERAL})
        if (SquadTable[row].leader) UnitTable[SquadTable[row].leader].hp = UnitTable[SquadTable[row].leader].maxHp;
      if (PlayerUnit.hp > 0) PlayerUnit.hp = PlayerUnit.maxHp;
    }
    if (next == rows.size()) {
      headless::PressCloseBox();
      return true;
    }
    const Row& row = rows[next];
    if (!clicked) {
      if (!row.ready()) {
        readySince = 0;
        return false;
      }
      if (readySince == 0) readySince = FrameCount;
      if (FrameCount < readySince + row.settle) return false;
      int x = 0, y = 0;
      row.place(&x, &y);
      startX = PlayerUnit.x;
      popupsAtClick = popupsOpened;
      const bool right = row.right;
      headless::At(headless::Clock() + 17, [x, y, right, touch = edition.touch] {
        if (touch) {
          headless::FingerDown(1, x, y);
          headless::FingerUp(1, x, y);
        } else {
          headless::MoveMouse(x, y);
          headless::ButtonDown(right);
          headless::ButtonUp(right);
        }
      });
      clicked = true;
      clickedAt = FrameCount;
      return false;
    }
    if (row.taken()) {
      ++next;
      clicked = false;
      readySince = 0;
    } else if (FrameCount > clickedAt + 40) {
      missed.push_back(row.screen);
      next = rows.size();
    }
    return false;
  });
  d.Install();
  EXPECT_EQ(run.Run(), 0);
  headless::OnPresent(nullptr);
  headless::SetTouchScreen(false);
  SelectEdition(STANDARD_EDITION);
  EXPECT_TRUE(d.Finished());
  return missed;
}

class ShortClickTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::BuiltArchiveExists()) GTEST_SKIP() << "this build made no data.pac";
  }
};

TEST_F(ShortClickTest, AClickOfNoLengthCountsOnceOnEveryScreen) {
  EXPECT_EQ(ClickThrough(STANDARD_EDITION), std::vector<std::string>{});
}

TEST_F(ShortClickTest, ATapOfNoLengthCountsOnceOnEveryScreenOfTheTouchEdition) {
  EXPECT_EQ(ClickThrough(TOUCH_EDITION), std::vector<std::string>{});
}

}  // namespace
