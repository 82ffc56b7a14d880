/*
 * Builds battlefields for tests directly in the game's globals, without going through war setup.
 * ClearField must come first: AddUnit takes new indices from Battle.unitCount, which it sets to 2.
 * AddUnit and AddMercenary make a unit, put it on the grid and record it in a squad row; SetAction
 * and PlantWoods set single fields. ClearField seeds the random source again after building, so
 * the test's draws start from seed however many the setup used.
 */
#include "tests/support/field_fixture.h"

#include <cstring>

#include "battle/units.h"
#include "battle/war_setup.h"
#include "engine/random.h"
#include "player/record.h"

namespace battle_test {

void ClearField(uint32_t seed) {
  GameRandom.SeedWith(seed);
  NewGame();
  CurrentWar = War{};
  NewPlayerUnit();
  BuildFormations();
  Battle.unitCount = 2;
  Battle.formationShown = -1;
  Battle.phase = PH_FIGHT;
  GameRandom.SeedWith(seed);
}

namespace {
// Opens an unused row with formation 0 and grows squadCount to cover it. When RankOf gives null
// the unit becomes leader; otherwise it takes the first zero place. If every place is taken, only
// the unit's squad field is set.
void List(int row, int index) {
  Squad& squad = SquadTable[row];
  if (squad.formation == FORMATION_UNUSED) {
    squad.formation = 0;
    if (Battle.squadCount <= row) Battle.squadCount = static_cast<uint8_t>(row + 1);
  }
  Unit& u = UnitTable[index];
  u.squad = static_cast<uint8_t>(row);
  uint16_t* places = RankOf(squad, u);
  if (!places) {
    squad.leader = static_cast<uint16_t>(index);
    return;
  }
  for (int i = 0; i < SQUAD_RANK_PLACES; ++i) {
    if (places[i] == 0) {
      places[i] = static_cast<uint16_t>(index);
      return;
    }
  }
}
}  // namespace

int AddUnit(int type, int x, int y, int row) {
  int index;
  // The player always lands at index 1, built into PlayerUnit. Other units take the next count, so
  // after ClearField the first one gets 2.
  if (type == UT_PLAYER) {
    index = 1;
    MakeUnit(UT_PLAYER, &PlayerUnit);
  } else {
    index = Battle.unitCount++;
    MakeUnit(type, &UnitTable[index]);
  }
  PlaceUnit(x, y, index);
  List(row, index);
  return index;
}

int AddMercenary(int type, int x, int y) {
  int index = AddUnit(type, x, y, SQUAD_PLAYER);
  Unit& u = UnitTable[index];
  u.flags |= UF_MERCENARY;
  // Picture 1 for UT_KORVEL_SOLDIER, 2 for every other type.
  u.picture = type == UT_KORVEL_SOLDIER ? 1 : 2;
  return index;
}

void SetAction(int index, int action, int step, int actionAge) {
  Unit& u = UnitTable[index];
  u.action = static_cast<int8_t>(action);
  u.step = static_cast<uint8_t>(step);
  u.actionAge = static_cast<uint8_t>(actionAge);
}

void PlantWoods(int x, int y) { CellAt(x, y).cellFlags |= CELL_WOODS; }

}  // namespace battle_test
