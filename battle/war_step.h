// What one frame of the war takes and gives: the frame's input as the war
// reads it, and the step's result (the war goes on, pauses or has ended with
// an outcome) with the sound effects and pad rumbles the frame asked for, in
// the order it asked. The war itself plays nothing, saves nothing and
// changes no screen; the frame driver takes the last step's result between
// frames and does what it says.
#pragma once
#include <cstdint>

#include "battle/battle_records.h"

// The frame's input as the war reads it.
struct WarInput {
  int32_t x = 0, y = 0;         // the pointer, in frame-buffer pixels
  uint16_t keys = 0, dirs = 0;  // the snapshot's key and direction words
  uint32_t padHeld = 0;         // pad bits held
  uint32_t padPressed = 0;      // pad bits newly pressed in this frame
  int32_t touchMove = 0;        // non-zero while a finger's move waits to be taken
  int32_t touchX = 0, touchY = 0;
  bool slow = false;            // the slow-speed option
};

enum : uint8_t { CUE_EFFECT = 0, CUE_RUMBLE = 1 };

// One request of the frame: a sound effect (a = its number) or a rumble of
// the pad (a, b = the left and right levels).
struct WarCue {
  uint8_t kind;
  uint8_t a, b;
  bool operator==(const WarCue&) const = default;
};

// Every unit's update strikes at most once and a blow asks for at most four
// cues (the player struck and felled: a sound and a rumble each), so a frame
// never asks for more than this.
enum : int { WAR_CUES_MAX = 4 * UNIT_TABLE_SIZE };

struct WarCues {
  int count = 0;
  WarCue list[WAR_CUES_MAX];

  void Effect(int effect) { Add({CUE_EFFECT, static_cast<uint8_t>(effect), 0}); }
  void Rumble(int left, int right) { Add({CUE_RUMBLE, static_cast<uint8_t>(left), static_cast<uint8_t>(right)}); }
  void Add(const WarCue& cue) {
    if (count < WAR_CUES_MAX) list[count++] = cue;
  }
};

// What became of the war in a step.
enum : uint8_t {
  STEP_GOES_ON = 0,  // the fight goes on
  STEP_PAUSED = 1,   // the player paused: the briefing is to be shown
  STEP_ENDED = 2,    // the war ended with `outcome`, already settled in the war's record
};

struct WarStep {
  uint8_t result = STEP_GOES_ON;
  int32_t outcome = WAR_DRAW;  // with STEP_ENDED
  // The walk took the finger's move: the touch state is to be told.
  bool tookTouchMove = false;
  WarCues cues;
};

// The war's tasks hand their step here (a later one in the same frame
// replaces it); the frame driver takes it once, between frames: the step
// handed over since the last take, or null.
void HandOverWarStep(const WarStep& step);
const WarStep* TakeWarStep();
// Forgets a step not yet taken (between two runs of the game in one process).
void ForgetWarStep();
