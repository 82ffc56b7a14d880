// The largest war the rules make, set up the same way for every benchmark that
// measures a war frame: a later war at high territory and level, 24 squads of
// up to 29 units, ended by a seam that only notes the end.
#pragma once
#include <cstdint>

#include "battle/battle_records.h"
#include "battle/war_seams.h"
#include "battle/war_setup.h"
#include "engine/input_snapshot.h"
#include "engine/random.h"
#include "player/options.h"
#include "player/record.h"

inline bool FullWarEnded = false;

inline int NoteFullWarEnd(int outcome) {
  FullWarEnded = true;
  Battle.outcome = outcome;
  Battle.phase = PH_CAMERA;
  return 0;
}

inline void SetUpFullWar(uint32_t seed) {
  NewGame();
  Player.territory = 96;
  Player.level = 20;
  Player.warCount = 9;
  Player.soldiersHired = 14;
  Player.archersHired = 14;
  ContinueCopy = Player;
  ResumeContinue();
  EndWarSeam = NoteFullWarEnd;
  OptionFlags = OPT_DEFAULT;
  Input = InputState{};
  GameRandom.SeedWith(seed);
  StartWar();
  Battle.phase = PH_FIGHT;
  FullWarEnded = false;
}
