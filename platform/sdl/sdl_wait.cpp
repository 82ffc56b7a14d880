// Waiting for the desktop's events: SDL blocks on the window system's
// connection (the browser waits its own way, in platform/web).
#include <SDL.h>

#include <algorithm>
#include <cstdint>

#include "platform/platform.h"
#include "platform/sdl/sdl_display.h"

namespace plat {

void WaitEvents() {
  if (!VideoReady()) {
    SDL_Delay(10);
    return;
  }
  SDL_WaitEventTimeout(nullptr, 100);
  PollEvents();
}

void WaitEventsFor(uint32_t ms) {
  if (!VideoReady()) {
    SDL_Delay(ms);
    return;
  }
  // SDL blocks on the window system's connection here (unless a pad is
  // plugged in, when it polls it every millisecond itself). The event stays
  // queued for PollEvents.
  if (ms > 0) SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint32_t>(ms, INT32_MAX)));
  PollEvents();
}

}  // namespace plat
