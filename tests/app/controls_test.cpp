// The player's own confirm, end to end on the headless platform with the
// built data.pac: confirm set on the controls page to another key, or to
// another pad button, does on every screen where Enter works what Enter does
// (and Enter, or A, no longer does it); a damaged k_keys.cfg is told at
// start and kept as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "battle/battle_records.h"
#include "engine/key_bindings.h"
#include "engine/tasks.h"
#include "engine/tick.h"
#include "engine/transition.h"
#include "front/buttons.h"
#include "front/popup.h"
#include "front/title.h"
#include "front/town.h"
#include "platform/control_names.h"
#include "platform/controls_dialog.h"
#include "platform/headless/devices_script.h"
#include "platform/headless/headless.h"
#include "platform/headless/options_script.h"
#include "platform/key_codes.h"
#include "player/controls_file.h"
#include "battle/battle_records.h"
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

// A way to confirm: set on the controls page (or not), pressed for ms.
struct Confirm {
  const char* name;
  std::vector<headless::ControlsAct> page;
  std::function<void(uint32_t ms)> press;
  // What confirmed before and must not now (none: -1).
  std::function<void(uint32_t ms)> old;
};

void TapKey(int key, uint32_t ms) { testing_support::Tap(key, ms); }
void PressPad(uint16_t buttons, uint32_t ms) {
  headless::SetController(plat::ControllerReading{buttons});
  headless::At(headless::Clock() + ms, [] { headless::SetController(plat::ControllerReading{}); });
}

std::vector<Confirm> Ways() {
  return {
      {"Enter, as the game was made", {}, [](uint32_t ms) { TapKey(KC_ENTER, ms); }, nullptr},
      {"Z, set on the controls page",
       {headless::PageChoose(ACTION_CONFIRM, plat::CELL_KEY_1), headless::PageKey('Z')},
       [](uint32_t ms) { TapKey('Z', ms); },
       [](uint32_t ms) { TapKey(KC_ENTER, ms); }},
      {"the left shoulder, set on the controls page",
       {headless::PageChoose(ACTION_CONFIRM, plat::CELL_PAD), headless::PagePad(plat::PADCTL_LEFT_SHOULDER)},
       [](uint32_t ms) { PressPad(plat::PADBTN_LEFT_SHOULDER, ms); },
       [](uint32_t ms) { PressPad(plat::PADBTN_A, ms); }},
  };
}

bool Fighting() { return LiveTask(TASK_ID_CONTROL) != nullptr && Battle.phase == PH_FIGHT; }

class ControlsTest : public ::testing::Test {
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

// The screens where Enter works, in the order a new game meets them: each is
// waited for, confirmed, and seen to give way as Enter makes it.
TEST_F(ControlsTest, TheConfirmThePlayerSetWorksOnEveryScreenWhereEnterDoes) {
  const std::vector<std::string> screens = {
      "the title's fade", "the title",   "the opening",  "the town's name box", "the shop's box",
      "the town",         "the briefing", "the banner",  "the results",
  };
  for (const Confirm& way : Ways()) {
    SCOPED_TRACE(way.name);
    testing_support::ResetGameState();
    GameRun run(true);
    headless::ResetOptionsDialog();
    headless::SetTimeLimit(900000);
    headless::PlugController();
    if (!way.page.empty()) headless::ScriptControlsPage(way.page, true);
    headless::ScriptOptionsDialog(1, 0);

    std::vector<std::string> confirmed;
    uint32_t mark = 0;
    int16_t countdown = -1;
    Director d;
    // A step that waits for its screen, confirms there, and one that sees the
    // screen give way.
    auto confirmOn = [&](const char* screen, std::function<bool()> ready, std::function<bool()> left,
                         uint32_t ms = 70) {
      d.Then([=, &mark] {
        if (!ready()) return false;
        mark = FrameCount;
        way.press(ms);
        return true;
      });
      d.Then([=, &confirmed] {
        if (!left()) return false;
        confirmed.push_back(screen);
        return true;
      });
    };
    // A short press inside the fade, after its first steps: it ends early.
    confirmOn(
        "the title's fade",
        [] { return Transition.kind == TRANS_BAND_FADE_IN && Transition.step == 3 && !TitleShown(); },
        [] { return TitleShown() && Transition.step < TransitionSteps(TRANS_BAND_FADE_IN); }, 20);
    if (way.old) {
      // What confirmed before is pressed first, and the title stays.
      d.Then([&] {
        if (!TitleShown()) return false;
        mark = FrameCount;
        way.old(70);
        return true;
      });
      d.Then([&] {
        if (FrameCount < mark + 20) return false;
        EXPECT_TRUE(TitleShown()) << "the old confirm still works";
        return true;
      });
    }
    confirmOn(
        "the title", [] { return TitleShown(); },
        [] { return LiveTask(TASK_ID_SCREEN) == Opening; });
    confirmOn(
        "the opening", [] { return LiveTask(TASK_ID_SCREEN) == Opening && OpeningState == OPENING_WAIT; },
        [] { return LiveTask(TASK_ID_SCREEN) != Opening; });
    // The boxes close by themselves when their time is up: confirmed, they
    // close with time left.
    auto boxLeft = [&] {
      if (ActivePopup.state == POPUP_OPEN) {
        countdown = ActivePopup.countdown;
        return false;
      }
      return countdown > 0;
    };
    confirmOn(
        "the town's name box",
        [&] {
          countdown = -1;
          return ActivePopup.state == POPUP_OPEN && std::strcmp(ActivePopup.text, TownNames[TownLevel]) == 0;
        },
        boxLeft);
    d.Then([&] {
      if (!TownReady()) return false;
      const MenuButton* offer = GameButtons.Find(1);
      if (offer) testing_support::ClickAt(offer->x + 4, offer->y + 4);
      return true;
    });
    confirmOn(
        "the shop's box",
        [&] {
          countdown = -1;
          return ActivePopup.state == POPUP_OPEN;
        },
        boxLeft);
    confirmOn(
        "the town", [&] { return TownReady() && FrameCount >= mark + 10; },
        [] { return TownPhase == TOWN_LEAVING; });
    confirmOn("the briefing", [] { return Briefed(); }, [] { return Fighting(); });
    // The war is steered to a draw: the clock near its end, and everyone who
    // could end it sooner kept alive.
    d.Then([] {
      Battle.warClock = WAR_DRAW_CLOCK - 10;
      return true;
    });
    d.Then([] {
      for (int row : {SQUAD_KORVEL_GENERAL, SQUAD_ENEMD_GENERAL}) {
        int leader = SquadTable[row].leader;
        if (leader) UnitTable[leader].hp = UnitTable[leader].maxHp;
      }
      if (PlayerUnit.hp > 0) PlayerUnit.hp = PlayerUnit.maxHp;
      return Battle.phase == PH_BANNER;
    });
    d.Then([&] {
      mark = FrameCount;
      return true;
    });
    confirmOn(
        "the banner", [&] { return Battle.phase == PH_BANNER && FrameCount >= mark + 25; },
        [] { return Battle.phase == PH_RESULTS; });
    d.Then([&] {
      if (Battle.phase != PH_RESULTS) return false;
      mark = FrameCount;
      return true;
    });
    confirmOn(
        "the results", [&] { return FrameCount >= mark + 45; }, [] { return TownReady(); });
    d.Then([] {
      testing_support::Tap(KC_ESCAPE);  // the town saves and quits
      return true;
    });
    d.Install();
    EXPECT_EQ(run.Run(), 0);
    headless::OnPresent(nullptr);
    EXPECT_TRUE(d.Finished());
    EXPECT_EQ(confirmed, screens);
    EXPECT_TRUE(headless::Boxes().empty());
  }
}

TEST_F(ControlsTest, ADamagedControlsFileIsToldAtStartAndKeptAsItWas) {
  GameRun run(true);
  headless::ResetOptionsDialog();
  headless::SetTimeLimit(300000);
  const std::string text = "confirm = Z\nrush = Spcae\n";
  testing_support::WriteGameFile(run.PathOf(CONTROLS_FILE_NAME), {text.begin(), text.end()});
  headless::ScriptOptionsDialog(1, 0);
  Director d;
  d.Then([] {
    if (!TitleShown()) return false;
    testing_support::Tap('Z');  // the file's confirm works: a new game
    return true;
  });
  d.Then([] {
    if (LiveTask(TASK_ID_SCREEN) != Opening) return false;
    headless::PressCloseBox();
    return true;
  });
  d.Install();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(d.Finished());
  ASSERT_EQ(headless::Boxes().size(), 1u);
  EXPECT_NE(headless::Boxes()[0].text.find("2 行目: rush = Spcae"), std::string::npos) << headless::Boxes()[0].text;
  // Told before the options dialog asked anything.
  EXPECT_EQ(headless::LastOptionsDialog().shown, 1);
  std::vector<uint8_t> kept = testing_support::ReadGameFile(run.PathOf(CONTROLS_FILE_NAME));
  EXPECT_EQ(std::string(kept.begin(), kept.end()), text);
}

}  // namespace
