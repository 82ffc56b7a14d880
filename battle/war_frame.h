// The fight, frame by frame: the war's step (pause, slow speed, the war
// clock, the player's controls, the squads' decisions, one frame of every
// unit and, last, where the pointer aims), and the fight's task that feeds
// it the frame's input and hands its result to the frame driver.
#pragma once
#include <cstdint>

#include "battle/battle_records.h"
#include "battle/war_step.h"

enum : int32_t {
  RUSH_FRAMES = 30,          // frames of free fighting the rush key gives
  POINTER_DEAD_ZONE = 14,    // pixels round the player's figure with no direction
};

// One frame of the fight on CurrentWar from the frame's input. A war that
// ends in it is settled in the war's record (SettleWarEnd); what follows the
// end, and the sounds and rumbles the frame asks for, are the result's to
// carry out. On a pause or an end the frame's input is forgotten before the
// pointer is aimed, as the briefing and the end screen forget it.
WarStep StepWar(const WarInput& input);
// The task procedure of the fight: TASK_NEXT, or TASK_HOLD when paused (the
// briefing then opened and asked for).
int WarFrame(int32_t counter);
// The frame's input as the game took it: the snapshot, the pad, the touch
// and the slow-speed option.
WarInput ReadWarInput();
// Reads where the pointer aims from the input into WarPointer and
// Battle.pointerDir.
void AimPointer(const WarInput& input);
// The direction code (0 or 8..15) the player asks for this frame. Walking
// toward the pointer takes the finger's move out of the input.
int InputDirection(WarInput& input);
// The screen point the pointer direction is measured from: the centre of the
// player's figure unless the view is pressed against a field edge.
CellPoint PlayerReferencePoint();
// The direction code (0 or 8..15) from the player's figure to the pointer
// at (x, y).
int PointerDirection(int x, int y);
// The direction code of an angle in [0, 2 pi), clockwise from straight up.
int PointerSector(double theta);
