// Touch: fingers on a touch screen recorded for the game to read at its own
// pace. The first finger down also works the pointer's left button, so that
// menus work with a finger as with a mouse; one tap is still one action: once
// the game has used the tap as a touch (a skip, a confirmation, an input
// reset), the rest of it presses and lets go of nothing.
#include "input/touch.h"

#include "input/raw_input.h"
#include "platform/platform.h"
#include "services/edition.h"

int32_t TouchDown = 0;
int32_t TouchMove = 0;
int32_t TouchX = 0;
int32_t TouchY = 0;

namespace {
// The finger that works the pointer, as far as the game has seen it.
struct TapState {
  bool down = false;       // a finger works the pointer's button
  uint32_t finger = 0;     // which
  bool swallowed = false;  // and the game has used its tap already
};
TapState tap;

void UseUpTap() {
  if (tap.down) tap.swallowed = true;
}

// The first finger down presses the pointer's left button where it touched;
// lifting it lets go, unless the tap was used up meanwhile.
void WorkPointer(const plat::Event& e) {
  switch (e.kind) {
    case plat::EVENT_FINGER_DOWN:
      if (tap.down) return;
      tap = TapState{true, e.finger, false};
      // The game draws its own pointer where the finger is.
      if (RawInput.active) plat::ShowSystemCursor(false);
      PressButton(false, e.x, e.y);
      return;
    case plat::EVENT_FINGER_UP:
      if (!tap.down || e.finger != tap.finger) return;
      if (!tap.swallowed) ReleaseButton(false);
      tap = TapState{};
      return;
    default:
      return;
  }
}
}  // namespace

void ResetTouch() {
  TouchDown = 0;
  TouchMove = 0;
  TouchX = 0;
  TouchY = 0;
  UseUpTap();
}

void TakeTouchDown() {
  TouchDown = 0;
  UseUpTap();
}

void TakeTouchMove() { TouchMove = 0; }

void ForgetTouch() {
  TouchDown = 0;
  TouchMove = 0;
  TouchX = 0;
  TouchY = 0;
  tap = TapState{};
}

void RegisterTouch() {
  tap = TapState{};
  if (CurrentEdition().touch) plat::RegisterTouchWindow();
  ResetTouch();
}

void TakeFinger(const plat::Event& e) {
  if (!CurrentEdition().touch) return;
  WorkPointer(e);
  if (e.kind == plat::EVENT_FINGER_DOWN) {
    TouchDown = e.place;
  } else if (e.kind == plat::EVENT_FINGER_MOVED) {
    TouchMove = e.place;
  } else {
    return;  // a finger lifted changes nothing more
  }
  TouchX = e.x;
  TouchY = e.y;
}
