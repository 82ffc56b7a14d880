// The invariant checker finds each kind of broken record, and says which.
#include <gtest/gtest.h>

#include <functional>

#include "battle/battle_records.h"
#include "battle/invariants.h"
#include "tests/support/field_fixture.h"

using namespace battle_test;

namespace {

// One way to damage a sound field: `name` labels the case in failure output, `apply` gets the
// indices of the captain (a), the soldier (b) and the first enemy (e), and `says` is a piece of
// text the checker's message must contain.
struct Breakage {
  const char* name;
  std::function<void(int a, int b, int e)> apply;
  const char* says;
};

// Each case rebuilds the same four-unit field, shows it passes, applies one breakage and looks
// only for the expected phrase in the report, so one broken rule is tested at a time.
TEST(Invariants, HoldOnASoundFieldAndCatchEachBreakage) {
  const Breakage cases[] = {
      {"unit stands elsewhere", [](int a, int, int) { UnitTable[a].x = 33; }, "which stands at"},
      {"named by two cells", [](int a, int, int) { CellAt(40, 40).unit = static_cast<uint16_t>(a); }, "stands at"},
      {"cell in the outer ring",
       [](int a, int, int) {
         // The captain's own cell is emptied first and its x moved to 1, so the grid, the unit's
         // position and its single cell all agree and only the outer-ring rule is broken, not the
         // one-cell-per-unit rule.
         CellAt(20, 20).unit = 0;
         CellAt(1, 20).unit = static_cast<uint16_t>(a);
         UnitTable[a].x = 1;
       },
       "outside the interior"},
      {"cell names an unmade unit", [](int, int, int) { CellAt(50, 50).unit = 300; }, "beyond unitCount"},
      {"live count off", [](int, int, int) { ++Battle.liveKorvel; }, "liveKorvel"},
      {"enemy count off", [](int, int, int) { --Battle.liveEnemd; }, "liveEnemd"},
      {"listed off the grid", [](int, int b, int) { CellAt(UnitTable[b].x, UnitTable[b].y).unit = 0; --Battle.liveKorvel; },
       "not on the grid"},
      {"listed in another side's row", [](int, int, int e) { SquadTable[3].rank1[5] = static_cast<uint16_t>(e); },
       "squad field"},
      {"listed twice",
       [](int, int b, int) { SquadTable[3].rank1[6] = static_cast<uint16_t>(b); },
       "twice"},
      {"wrong rank", [](int, int b, int) { SquadTable[3].rank2[0] = static_cast<uint16_t>(b); }, "wrong place"},
      {"unit count went down", [](int, int, int) { --Battle.unitCount; }, "unitCount went down"},
      {"too many hit points", [](int, int, int e) { UnitTable[e].hp = static_cast<uint8_t>(UnitTable[e].maxHp + 1); },
       "hit points"},
      {"stray reservation", [](int, int, int) { CellAt(70, 70).cellFlags |= CELL_RESERVED; }, "reserved"},
  };
  for (const Breakage& c : cases) {
    // SCOPED_TRACE adds the case name to every failure raised inside this iteration.
    SCOPED_TRACE(c.name);
    ClearField();
    int a = AddUnit(UT_KORVEL_CAPTAIN, 20, 20, 3);
    int b = AddUnit(UT_KORVEL_SOLDIER, 21, 20, 3);
    int e = AddUnit(UT_ENEMD_SOLDIER, 30, 30, 4);
    AddUnit(UT_ENEMD_SOLDIER, 31, 30, 4);
    // A move under way holds its reservation rightly.
    SetAction(b, ACTION_MOVE + 2, 1);
    // The reserved cell lies east of b at 21,20, the cell its move index 2 heads for, so the
    // checker must accept this reservation as belonging to a move under way.
    CellAt(22, 20).cellFlags |= CELL_RESERVED;
    InvariantWatch watch;
    // Two clean checks before the breakage: the second runs with the watch already holding state
    // from the first, so the breakage is judged by a watch that has seen the field before, which a
    // rule such as the one on unitCount going down needs.
    ASSERT_EQ(CheckWarInvariants(CurrentWar, watch), "");
    ASSERT_EQ(CheckWarInvariants(CurrentWar, watch), "");
    c.apply(a, b, e);
    std::string said = CheckWarInvariants(CurrentWar, watch);
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
  }
}

// A unit at 0 hit points still on its cell and in its squad passes, and removing it also passes,
// so the checker allows the gap between dying and removal.
TEST(Invariants, ADyingUnitStaysListedUntilRemoved) {
  ClearField();
  AddUnit(UT_ENEMD_CAPTAIN, 20, 20, 3);
  int s = AddUnit(UT_ENEMD_SOLDIER, 20, 21, 3);
  UnitTable[s].hp = 0;
  InvariantWatch watch;
  EXPECT_EQ(CheckWarInvariants(CurrentWar, watch), "");
  RemoveUnit(s);
  EXPECT_EQ(CheckWarInvariants(CurrentWar, watch), "");
}

// The rules are read from the war handed in: a copy taken before a breakage
// still holds them, and a broken copy is caught while the war itself is sound.
TEST(Invariants, AreCheckedOnTheWarHandedIn) {
  ClearField();
  int a = AddUnit(UT_KORVEL_CAPTAIN, 20, 20, 3);
  AddUnit(UT_ENEMD_SOLDIER, 30, 30, 4);
  // Static storage keeps the War record out of the test's stack frame; it is refilled from
  // CurrentWar before each use.
  static War copy;
  copy = CurrentWar;
  copy.units[a].x = 33;
  InvariantWatch watch, other;
  EXPECT_EQ(CheckWarInvariants(CurrentWar, watch), "");
  EXPECT_NE(CheckWarInvariants(copy, other).find("which stands at"), std::string::npos);
  copy = CurrentWar;
  // The reservation is added to the live war after the second copy is taken, so the copy stays
  // sound while the live war breaks.
  CellAt(70, 70).cellFlags |= CELL_RESERVED;
  InvariantWatch third;
  EXPECT_EQ(CheckWarInvariants(copy, third), "");
  // The same watch as the first check is reused for the live war, whose breakage is the stray
  // reservation.
  EXPECT_NE(CheckWarInvariants(CurrentWar, watch).find("reserved"), std::string::npos);
}

}  // namespace
