// The rules the war's records must keep after every frame of war logic.
// Used by the tests and by korvel-sim's soak runs: a rule that slips shows up
// here at the frame it first breaks, not hundreds of frames later as an odd
// picture.
#pragma once
#include <cstdint>
#include <string>

#include "battle/battle_records.h"

// What the check remembers from one frame to the next.
struct InvariantWatch {
  uint16_t lastUnitCount = 0;
};

// Empty when every rule of the war holds; otherwise a one-line description of the first
// broken one:
// - every unit a cell names stands in that cell by its own x, y, inside the interior;
// - no unit is named by two cells;
// - liveKorvel and liveEnemd equal the units of each side on the grid;
// - squad rows name only units of their own side that are still on the grid,
//   in the rank of their type, each once;
// - unitCount never decreases (against `watch`, which is then updated);
// - no hp exceeds its maxHp;
// - CELL_RESERVED lies only on cells that a moving unit is heading for.
std::string CheckWarInvariants(const War& war, InvariantWatch& watch);
