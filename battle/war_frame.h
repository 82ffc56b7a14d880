// The fight's controlling task: pause, slow speed, the war clock, the
// player's controls, the squads' decisions and one frame of every unit.
#pragma once
#include <cstdint>

#include "battle/battle_records.h"

// Flipped every frame while the slow-speed option is in force; the war logic
// runs only on frames where it becomes 1. Kept from war to war.
extern uint8_t SlowToggle;

enum : int32_t {
  RUSH_FRAMES = 30,          // frames of free fighting the rush key gives
  POINTER_DEAD_ZONE = 14,    // pixels round the player's figure with no direction
};

// The task procedure of the fight: TASK_NEXT, TASK_HOLD (paused) or TASK_ABORT.
int WarFrame(int32_t counter);
// The direction code (0 or 8..15) the player asks for this frame.
int InputDirection();
// The screen point the pointer direction is measured from: the centre of the
// player's figure unless the view is pressed against a field edge.
CellPoint PlayerReferencePoint();
// The direction code (0 or 8..15) from the player's figure to the pointer
// at (x, y).
int PointerDirection(int x, int y);
// The direction code of an angle in [0, 2 pi), clockwise from straight up.
int PointerSector(double theta);
