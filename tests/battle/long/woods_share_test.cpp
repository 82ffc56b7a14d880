// The long tier's battle rules: shares that only many draws show. The exact
// rule per draw is pinned by the combat tests; this shows that the game's own
// random source gives it the share the rule means.
#include <gtest/gtest.h>

#include "battle/battle_records.h"
#include "battle/combat.h"
#include "tests/support/field_fixture.h"

using namespace battle_test;

namespace {

TEST(WoodsShare, AboutAQuarterOfArrowsCrossTwoWoodsCells) {
  ClearField(7);
  int archer = AddUnit(UT_KORVEL_ARCHER, 50, 50, 2);
  PlantWoods(50, 49);
  PlantWoods(50, 48);
  Unit& a = UnitTable[archer];
  WarCues cues;
  int through = 0;
  const int shots = 4000;
  for (int i = 0; i < shots; ++i) {
    // Loosed north from the archer's own cell.
    a.arrowDir = 1;
    a.arrowSteps = 0;
    a.arrowX = a.x;
    a.arrowY = a.y;
    FlyArrow(archer, cues);
    FlyArrow(archer, cues);
    if (a.arrowDir) ++through;
  }
  EXPECT_NEAR(through / static_cast<double>(shots), 0.25, 0.03);
}

}  // namespace
