// What the page tells the game, as the plain events a window would send.
//
// Held still: a hidden page, or the touch edition's phone held upright, is a
// window in the background: the game loses the focus and no frame runs until
// the page lets go (SDL's own focus events meanwhile are kept back, so a
// click on the page does not start it again).
//
// Left: a page hidden or closed may never be seen again; the game hears it as
// it hears the desktop's close box, but plays on (input/events.h). A tab being
// closed may give the game no turn to save in (the browser may stop the
// page's script at any point), so the game also holds, between its frames,
// the save leaving would write, which the page takes and keeps first thing as
// it is left.
//
// The war's commands: the touch edition's buttons beside the frame press the
// very keys (those the player's controls give them) and the right button a
// keyboard and mouse would, so the game and its recordings cannot tell them
// apart.
#include "platform/web/web_page.h"

#include <emscripten.h>

#include <algorithm>
#include <cstring>

#include "platform/common/event_queue.h"
#include "platform/platform.h"

namespace plat {
namespace {
// Whether the page holds the game still, and whether SDL last said the
// window has the focus (it opens with it).
bool held = false;
bool sdlFocus = true;
// The page posted something since the game last waited.
bool news = false;

// The page's buttons, by the numbers page/korvel_page.js gives them.
enum PageCommand { COMMAND_PAUSE, COMMAND_FORMATION, COMMAND_RUSH, COMMAND_FAST };

void PostFromPage(const Event& e) {
  PostEvent(e);
  news = true;
}

void Post(EventKind kind) {
  Event e;
  e.kind = kind;
  PostFromPage(e);
}

// What leaving would save now, for the page to take (KorvelLeavingSave…):
// room for the 88-byte save file and more.
uint8_t leavingSave[128];
size_t leavingSaveSize = 0;
}  // namespace

void OfferLeavingSave(const uint8_t* bytes, size_t size) {
  leavingSaveSize = bytes ? std::min(size, sizeof leavingSave) : 0;
  if (leavingSaveSize) std::memcpy(leavingSave, bytes, leavingSaveSize);
}

bool PageHoldsGame() { return held; }

bool TakePageNews() {
  const bool told = news;
  news = false;
  return told;
}

bool PageTakesWindowEvent(const SDL_Event& e) {
  if (e.type != SDL_WINDOWEVENT) return false;
  if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
    sdlFocus = true;
    return held;
  }
  if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) sdlFocus = false;
  return false;
}
}  // namespace plat

extern "C" {
// The page holds the game still (1) or lets it go (0).
EMSCRIPTEN_KEEPALIVE void KorvelPageHolds(int hold) {
  using namespace plat;
  if ((hold != 0) == held) return;
  held = hold != 0;
  if (held) {
    Post(EVENT_FOCUS_LOST);
  } else if (sdlFocus) {
    Post(EVENT_FOCUS_GAINED);
  }
}

// The page was hidden or is being closed.
EMSCRIPTEN_KEEPALIVE void KorvelPageLeft() { plat::Post(plat::EVENT_PAGE_HIDDEN); }

// The save leaving would write now (its size 0 when leaving saves nothing):
// read only, so the page may ask from any handler, however often.
EMSCRIPTEN_KEEPALIVE int KorvelLeavingSaveSize() { return static_cast<int>(plat::leavingSaveSize); }
EMSCRIPTEN_KEEPALIVE const uint8_t* KorvelLeavingSaveBytes() { return plat::leavingSave; }

// One of the page's buttons for the war's commands went down (1) or up (0):
// pause, rush and fast press the keys the player's controls give them (as
// the game was made: Escape, Space and Shift), and the formation the right
// button, pressed where the pointer is (where the finger last was), which
// faces the squad that way.
EMSCRIPTEN_KEEPALIVE void KorvelPageCommand(int command, int down) {
  using namespace plat;
  auto postCommand = [down](WarCommand c) {
    Event e;
    e.kind = down ? EVENT_COMMAND_DOWN : EVENT_COMMAND_UP;
    e.command = c;
    PostFromPage(e);
  };
  switch (command) {
    case COMMAND_PAUSE:
      postCommand(WAR_COMMAND_PAUSE);
      break;
    case COMMAND_RUSH:
      postCommand(WAR_COMMAND_RUSH);
      break;
    case COMMAND_FAST:
      postCommand(WAR_COMMAND_FAST);
      break;
    case COMMAND_FORMATION: {
      Event e;
      e.kind = down ? EVENT_BUTTON_DOWN : EVENT_BUTTON_UP;
      e.button = POINTER_RIGHT;
      CursorPos(&e.x, &e.y);
      PostFromPage(e);
      break;
    }
    default:
      break;
  }
}
}
