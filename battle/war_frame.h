// The fight's controlling task: pause, slow speed, the war clock, the
// player's controls, the squads' decisions, one frame of every unit and,
// last, where the pointer aims.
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

// Where the pointer aims, as the war read it at the end of its last frame:
// the point it is drawn at (the finger's, while a finger moves) and whether
// it walks the player (a held left button or a moving finger). Its direction
// from the player's figure is Battle.pointerDir, which steers the next frame.
struct PointerAim {
  int x = 0, y = 0;
  bool walking = false;
};
extern PointerAim WarPointer;

// The task procedure of the fight: TASK_NEXT, TASK_HOLD (paused) or TASK_ABORT.
// Every frame ends by aiming the pointer.
int WarFrame(int32_t counter);
// Reads the pointer from this frame's input into WarPointer and
// Battle.pointerDir.
void AimPointer();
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
