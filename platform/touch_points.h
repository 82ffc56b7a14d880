// Touch points as the machine delivers them: a WM_TOUCH message carries the
// number of points in wParam and a batch handle in lParam; the points are
// fetched by the handle and the handle is closed after.
#pragma once
#include <cstdint>

#include "platform/messages.h"

namespace plat {

enum : uint32_t { TOUCHEVENTF_MOVE = 0x0001, TOUCHEVENTF_DOWN = 0x0002, TOUCHEVENTF_UP = 0x0004 };

struct TouchInput {
  int32_t x = 0;  // hundredths of a pixel of the game picture
  int32_t y = 0;
  uint32_t id = 0;  // which finger
  uint32_t flags = 0;  // TOUCHEVENTF_
};

// Asks for touch messages to the game window. False (and no messages) when
// the machine has no touch screen ready.
bool RegisterTouchWindow();
// Copies up to count points of the batch; false for an unknown handle.
bool GetTouchInputInfo(LPARAM handle, uint32_t count, TouchInput* points);
void CloseTouchInputHandle(LPARAM handle);

}  // namespace plat
