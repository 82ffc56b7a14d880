// Small hand-built battlefields for the war tests: a blank field in the
// middle of a fight, and a few calls to stand soldiers on it and group them
// into squads, so a test shows exactly the cells it is about.
#pragma once
#include <cstdint>

#include "battle/battle_records.h"

namespace battle_test {

// A blank war: a fresh player record and soldier (NewGame, NewPlayerUnit),
// the whole war record forgotten (the slow-speed toggle and the pointer's aim
// too), the derived formations built, no terrain, no units on the grid, phase
// PH_FIGHT, unitCount 2, every squad row unused, the random source seeded
// with `seed`.
void ClearField(uint32_t seed = 1);

// Makes a unit of `type` from its template (the player for UT_PLAYER, entry
// 1), places it at (x, y) and lists it in squad `row` (leader for types
// 0, 1, 2, 5, 6; rank1 for 3 and 7; rank2 for 4 and 8), opening the row with
// formation 0 if it is unused. Returns its index.
int AddUnit(int type, int x, int y, int row);

// The same, adding UF_MERCENARY and the mercenary picture (row 0).
int AddMercenary(int type, int x, int y);

// Sets every field of the unit that says what it is doing.
void SetAction(int index, int action, int step, int actionAge = 0);

// Marks a cell as woods.
void PlantWoods(int x, int y);

}  // namespace battle_test
