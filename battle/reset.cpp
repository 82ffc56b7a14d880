// Forgetting the last war between two runs of the game in one process.
#include "battle/reset.h"

#include <cstring>

#include "battle/battle_records.h"
#include "battle/battle_view.h"
#include "battle/war_frame.h"
#include "battle/war_setup.h"

void ResetBattleState() {
  Battle = BattleState{};
  std::memset(BattleGrid, 0, sizeof BattleGrid);
  std::memset(ZoneMap, 0, sizeof ZoneMap);
  WarLayout = LAYOUT_NORTH_SOUTH;
  SlowToggle = 0;
  WarPointer = PointerAim{};
  FieldClip = Surface{};
}
