// Screen transitions: banded and uniform fades, the 3 x 3 dissolves, and the
// blocking step loop that runs them.
#include "engine/transition.h"

#include <algorithm>
#include <cstddef>

#include "engine/input_snapshot.h"
#include "engine/tick.h"
#include "gfx/draw.h"
#include "gfx/framebuffer.h"
#include "input/events.h"
#include "input/pad.h"

TransitionState Transition;
TransitionOverlay TransitionPointer = nullptr;

const uint8_t DissolveCol[9] = {0, 2, 2, 0, 1, 1, 1, 0, 2};
const uint8_t DissolveRow[9] = {0, 2, 0, 2, 1, 0, 2, 1, 1};

namespace {

constexpr int STEPS[TRANS_KIND_COUNT] = {32, 32, 17, 17, 9, 9};
constexpr int BAND_ROWS = 16;
constexpr int DISSOLVE_CELL = 3;
constexpr int TINT_DISSOLVE = 10;

// Puts FrameTime back however the transition ends.
class FrameTimeGuard {
 public:
  explicit FrameTimeGuard(uint16_t stepTime) : saved(FrameTime) { FrameTime = stepTime; }
  ~FrameTimeGuard() { FrameTime = saved; }
  FrameTimeGuard(const FrameTimeGuard&) = delete;
  FrameTimeGuard& operator=(const FrameTimeGuard&) = delete;

 private:
  uint16_t saved;
};

// Blinds of 16 rows: row r of every band is shaded to 16 - c + r. The last
// band stops at the target's bottom instead of shading rows below it, and a
// target without a usable pitch (a PixelBuffer's -1) is walked by its width.
void BandShade(const Surface* t, int c) {
  if (!t->pixels || t->width <= 0 || t->height <= 0) return;
  const int32_t pitch = t->pitch >= t->width ? t->pitch : t->width;
  uint8_t* origin = t->pixels + static_cast<ptrdiff_t>(t->top) * pitch + t->left;
  for (int band = 0; band < t->height; band += BAND_ROWS) {
    for (int r = 0; r < BAND_ROWS && band + r < t->height; ++r) {
      const uint8_t* table = ShadeTable[std::clamp(16 - c + r, 0, 16)];
      uint8_t* p = origin + static_cast<ptrdiff_t>(band + r) * pitch;
      for (int i = 0; i < t->width; ++i) p[i] = table[p[i]];
    }
  }
}

// Visits the pixel (DissolveCol[s], DissolveRow[s]) of every 3 x 3 cell of a
// width x height area.
template <class Touch>
void DissolvePattern(int s, int width, int height, Touch touch) {
  for (int y = DissolveRow[s]; y < height; y += DISSOLVE_CELL)
    for (int x = DissolveCol[s]; x < width; x += DISSOLVE_CELL) touch(x, y);
}

}  // namespace

int TransitionSteps(int kind) { return kind >= 0 && kind < TRANS_KIND_COUNT ? STEPS[kind] : 0; }

void TransitionStep() {
  const Surface* t = Transition.target;
  const int s = Transition.step;
  if (!t || s < 0 || s >= TransitionSteps(Transition.kind)) return;
  switch (Transition.kind) {
    case TRANS_BAND_FADE_IN:
      BandShade(t, s);
      break;
    case TRANS_BAND_FADE_OUT:
      BandShade(t, 31 - s);
      break;
    case TRANS_FADE_IN:
      RemapRect(&FrameBuffer, t->left, t->top, t->width, t->height, ShadeTable[16 - s]);
      break;
    case TRANS_FADE_OUT:
      RemapRect(&FrameBuffer, t->left, t->top, t->width, t->height, ShadeTable[s]);
      break;
    case TRANS_DISSOLVE_IN: {
      // The source is read from its own top-left corner; whatever does not
      // fit the frame buffer is left out.
      if (!t->pixels || !FrameBuffer.pixels) break;
      const int w = std::min(t->width, FrameBuffer.width), h = std::min(t->height, FrameBuffer.height);
      DissolvePattern(s, w, h, [t](int x, int y) {
        FrameBuffer.pixels[static_cast<ptrdiff_t>(y) * FrameBuffer.width + x] =
            t->pixels[static_cast<ptrdiff_t>(y) * t->width + x];
      });
      break;
    }
    case TRANS_DISSOLVE_TINT: {
      if (!t->pixels) break;
      const uint8_t* tint = TintTable[TINT_DISSOLVE];
      DissolvePattern(s, t->width, t->height, [t, tint](int x, int y) {
        uint8_t& p = t->pixels[static_cast<ptrdiff_t>(y) * t->width + x];
        p = tint[p];
      });
      break;
    }
    default:
      break;
  }
  Transition.step = static_cast<int16_t>(s + 1);
}

int RunTransition(const Surface* target, int kind, TransitionDraw drawBefore, uint16_t stepTime,
                  TransitionDraw drawAfter) {
  FrameTimeGuard frameTime(stepTime);
  const int steps = TransitionSteps(kind);
  // An unknown kind would never complete and hang the game in this loop.
  if (steps == 0 || !target) return TRANSITION_REFUSED;
  Transition = TransitionState{target, static_cast<uint8_t>(kind), 0};
  if (Transition.step >= steps) return TRANSITION_DONE;

  int shown = 0;
  while (Transition.step < steps) {
    TakeInputSnapshot();
    UpdatePadEdges();
    TickVibration();
    // Never before the first step was shown: the click that started the
    // transition must not cut it short.
    if (shown > 0 && SkipRequested()) {
      TakeTouchSkip();
      return PresentFrame(1) == -1 ? TRANSITION_QUIT : TRANSITION_DONE;
    }
    if (!FrameIsDue()) {
      // Asleep until the step is due or the player skips.
      WaitForInputFor(MsUntilFrameDue());
      continue;
    }
    if (drawBefore) drawBefore(Transition.step);
    TransitionStep();
    if (drawAfter) drawAfter(Transition.step);
    if (TransitionPointer) TransitionPointer();
    if (PresentFrame(1) == -1) return TRANSITION_QUIT;
    ++shown;
  }
  return TRANSITION_DONE;
}
