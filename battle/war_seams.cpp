/*
 * Hands a war's outcome to a replaceable handler, or records it directly when none is set.
 */
#include "battle/war_seams.h"

#include "battle/battle_records.h"

int (*EndWarSeam)(int outcome) = nullptr;

int CallEndWar(int outcome) {
  if (EndWarSeam) return EndWarSeam(outcome);
  Battle.outcome = outcome;
  Battle.phase = PH_CAMERA;
  SumKills();
  return 0;
}

