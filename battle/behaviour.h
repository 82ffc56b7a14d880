// The computer's side of the war: every squad leader's order each frame and
// each idle soldier's own step, blow or shot.
#pragma once

// What a unit sees in a box around itself.
struct ScanResult {
  int friends = 0;  // units of its own side, itself included
  int enemies = 0;
  int nearest = 0;  // the nearest enemy's unit index, 0 when none
};

// How CommandSquad lets its members think.
enum : int {
  THINK_ALONE = 0,     // each by its own habit
  THINK_FIGHT = 1,     // go for the enemy
  THINK_FORM_UP = 2,   // walk to its place in the formation
};

// Every squad's decision for this frame of war logic, in row order.
void RunSquadAI();
void SquadAI(int row);
void CommandSquad(int row, int mode);
// Forms the squad up around (x, y) and starts everyone walking there; the
// player's squad always forms on the player.
void OrderSquad(int row, int x, int y);
void UnitThink(int index, int mode);
void VariantBehaviour(int unit);
// Attacks a neighbouring enemy, else maybe shoots, else (seek) maybe heads
// for the nearest enemy around.
void Engage(int unit, bool seek);
// One step toward the cell (tx, ty), with small detours round what blocks it.
void Approach(int unit, int tx, int ty);
// Row of the nearest squad led from the other side (otherSide) or from the
// unit's own side, never the unit's own squad; -1 when there is none.
int NearestSquad(int unit, bool otherSide);
// Friends, enemies and the nearest enemy in the w x h box around the unit,
// clipped to the field.
ScanResult ScanBox(int unit, int w, int h);
// While on, ScanBox reads an index of who stands where, built when it was
// turned on, instead of the grid: the answers are the same so long as no unit
// changes cells meanwhile. RunSquadAI keeps it on while the squads decide.
void UseScanIndex(bool on);
// The index counts its cells with the processor's bit-count instruction where
// the processor has one (the default) or with portable code; both give the
// same counts. Returns whether the processor's is now in use.
bool UseProcessorBitCount(bool on);
// Clips the span start .. start + length - 1 to lo .. end - 1, never leaving
// it empty when it starts inside or past the end.
void ClampSpan(int* start, int* length, int lo, int end);
