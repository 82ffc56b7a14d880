// The largest war the rules make, made the same way for every benchmark that
// measures a war frame: a later war at high territory and level, 24 squads
// of up to 29 units, made from its record and a seed and stepped with the
// idle player's input.
#pragma once
#include <cstdint>

#include "battle/battle_records.h"
#include "battle/war_frame.h"
#include "battle/war_setup.h"
#include "player/record.h"

inline PlayerRecord FullWarRecord() {
  NewGame();
  PlayerRecord record = Player;
  record.territory = 96;
  record.level = 20;
  record.warCount = 9;
  record.soldiersHired = 14;
  record.archersHired = 14;
  return record;
}

inline void SetUpFullWar(uint32_t seed) { MakeWar(FullWarRecord(), seed); }

// The idle player: the pointer on his own figure, no key, aimed before the
// frame as the simulator's player aims.
inline WarInput IdleInput() {
  CellPoint r = PlayerReferencePoint();
  WarInput input;
  input.x = r.x;
  input.y = r.y;
  AimPointer(input);
  return input;
}
