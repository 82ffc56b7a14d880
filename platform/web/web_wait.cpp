// Waiting for events in the browser: the game's thread is the page's, so a
// wait hands the page back to the browser (Asyncify unwinds the game's stack)
// until the time is up or the player does something, whichever comes first.
// Nothing runs meanwhile: an idle title screen costs the browser nothing
// between its frames. SDL's own wait would look every millisecond instead.
#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cstdint>

#include "platform/platform.h"
#include "platform/sdl/sdl_display.h"
#include "platform/web/web_page.h"
#include "platform/web/web_turns.h"

namespace plat {
namespace {
// The longest wait without a timeout, as on the desktop.
constexpr uint32_t LONGEST_WAIT_MS = 100;

// clang-format off
// What the player does reaches SDL's own handlers first (they queue it); the
// wait ends on the next turn of the browser, after every handler has run. The
// page may also end it at once (Module.korvelWake): the game then runs inside
// the page's own handler, before it returns to the browser, as a page being
// closed needs (page/korvel_page.js) — no promise is involved, as a page
// being closed may run no more of them. (The link names this function among
// Asyncify's imports: it sleeps.)
EM_JS(void, SleepUntilInputOrTimeout, (int ms), {
  if (!Module.korvelWakeOnInput) {
    Module.korvelWakeOnInput = true;
    const wake = () => setTimeout(() => { if (Module.korvelWake) Module.korvelWake(); }, 0);
    for (const type of ['keydown', 'keyup', 'mousedown', 'mouseup', 'mousemove', 'wheel', 'touchstart', 'touchmove',
                        'touchend', 'touchcancel', 'focus', 'blur', 'resize', 'fullscreenchange',
                        'gamepadconnected', 'gamepaddisconnected']) {
      window.addEventListener(type, wake, {capture: true, passive: true});
    }
    document.addEventListener('visibilitychange', wake, {capture: true, passive: true});
  }
  return Asyncify.handleSleep((wakeUp) => {
    Module.korvelTurns = (Module.korvelTurns || 0) + 1;
    let asleep = true;
    const done = () => {
      if (!asleep) return;
      asleep = false;
      clearTimeout(timer);
      if (Module.korvelWake === done) Module.korvelWake = null;
      wakeUp();
    };
    const timer = setTimeout(done, ms);
    Module.korvelWake = done;
  });
});
// clang-format on

// An event SDL queued while the game ran (the browser had a turn in the
// present) ends the wait before it starts, as on the desktop; so does what
// the page told the game meanwhile.
void Wait(uint32_t ms) {
  const bool pageNews = TakePageNews();
  if (ms == 0 || pageNews || SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT)) return;
  SleepForBrowser(ms);
}
}  // namespace

void SleepForBrowser(uint32_t ms) {
  SleepUntilInputOrTimeout(static_cast<int>(std::min<uint32_t>(ms, INT32_MAX)));
  NoteBrowserTurn();
}

void WaitEvents() {
  if (!VideoReady()) {
    SDL_Delay(10);
    return;
  }
  Wait(LONGEST_WAIT_MS);
  PollEvents();
}

void WaitEventsFor(uint32_t ms) {
  if (!VideoReady()) {
    SDL_Delay(ms);
    return;
  }
  Wait(ms);
  PollEvents();
}

}  // namespace plat
