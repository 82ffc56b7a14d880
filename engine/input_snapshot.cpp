// Frame pacing against the millisecond clock, and the input snapshot built
// from the raw input, the pads and touch.
#include "engine/input_snapshot.h"

#include "engine/key_bindings.h"
#include "input/events.h"
#include "input/pad.h"
#include "input/reset.h"
#include "input/touch.h"
#include "platform/platform.h"
#include "services/replay.h"

InputState Input;
uint16_t FrameTime = 50;
uint32_t FrameDue = 0;

namespace {
bool pacingStarted = false;

// Which pointed last, the mouse or a finger, told from the snapshots alone
// (the pointer's place and the last finger's), so that a replay sees what
// the recorded run saw. A finger moves the pointer too; only the mouse moves
// it without the finger's place changing.
struct PointerWatch {
  int32_t x = 0, y = 0;
  int32_t touchX = 0, touchY = 0;
  int32_t touchDown = 0;
  bool finger = false;
};
PointerWatch pointerWatch;

void WatchPointer() {
  PointerWatch& w = pointerWatch;
  const bool fingerMoved = TouchX != w.touchX || TouchY != w.touchY || (TouchDown != 0 && w.touchDown == 0);
  const bool pointerMoved = Input.x != w.x || Input.y != w.y;
  bool finger = w.finger;
  if (fingerMoved) {
    finger = true;
  } else if (pointerMoved) {
    finger = false;
  }
  w = PointerWatch{Input.x, Input.y, TouchX, TouchY, TouchDown, finger};
}
}  // namespace

bool PointerIsAFinger() { return pointerWatch.finger; }

void ResetPointerWatch() { pointerWatch = PointerWatch{}; }

bool SkipRequested() {
  return (Input.keys & (KEY_RIGHT_BUTTON | KEY_ENTER)) || TouchDown || (PadNewlyPressed() & PAD_BUTTON3);
}

void TakeTouchSkip() {
  // The tap that skipped is used up whole: the pointer press its finger made
  // as well must not click whatever the skip leads to.
  if (TouchDown) {
    RawInput.windowState &= ~(WIND_LEFT_HELD | WIND_LEFT_RELEASED);
    RawInput.clicks &= ~CLICK_LEFT;
    RawInput.reportedClicks &= ~CLICK_LEFT;
    RawInput.heldForClick &= ~WIND_LEFT_HELD;
  }
  TakeTouchDown();
}

void ResetPacing() {
  pacingStarted = false;
  FrameDue = 0;
  FrameTime = 50;
}

int FrameIsDue() {
  // A replay runs a frame where the recorded run did, whatever the clock says.
  if (ReplayPlaying()) return (ReplayClockAnswer(FrameTime) & POLL_FRAME_DUE) ? 1 : 0;
  int due = LiveFrameIsDue();
  if (due) RecordClockAnswer(POLL_FRAME_DUE);
  return due;
}

int LiveFrameIsDue() {
  if (!pacingStarted) {
    pacingStarted = true;
    FrameDue = plat::TickMs();
  }
  uint32_t now = plat::TickMs();
  if (FrameDue >= now) return 0;
  FrameDue += FrameTime;
  if (FrameDue >= now) return 1;
  // Fallen behind: the missed frames are dropped, the game slows instead.
  while (FrameDue < now) FrameDue += FrameTime;
  return 1;
}

uint32_t MsUntilFrameDue() {
  if (ReplayPlaying() || !pacingStarted) return 0;  // a replay keeps its pace in FrameIsDue
  uint32_t now = plat::TickMs();
  // A frame falls due once the clock has passed FrameDue.
  return FrameDue >= now ? FrameDue - now + 1 : 0;
}

uint32_t MsUntilNextFrame() {
  if ((Input.keys & KEY_SPEED) || (Input.dirs & DIR_PAD0)) return 0;
  return MsUntilFrameDue();
}

static_assert(REPLAY_WINDOW_BITS == (WIND_LEFT_HELD | WIND_RIGHT_HELD | WIND_LEFT_RELEASED));

namespace {
// What the snapshot saw, as a recording keeps it.
ReplayPoll SnapshotAsPoll() {
  ReplayPoll p;
  p.x = Input.x;
  p.y = Input.y;
  p.keys = Input.keys;
  p.dirs = Input.dirs;
  p.pad = PadBits();
  p.touchDown = TouchDown;
  p.touchMove = TouchMove;
  p.touchX = TouchX;
  p.touchY = TouchY;
  p.windowBits = static_cast<uint16_t>(RawInput.windowState & REPLAY_WINDOW_BITS);
  return p;
}

// A replay's snapshot: the recorded one, with the raw state the game reads
// beside it. Once the recording has run out, nothing is pressed.
void TakeRecordedSnapshot() {
  ReplayPoll p;
  if (!NextReplayPoll(&p)) p = ReplayPoll{p.x, p.y};
  Input.x = p.x;
  Input.y = p.y;
  Input.keys = p.keys;
  Input.dirs = p.dirs;
  FeedPadBits(p.pad);
  TouchDown = p.touchDown;
  TouchMove = p.touchMove;
  TouchX = p.touchX;
  TouchY = p.touchY;
  RawInput.windowState = (RawInput.windowState & ~uint32_t{REPLAY_WINDOW_BITS}) | p.windowBits;
  RawInput.clicks = 0;
  RawInput.reportedClicks = 0;
  RawInput.heldForClick = 0;
}

// The snapshot reports a click whose button is already up: the button
// counts as held until the next snapshot, so that a screen reading the held
// buttons sees the click as well.
void HoldForClick(uint32_t held) {
  if (RawInput.windowState & held) return;
  RawInput.windowState |= held;
  RawInput.heldForClick |= held;
}
}  // namespace

void TakeInputSnapshot() {
  if (ReplayPlaying()) {
    TakeRecordedSnapshot();
  } else {
    TakeLiveSnapshot();
    RecordPoll(SnapshotAsPoll());
  }
  WatchPointer();
}

void TakeLiveSnapshot() {
  RawInputState& w = RawInput;
  // A key pressed since the last snapshot reads as down in this one, even
  // when it has already been let go.
  Input.keys = 0;
  Input.dirs = 0;
  AddKeyBits(w.keysHeld | w.keyTaps, &Input.keys, &Input.dirs);
  w.reportedKeyTaps = w.keyTaps;
  w.keyTaps.reset();

  int x = 0, y = 0;
  plat::CursorPos(&x, &y);
  Input.x = x;
  Input.y = y;

  // A button held only for the click the last snapshot reported is up again.
  w.windowState &= ~w.heldForClick;
  w.heldForClick = 0;
  if (w.windowState & WIND_LEFT_HELD) Input.keys |= KEY_LEFT_BUTTON;
  if (w.windowState & WIND_RIGHT_HELD) Input.keys |= KEY_RIGHT_BUTTON;

  // A click shorter than a frame is seen, where it was pressed.
  w.reportedClicks = w.clicks;
  if (w.clicks & CLICK_LEFT) {
    Input.keys |= KEY_LEFT_BUTTON;
    Input.x = w.leftClick.x;
    Input.y = w.leftClick.y;
    HoldForClick(WIND_LEFT_HELD);
  } else if (w.clicks & CLICK_RIGHT) {
    Input.keys |= KEY_RIGHT_BUTTON;
    Input.x = w.rightClick.x;
    Input.y = w.rightClick.y;
    HoldForClick(WIND_RIGHT_HELD);
  }
  w.clicks = 0;

  if (Input.x < 0) Input.x = 0;
  if (Input.y < 0) Input.y = 0;
  if (Input.x >= 640) Input.x = 639;
  if (Input.y >= 480) Input.y = 479;

  AddHeldPadBits(PollPad(BindPadButtons), &Input.keys, &Input.dirs);
  // V and S, from a key or a pad button, count only together with Ctrl.
  if (!(Input.keys & KEY_CTRL)) Input.keys &= static_cast<uint16_t>(~(KEY_VERSION | KEY_SCREENSHOT));

  PadStick stick = PadLeftStick();
  Input.dirs |= StickToDirs(stick.x, stick.y);
}

void CompleteFrameSnapshot() {
  UpdatePadEdges();
  Input.keys |= NewPadPressKeys(PadNewlyPressed());
}

void KeepTaps() {
  // A replay's snapshots come from its recording, taps and all.
  if (ReplayPlaying()) return;
  RawInputState& w = RawInput;
  w.keyTaps |= w.reportedKeyTaps;
  w.reportedKeyTaps.reset();
  // Nothing was taken in since the snapshot, so the latched positions are
  // still those it reported.
  w.clicks |= w.reportedClicks;
  w.reportedClicks = 0;
}

void ForgetHeldKeys(uint16_t keyBits, uint16_t dirBits) { RawInput.keysHeld &= ~KeysBoundTo(keyBits, dirBits); }

void ResetInput() {
  ResetRawInput();
  ForgetSnapshot();
}

void ForgetSnapshot() {
  Input.keys = 0;
  Input.dirs = 0;
}

int WaitSkippable(uint32_t ms) {
  uint32_t start = plat::TickMs();
  uint32_t end = start + ms;
  bool playing = ReplayPlaying();
  // A replay's waits follow the recorded clock, which cannot wrap here.
  if (!playing && end < start) return 0;  // the sum wrapped
  if (ms == 0 || (!playing && plat::TickMs() >= end)) return 0;
  for (;;) {
    TakeInputSnapshot();
    UpdatePadEdges();
    TickVibration();
    if (SkipRequested()) {
      TakeTouchSkip();
      return 0;
    }
    if (PollInput() == -1) return -1;
    bool goesOn;
    if (playing) {
      goesOn = (ReplayClockAnswer(FrameTime) & POLL_WAIT_GOES_ON) != 0;
      // At the recorded pace the wait lasts as long as it did.
      if (!goesOn && !ReplayFast()) {
        uint32_t now = plat::TickMs();
        if (static_cast<int32_t>(end - now) > 0) plat::SleepMs(end - now);
      }
    } else {
      // Nothing to do until the wait is over or the player does something;
      // what woke it reaches the raw input before the next snapshot.
      uint32_t now = plat::TickMs();
      if (now < end) {
        WaitForInputFor(end - now);
        if (PollInput() == -1) return -1;
      }
      goesOn = plat::TickMs() < end;
      if (goesOn) RecordClockAnswer(POLL_WAIT_GOES_ON);
    }
    if (!goesOn) break;
  }
  return 0;
}
