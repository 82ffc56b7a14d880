// Frame pacing, and the per-frame input snapshot taken from the raw input the
// input floor gathers between frames (input/raw_input.h).
#pragma once
#include <cstdint>

#include "engine/key_bindings.h"
#include "input/raw_input.h"

struct InputState {
  int32_t x = 0;
  int32_t y = 0;
  uint16_t keys = 0;
  uint16_t dirs = 0;
};

extern InputState Input;
extern uint16_t FrameTime;
extern uint32_t FrameDue;

int FrameIsDue();
// The pacing against the machine's clock alone (what a recording keeps).
int LiveFrameIsDue();
// Milliseconds until FrameIsDue will say yes: 0 when it would now, before
// the pacing's first check, and while a recording is replayed (the replay
// keeps the recorded pace inside FrameIsDue).
uint32_t MsUntilFrameDue();
// The same for the frame driver, which a held speed-up key runs back to back:
// 0 then.
uint32_t MsUntilNextFrame();
// The snapshot the game uses: from the raw input (and recorded, when a
// recording runs) or from the recording being replayed. This is the one
// point where the game reads its input, and where recording and replaying
// sit.
void TakeInputSnapshot();
// The snapshot from the raw input alone.
void TakeLiveSnapshot();
// A frame is due: the pad's presses since the last frame join the snapshot
// as their bindings say. From here to the next snapshot it is only read.
void CompleteFrameSnapshot();
// The snapshot just taken ran no frame: the clicks and key taps it reported
// stay latched for the next one, so that a click or a tap let go between two
// frames is seen by a frame that runs. Called before anything is taken in
// again.
void KeepTaps();
// The keys bound to these bits count as let go until they are pressed again
// (a screen that acts once per press).
void ForgetHeldKeys(uint16_t keyBits, uint16_t dirBits);
// Forgets every key, button, click, touch and pad state gathered so far, and
// the snapshot's keys and directions; x and y stay.
void ResetInput();
// The snapshot's keys and directions alone, for the rest of a frame whose
// input has been used up; the raw state is left to ResetInput.
void ForgetSnapshot();
// A right click, Enter, a touch or pad button 3: what ends a skippable wait
// or transition.
bool SkipRequested();
// What a skip does with the touch: clears TouchDown, and a tap that caused
// it is used up with its pointer press.
void TakeTouchSkip();
// Waits up to ms while polling the input; a skip ends it early. 0, or -1
// once the run is to end.
int WaitSkippable(uint32_t ms);
// Forgets the pacing clock (the next FrameIsDue starts it again).
void ResetPacing();
// True when a finger pointed last (touch edition), false when the mouse did:
// the game's arrow is drawn for a mouse only, as a finger needs none and an
// arrow left where it lifted would only hide the picture.
bool PointerIsAFinger();
// Forgets which pointed last.
void ResetPointerWatch();
