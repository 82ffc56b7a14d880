// The events of the machine, folded into the game's input once.
#include "input/events.h"

#include "gfx/framebuffer.h"
#include "input/pad.h"
#include "input/raw_input.h"
#include "input/reset.h"
#include "input/touch.h"
#include "platform/platform.h"
#include "services/replay.h"

namespace {
// While a replay plays, the keyboard, the pointer and the fingers do not reach
// the game; Escape ends the replay.
bool TakenByReplay(const plat::Event& e) {
  switch (e.kind) {
    case plat::EVENT_KEY_DOWN:
      if (e.key == KC_ESCAPE && !e.alt) StopReplayByPlayer();
      return true;
    case plat::EVENT_KEY_UP:
    case plat::EVENT_BUTTON_DOWN:
    case plat::EVENT_BUTTON_UP:
    case plat::EVENT_POINTER_MOVED:
    case plat::EVENT_FINGER_DOWN:
    case plat::EVENT_FINGER_MOVED:
    case plat::EVENT_FINGER_UP:
    case plat::EVENT_COMMAND_DOWN:
    case plat::EVENT_COMMAND_UP:
      return true;
    default:
      return false;
  }
}

// The window shows the frame the game keeps again.
void Repaint() { GameCanvas.Present(0, 0, 0); }

void TakeFocus(bool gained) {
  // Switching away or back lets go of every key and button; a replay's input
  // comes from its recording, where the switch left its own trace.
  if (!ReplayPlaying()) ResetRawInput();
  StopVibration();
  RawInput.active = gained;
  if (gained) {
    RawInput.minimised = false;
    Repaint();
  }
}

void TakeKeyDown(const plat::Event& e) {
  // With Alt held a key is the system's, not the game's, and what was held
  // is forgotten: Alt+F4 does not close the game.
  if (e.alt) {
    ResetRawInput();
    return;
  }
  // The keyboard's auto-repeat is not a new press: a key the game has cleared
  // (one restock per press, a popup closed by Enter) stays cleared until it
  // is let go and pressed again.
  if (e.repeat) return;
  PressKey(e.key);
}

void Take(const plat::Event& e) {
  if (ReplayPlaying() && TakenByReplay(e)) return;
  switch (e.kind) {
    case plat::EVENT_KEY_DOWN:
      TakeKeyDown(e);
      break;
    case plat::EVENT_KEY_UP:
      if (!e.alt) ReleaseKey(e.key);
      break;
    case plat::EVENT_COMMAND_DOWN:
      if (CommandKey(e.command) != KC_NONE) PressKey(CommandKey(e.command));
      break;
    case plat::EVENT_COMMAND_UP:
      if (CommandKey(e.command) != KC_NONE) ReleaseKey(CommandKey(e.command));
      break;
    case plat::EVENT_BUTTON_DOWN:
      PressButton(e.button == plat::POINTER_RIGHT, e.x, e.y);
      break;
    case plat::EVENT_BUTTON_UP:
      ReleaseButton(e.button == plat::POINTER_RIGHT);
      break;
    case plat::EVENT_POINTER_MOVED:
      // The game draws its own pointer over its picture while it is active.
      plat::ShowSystemCursor(!(e.overFrame && RawInput.active));
      break;
    case plat::EVENT_FINGER_DOWN:
    case plat::EVENT_FINGER_MOVED:
    case plat::EVENT_FINGER_UP:
      TakeFinger(e);
      break;
    case plat::EVENT_PADS_CHANGED:
      RecheckJoystick();
      break;
    case plat::EVENT_FOCUS_GAINED:
    case plat::EVENT_FOCUS_LOST:
      TakeFocus(e.kind == plat::EVENT_FOCUS_GAINED);
      break;
    case plat::EVENT_MINIMISED:
      RawInput.minimised = true;
      break;
    case plat::EVENT_CLOSE:
      // A replay's leaving is in its recording; the viewer's close only ends it.
      if (ReplayPlaying()) {
        StopReplayByPlayer();
      } else {
        RawInput.leaving = true;
      }
      plat::PostQuit(0);
      break;
    case plat::EVENT_PAGE_HIDDEN:
      if (!ReplayPlaying()) RawInput.leaving = true;
      break;
    case plat::EVENT_EXPOSED:
      Repaint();
      break;
  }
}

// A button let go where the window did not see it (outside the window) sent
// no event; the machine knows it is up. Only a button that was pressed for
// real is let go here, and it does not count as a click done.
void RepairMissedButtonUps() {
  if (ReplayPlaying()) return;
  const uint32_t held = RawInput.windowState & ~RawInput.heldForClick & (WIND_LEFT_HELD | WIND_RIGHT_HELD);
  if (held == 0) return;
  const uint8_t down = plat::PointerButtonsDown();
  if ((held & WIND_LEFT_HELD) && !(down & plat::POINTER_LEFT_DOWN)) RawInput.windowState &= ~WIND_LEFT_HELD;
  if ((held & WIND_RIGHT_HELD) && !(down & plat::POINTER_RIGHT_DOWN)) RawInput.windowState &= ~WIND_RIGHT_HELD;
}
}  // namespace

int PollInput() {
  plat::PollEvents();
  plat::Event e;
  while (plat::NextEvent(&e)) Take(e);
  RepairMissedButtonUps();
  return plat::QuitPosted(nullptr) ? -1 : 0;
}

void WaitForInput() {
  plat::PollEvents();
  if (!plat::EventsWaiting() && !plat::QuitPosted(nullptr)) plat::WaitEvents();
}

void WaitForInputFor(uint32_t ms) {
  if (ms > 0) plat::WaitEventsFor(ms);
}

bool GameWindowShown() { return RawInput.active && !RawInput.minimised; }

bool TakePlayerLeaving() {
  bool left = RawInput.leaving;
  RawInput.leaving = false;
  return left;
}
