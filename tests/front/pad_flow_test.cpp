// End to end with a game pad alone, on the headless machine with the built
// data.pac: the pad confirms on the title, walks the shop cursor over the
// offer rows, buys, closes the popup, restocks and leaves for the war.
#include <cstdio>
#include <functional>
#include <vector>

#include "services/edition.h"
#include "engine/tasks.h"
#include "front/popup.h"
#include "front/shop.h"
#include "front/title.h"
#include "front/town.h"
#include "input/pad.h"
#include "platform/headless/devices_script.h"
#include "platform/headless/headless.h"
#include "player/record.h"
#include "tests/front/front_fixture.h"
#include "tests/support/player_files.h"
#include "tests/support/game_run.h"

namespace {
using testing_support::GameRun;

class Steps {
 public:
  using Step = std::function<bool()>;
  // A step acts once the pad is seen let go, so each press is a new one.
  void Then(Step step) {
    steps.push_back([step = std::move(step)] { return PadBits() == 0 && step(); });
  }
  void Install() {
    headless::OnPresent([this] {
      while (next < steps.size() && steps[next]()) ++next;
    });
  }
  size_t Done() const { return next; }
  size_t Count() const { return steps.size(); }

 private:
  std::vector<Step> steps;
  size_t next = 0;
};

// A controller button pressed for a little more than one frame.
void Press(uint16_t buttons) {
  headless::SetController(plat::ControllerReading{buttons});
  headless::At(headless::Clock() + 70, [] { headless::SetController(plat::ControllerReading{}); });
}

bool TownReady() { return LiveTask(TASK_ID_CONTROL) == TownControl && TownPhase == TOWN_SHOWN; }

int Departures = 0;

TEST(PadFlowTest, ThePadAloneBuysRestocksAndLeavesForWar) {
  if (!testing_support::BuiltArchiveExists()) GTEST_SKIP() << "this build made no data.pac";
  SelectEdition(STANDARD_EDITION);
  ResetPlayerState();
  GameRun run(true);
  NewGame();
  Player.gold = 50000;
  Player.level = 3;
  Player.territory = 80;  // restocking needs this much land
  Player.savedMark = 1;
  ASSERT_EQ(WriteSave(run.PathOf(SAVE_FILE_NAME), Player), 0);
  ResetPlayerState();
  headless::SetTimeLimit(300000);
  headless::PlugController();
  Departures = 0;

  Steps s;
  EquipmentEntry bought{};
  int32_t goldAfter = 0;
  s.Then([] {
    if (LiveTask(TASK_ID_CONTROL) != TitleControl) return false;
    Press(plat::PADBTN_A);  // confirm: continue the saved game
    return true;
  });
  s.Then([] {
    if (!TownReady()) return false;
    EXPECT_EQ(ShopCursor, -1);
    Press(plat::PADBTN_DPAD_DOWN);  // -1 → the command window
    return true;
  });
  s.Then([] {
    if (ShopCursor != 0) return false;
    Press(plat::PADBTN_DPAD_DOWN);  // → the first offer row
    return true;
  });
  s.Then([&] {
    if (ShopCursor != 1) return false;
    bought = ShopOffers[0];
    goldAfter = Player.gold + Player.sword.price - bought.price;
    Press(plat::PADBTN_A);
    return true;
  });
  s.Then([] {
    if (ActivePopup.state != POPUP_OPEN) return false;
    Press(plat::PADBTN_A);  // button 3 closes the popup as Enter does
    return true;
  });
  s.Then([&] {
    if (!(TownReady() && OfferEmpty(0) && ActivePopup.state != POPUP_OPEN)) return false;
    EXPECT_EQ(Player.gold, goldAfter);
    EXPECT_STREQ(Player.sword.name, bought.name);
    Press(plat::PADBTN_Y);  // button 2: restock
    return true;
  });
  s.Then([] {
    if (OfferEmpty(0)) return false;
    Press(plat::PADBTN_START);  // button 10: to war
    return true;
  });
  s.Then([] {
    if (!testing_support::EndAtTheDeparture()) return false;  // the war itself is not this test's
    ++Departures;
    return true;
  });
  s.Install();
  EXPECT_EQ(run.Run(), 0);
  headless::OnPresent(nullptr);
  EXPECT_EQ(s.Done(), s.Count());
  EXPECT_EQ(Departures, 1);
  EXPECT_EQ(TownPhase, TOWN_LEAVING);
}

}  // namespace
