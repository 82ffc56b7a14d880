// What the machine tells the game, as plain events: keys by the game's own
// codes, the pointer's buttons and motion, fingers on a touch screen, pads
// plugged in or out, and what happens to the window. A backend queues them as
// it translates its own; the input floor takes them in order, once
// (input/events.h). Nothing above this layer sees the machine's own events.
#pragma once
#include <cstdint>

#include "platform/key_codes.h"

namespace plat {

enum EventKind : uint8_t {
  EVENT_KEY_DOWN,        // key; repeat: the keyboard's auto-repeat; alt: Alt is held
  EVENT_KEY_UP,          // key, alt
  EVENT_BUTTON_DOWN,     // button, at (x, y)
  EVENT_BUTTON_UP,       // button, at (x, y)
  EVENT_POINTER_MOVED,   // to (x, y); overFrame: on the picture rather than off it
  EVENT_FINGER_DOWN,     // finger, place, at (x, y) (touch edition, once registered)
  EVENT_FINGER_MOVED,
  EVENT_FINGER_UP,
  EVENT_PADS_CHANGED,    // a pad was plugged in or out
  EVENT_FOCUS_GAINED,    // the window became the active one (also: it opened)
  EVENT_FOCUS_LOST,
  EVENT_MINIMISED,
  EVENT_CLOSE,           // the player asked to close the window
  EVENT_PAGE_HIDDEN,     // the page holding the game was hidden or is being closed (the
                         // browser): the player may never come back to it
  EVENT_COMMAND_DOWN,    // command: a button of the page's for one of the war's commands
  EVENT_COMMAND_UP,      // (the browser's touch edition), pressed or let go
  EVENT_EXPOSED,         // the window's picture must be painted again
};

enum PointerButton : uint8_t { POINTER_LEFT, POINTER_RIGHT };

// The war's commands a page's button gives where there are no keys: each
// presses the key the player's controls give it (input/raw_input.h).
enum WarCommand : uint8_t { WAR_COMMAND_PAUSE, WAR_COMMAND_RUSH, WAR_COMMAND_FAST, WAR_COMMANDS };

// Positions are pixels of the game's 640 x 480 picture; off the picture (over
// the bars of a larger window, or outside it) they lie outside 0..639, 0..479.
struct Event {
  EventKind kind = EVENT_EXPOSED;
  uint8_t key = KC_NONE;
  bool repeat = false;
  bool alt = false;
  uint8_t button = POINTER_LEFT;
  bool overFrame = false;
  int32_t x = 0;
  int32_t y = 0;
  uint8_t command = WAR_COMMAND_PAUSE;
  uint32_t finger = 0;  // which finger
  int32_t place = 0;    // its place, from 1, among the fingers the machine reported together
};

// Takes the machine's pending events into the queue.
void PollEvents();
// The oldest queued event; false when none is queued.
bool NextEvent(Event* out);
bool EventsWaiting();
// Sleeps until an event arrives (or a short while passes), then polls.
void WaitEvents();
// Sleeps until the machine has a new event or ms milliseconds have passed,
// whichever comes first, then polls; ms 0 only polls. Events already queued
// do not end the sleep. The frame loops wait here for their next frame
// instead of waking every millisecond to ask the clock, so an idle game
// leaves the processor alone. Waking a little late is harmless (the pacing
// counts from when frames fell due, not from when they ran); waking early is
// not wrong either, only wasteful.
void WaitEventsFor(uint32_t ms);

// The run is to end with code: asked by the close box, by the game when it
// is over, or by a replay that has ended. The latest code stands.
void PostQuit(int code);
// True (and *code) once a quit has been posted.
bool QuitPosted(int* code);

// Where the pointer is now, in pixels of the picture (outside it too).
void CursorPos(int* x, int* y);
// The pointer's buttons the machine has down now.
enum : uint8_t { POINTER_LEFT_DOWN = 0x01, POINTER_RIGHT_DOWN = 0x02 };
uint8_t PointerButtonsDown();

// Asks for finger events in place of the pointer events the machine makes of
// a finger. False (and no finger events) when the machine has no touch
// screen ready.
bool RegisterTouchWindow();

}  // namespace plat
