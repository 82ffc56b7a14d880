// Frame pacing, the raw input the game window gathers between frames, and the
// per-frame input snapshot taken from it.
#pragma once
#include <cstdint>

#include "engine/key_bindings.h"

struct InputState {
  int32_t x = 0;
  int32_t y = 0;
  uint16_t keys = 0;
  uint16_t dirs = 0;
};

// Bits of the game window's state word that the input rules read: buttons
// held, and a left button let go since the last reset.
enum : uint32_t {
  WIND_LEFT_HELD = 0x0200,
  WIND_RIGHT_HELD = 0x0400,
  WIND_LEFT_RELEASED = 0x1000,
};
// Click latches: the first press since the last snapshot.
enum : uint32_t { CLICK_LEFT = 0x08, CLICK_RIGHT = 0x10 };

// What the game window's procedure fills as messages arrive and the snapshot
// reads once a frame. The window owns the key tables that set the key words.
struct RawInputState {
  uint32_t windowState = 0;  // the game window's state word (WIND_ bits)
  uint16_t keyWord = 0;      // KEY_ bits of keys held
  uint16_t keypadWord = 0;   // DIR_ bits of keypad keys held
  uint32_t clicks = 0;       // CLICK_ latches
  // Keys pressed since the last snapshot a frame used (KEY_ and DIR_ bits):
  // a tap shorter than a frame is seen once even when it is let go in time.
  uint16_t keyTaps = 0;
  uint16_t keypadTaps = 0;
  // The taps the last live snapshot reported, latched again when it ran no
  // frame.
  uint16_t reportedKeyTaps = 0;
  uint16_t reportedKeypadTaps = 0;
  int32_t leftClickX = 0, leftClickY = 0;
  int32_t rightClickX = 0, rightClickY = 0;
  // Which physical button is primary; SDL reports the logical one already.
  uint8_t mouseButtonsSwapped = 0;
};

extern RawInputState RawInput;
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
// The snapshot the game uses: from the machine (and recorded, when a
// recording runs) or from the recording being replayed.
void TakeInputSnapshot();
// The snapshot from the machine's raw input alone.
void TakeLiveSnapshot();
// A frame is due: the pad's presses since the last frame join the snapshot
// as their bindings say. From here to the next snapshot it is only read.
void CompleteFrameSnapshot();
// The snapshot just taken ran no frame: the key taps it reported stay
// latched for the next one, so a tap is seen by a frame that runs.
void KeepKeyTaps();
// Forgets every key, button, click, touch and pad state gathered so far.
void ResetRawInput();
void ResetInput();
// A right click, Enter, a touch or pad button 3: what ends a skippable wait
// or transition.
bool SkipRequested();
// What a skip does with the touch: clears TouchDown, and a tap that caused
// it is used up with its pointer press.
void TakeTouchSkip();
int WaitSkippable(uint32_t ms);
// Forgets the pacing clock (the next FrameIsDue starts it again).
void ResetPacing();
