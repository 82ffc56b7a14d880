// Touch: points of a touch screen recorded for the game to read at its own
// pace. One tap is one action: the platform delivers a finger both as touch
// points and as pointer messages (so menus work with a finger as with a
// mouse); once the game has used the tap as a touch (a skip, a confirmation,
// an input reset), the rest of its pointer messages is dropped here, and the
// reader drops the press the window had already seen.
#include "input/touch.h"

#include <vector>

#include "services/edition.h"
#include "platform/touch_points.h"

int32_t TouchDown = 0;
int32_t TouchMove = 0;
int32_t TouchX = 0;
int32_t TouchY = 0;

namespace {
// The pointer press of a finger, as far as the window has seen it.
struct TapState {
  bool held = false;       // a finger's pointer press is down
  bool swallowed = false;  // and the game has used that tap already
};
TapState tap;

// More points than any touch screen reports at once means a broken batch.
constexpr uint32_t MOST_POINTS = 256;

void UseUpTap() {
  if (tap.held) tap.swallowed = true;
}

void ReadTouchBatch(const Message& m) {
  uint32_t n = static_cast<uint32_t>(m.wParam);
  if (n > 0 && n <= MOST_POINTS) {
    std::vector<plat::TouchInput> points(n);
    if (plat::GetTouchInputInfo(m.lParam, n, points.data())) {
      for (uint32_t i = 0; i < n; ++i) {
        const plat::TouchInput& p = points[i];
        if (p.flags & plat::TOUCHEVENTF_DOWN)
          TouchDown = static_cast<int32_t>(i + 1);
        else if (p.flags & plat::TOUCHEVENTF_MOVE)
          TouchMove = static_cast<int32_t>(i + 1);
        else
          continue;
        TouchX = p.x / 100;
        TouchY = p.y / 100;
      }
    }
  }
  plat::CloseTouchInputHandle(m.lParam);
}

// Pointer messages made from a finger: kept track of, and dropped once their
// tap is used up.
bool TapPointerSwallowed(const Message& m) {
  switch (m.message) {
    case WM_LBUTTONDOWN:
      tap.held = true;
      tap.swallowed = false;
      return false;
    case WM_MOUSEMOVE:
      return tap.swallowed;
    case WM_LBUTTONUP: {
      bool swallowed = tap.swallowed;
      tap.held = false;
      tap.swallowed = false;
      return swallowed;
    }
    default:
      return false;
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

bool OnTouchMessage(const Message& m) {
  if (!CurrentEdition().touch) return false;
  if (m.message == WM_TOUCH) {
    ReadTouchBatch(m);
    return false;
  }
  if (m.wParam & MK_FROM_TOUCH) return TapPointerSwallowed(m);
  return false;
}
