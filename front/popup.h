// The popup message box: one line of text in a small window centred in the
// view area, suspending the screen's control task while it is open.
#pragma once
#include <cstdint>

#include "engine/tasks.h"
#include "gfx/text.h"

enum : uint8_t { POPUP_IDLE = 0, POPUP_OPENING = 1, POPUP_OPEN = 2, POPUP_CLOSING = 3 };

struct Popup {
  BoxRect rect;
  TaskProc followUp;
  char text[128];
  int32_t style;
  uint8_t state;
  int16_t countdown;
  int32_t steps;
};
extern Popup ActivePopup;

// Opens the popup; followUp (or, without one, the control task it suspends)
// runs as the control task once it has closed. 0, or -1.
int ShowPopup(const char* text, int style, TaskProc followUp, int steps);
int PopupTask(int32_t counter);
