// SettleWarEnd, ComputeRewards and ApplyRewardsToRecord: a war's end in the
// war's record and the player's, with nothing drawn, played or saved.
#include "battle/settlement.h"

#include <algorithm>

#include "battle/battle_records.h"
#include "battle/units.h"
#include "engine/random.h"
#include "player/record.h"

namespace {
// Territory never ends a war at exactly 0 or 100, and a victory's random gain
// stops at 90; above that every victory is worth two.
constexpr int TERRITORY_MAX = 100;
constexpr int VICTORY_GAIN_STOP = 90;
constexpr int VICTORY_GAIN_HIGH = 2;

int TerritoryBonus(int t) {
  if (t < 40) return 0;
  if (t < 50) return 5;
  if (t < 60) return 10;
  if (t < 70) return 15;
  if (t < 80) return 25;
  if (t < 90) return 50;
  if (t < 99) return 60;
  return 80;
}

// The territory change of a war, kept off 0 and 100.
int LimitTerritoryChange(int t, int d) {
  if (t + d < 0) {
    d = -t;
  } else if (t + d > TERRITORY_MAX) {
    d = TERRITORY_MAX - t;
  }
  if (t + d == 0) {
    d += 1;
  } else if (t + d == TERRITORY_MAX) {
    d -= 1;
  }
  return d;
}

// The fallen general's squad row for an outcome, or -1 when there is none to
// look at.
int FallenGeneralRow(int outcome) {
  if (outcome == WAR_GENERAL_DIED) return SQUAD_KORVEL_GENERAL;
  if (outcome == WAR_VICTORY) return SQUAD_ENEMD_GENERAL;
  return -1;
}

void ApplyDeathPenalty() {
  if (Player.warCount > 1) NewGameOffered = 0;
  Player.gold -= Player.gold / 3;
  Player.territory = static_cast<int16_t>(Player.territory / 2);
}
}  // namespace

void ComputeRewards(int outcome) {
  BattleState& b = Battle;
  b.bonusGold = 0;
  b.bonusExp = 0;
  b.bonusTerritory = 0;
  if (outcome == WAR_PLAYER_DIED) return;

  const int32_t score = 100 * b.playerKilledGenerals + 50 * b.mercKilledGenerals + 20 * b.playerKilledCaptains +
                        10 * b.mercKilledCaptains + 2 * b.playerKilledSoldiers + b.mercKilledSoldiers;
  const int32_t kills = 10 * b.playerKills + b.mercenaryKills;
  const int t = Player.territory;
  const int32_t base = TerritoryBonus(t) + (Player.level < 150 ? 2 * Player.level : 300);

  int d = 0;
  b.bonusExp = score / 10 + kills;
  switch (outcome) {
    case WAR_DRAW:
      b.bonusGold = score / 4 + base + 10;
      break;
    case WAR_GENERAL_DIED:
      b.bonusGold = base / 2 + score / 8;
      d = Player.warCount <= 1 ? -8 : GameRandom.Between(0, 1) - 10;
      break;
    case WAR_VICTORY:
      b.bonusGold = base + score + 20;
      if (t >= VICTORY_GAIN_STOP) {
        d = VICTORY_GAIN_HIGH;
      } else {
        d = GameRandom.Between(6, 10);
        if (t + d > VICTORY_GAIN_STOP) d = VICTORY_GAIN_STOP - t;
      }
      break;
    default:
      return;
  }
  b.bonusTerritory = static_cast<int8_t>(LimitTerritoryChange(t, d));
}

void ApplyRewardsToRecord(int outcome) {
  const BattleState& b = Battle;
  Player.gold = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(Player.gold) + b.bonusGold, MAX_GOLD));
  // The save file refuses a record above the highest record it knows, and
  // would throw the whole player away on the next start; the record stops
  // there (every rank is reached long before it).
  if (b.bonusGold > Player.bestBonusGold) Player.bestBonusGold = std::min<int32_t>(b.bonusGold, MAX_BEST_BONUS_GOLD);
  GrowPlayerUnit(GainExperience(b.bonusExp));
  // Killing Enemd's general himself in a victory grows the smaller unit of
  // mercenaries (soldiers on a tie); a general felled by a mercenary does not.
  if (b.playerKilledGenerals >= 1 && outcome == WAR_VICTORY) {
    if (Player.soldiersHired <= Player.archersHired) {
      if (Player.soldiersHired != MAX_HIRED) Player.soldiersHired += 1;
    } else if (Player.archersHired != MAX_HIRED) {
      Player.archersHired += 1;
    }
  }
  Player.territory = static_cast<int16_t>(std::clamp(Player.territory + b.bonusTerritory, 0, TERRITORY_MAX));
  RefreshUnit(&PlayerUnit);
  ResetMercenaries();
  ClearSquadTable();
}

void SettleWarEnd(int outcome) {
  BattleState& b = Battle;
  b.formationShown = -1;
  b.cameraX = b.cameraToX = PlayerUnit.x;
  b.cameraY = b.cameraToY = PlayerUnit.y;
  if (outcome == WAR_PLAYER_DIED) ApplyDeathPenalty();
  b.phase = PH_CAMERA;
  b.outcome = outcome;
  int row = FallenGeneralRow(outcome);
  if (row >= 0 && SquadTable[row].leader != 0) {
    const Unit& general = UnitTable[SquadTable[row].leader];
    b.cameraToX = general.x;
    b.cameraToY = general.y;
  }
  SumKills();
  ComputeRewards(outcome);
}

