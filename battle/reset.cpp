// Forgetting the last war between two runs of the game in one process.
#include "battle/reset.h"

#include "battle/battle_records.h"
#include "battle/battle_view.h"
#include "battle/war_step.h"

void ResetBattleState() {
  CurrentWar = War{};
  FieldClip = Surface{};
  ForgetWarStep();
}
