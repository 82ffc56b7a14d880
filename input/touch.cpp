// Touch: the seam where the touch edition's handler plugs in. Registration
// only clears the touch state, as the standard edition always does; the touch
// messages themselves are not handled yet.
#include "input/touch.h"

int32_t TouchDown = 0;
int32_t TouchMove = 0;

void ResetTouch() {
  TouchDown = 0;
  TouchMove = 0;
}

void RegisterTouch() { ResetTouch(); }

void OnTouchMessage(const Message&) {}
