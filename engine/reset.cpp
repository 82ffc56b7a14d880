// The engine's globals back to their start.
#include "engine/reset.h"

#include "engine/input_snapshot.h"
#include "engine/key_bindings.h"
#include "engine/option_flags.h"
#include "engine/screens.h"
#include "engine/tasks.h"
#include "engine/transition.h"
#include "engine/tick.h"
#include "gfx/framebuffer.h"
#include "input/reset.h"

void ResetEngineState() {
  // Queued requests go too, so nothing asked for in one run starts in the next.
  GameTasks.Destroy();
  ResetPacing();
  ResetPointerWatch();
  Input = InputState{};
  ResetInputState();
  Transition = TransitionState{};
  TransitionPointer = nullptr;
  FrameCount = 0;
  ViewArea = Surface{};
  OptionFlags = OPT_DEFAULT;
  // Drops a screen asked for in the last run, which the frame driver would otherwise take first.
  TakeAskedScreen();
  RestoreDefaultBindings();
}
