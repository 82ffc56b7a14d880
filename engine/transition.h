// Screen transitions: fades and dissolves that run their own blocking loop of
// steps inside the task that asked for them.
#pragma once
#include <cstdint>

#include "gfx/surface.h"

enum : int {
  TRANS_BAND_FADE_IN = 0,
  TRANS_BAND_FADE_OUT = 1,
  TRANS_FADE_IN = 2,
  TRANS_FADE_OUT = 3,
  TRANS_DISSOLVE_IN = 4,
  TRANS_DISSOLVE_TINT = 5,
  TRANS_KIND_COUNT = 6,
};

// Called with the step number around every effect step; a screen's display
// task fits as it is. The result is not used.
using TransitionDraw = int (*)(int32_t step);

// The transition in progress (one at a time).
struct TransitionState {
  const Surface* target = nullptr;
  uint8_t kind = 0;
  int16_t step = 0;
};
extern TransitionState Transition;

// Drawn over every step, last: the pointer. The shell sets the screens'
// pointer here at start-up; null draws none.
using TransitionOverlay = void (*)();
extern TransitionOverlay TransitionPointer;

// Steps of a kind (0 for a kind outside 0..5).
int TransitionSteps(int kind);
// What RunTransition answers.
enum : int {
  TRANSITION_DONE = 0,     // shown to its end, or skipped
  TRANSITION_QUIT = -1,    // a quit message arrived: the game is to end
  TRANSITION_REFUSED = -2, // an unknown kind or no target: nothing was shown
};
// Runs the whole effect, stepTime milliseconds per step, unless the player
// skips it after its first step (right click, Enter, a touch or pad button 3).
// FrameTime is what it was before on every way out.
int RunTransition(const Surface* target, int kind, TransitionDraw drawBefore, uint16_t stepTime,
                  TransitionDraw drawAfter);
// One effect step of the running transition on its target; adds 1 to step.
void TransitionStep();

// The 3 x 3 dissolve order: step s touches column DissolveCol[s], row
// DissolveRow[s] of every cell.
extern const uint8_t DissolveCol[9];
extern const uint8_t DissolveRow[9];
