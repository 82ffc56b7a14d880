// BriefingSetup and the count of commanders it makes.
#include "battle/briefing_open.h"

#include "battle/battle_records.h"
#include "engine/input_snapshot.h"
#include "sound/sound.h"

void CountCommanders() {
  BattleState& b = Battle;
  b.generalsKorvel = SquadTable[SQUAD_KORVEL_GENERAL].leader != 0 ? 1 : 0;
  b.generalsEnemd = SquadTable[SQUAD_ENEMD_GENERAL].leader != 0 ? 1 : 0;
  // The player leads a squad of his own and counts as one of Korvel's captains.
  b.captainsKorvel = PlayerUnit.hp > 0 ? 1 : 0;
  b.captainsEnemd = 0;
  for (int row = SQUAD_FIRST_CAPTAIN; row < SQUAD_TABLE_SIZE; ++row) {
    int leader = SquadTable[row].leader;
    if (leader == 0) continue;
    if (UnitTable[leader].flags & UF_KORVEL) {
      b.captainsKorvel += 1;
    } else {
      b.captainsEnemd += 1;
    }
  }
}

void BriefingSetup() {
  ResetInput();
  PlayEffect(SE_OPEN, 0);
  Battle.phase = PH_BRIEFING_OPEN;
  CountCommanders();
  SumKills();
}
