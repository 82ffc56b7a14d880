// The machine as a browser offers it: the program's folder is the page's file
// system (the player's files live in browser storage there, see page/korvel.js),
// free space is what the storage quota leaves, and the single-instance lock is
// a Web Lock, which the browser lets go of with the tab. A touch screen is
// known from the page before SDL has seen a finger.
#include <SDL.h>
#include <emscripten.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_devices.h"

namespace plat {
namespace {
// clang-format off
EM_ASYNC_JS(double, StorageBytesLeft, (), {
  try {
    if (navigator.storage && navigator.storage.estimate) {
      const e = await navigator.storage.estimate();
      if (e.quota !== undefined && e.usage !== undefined) return Math.max(0, e.quota - e.usage);
    }
  } catch (err) {}
  return -1;
});

// Takes the named lock when nobody holds it and keeps it until released;
// 1 when held, 0 when another tab of this profile holds it.
EM_ASYNC_JS(int, TakeWebLock, (const char* namePtr), {
  const name = UTF8ToString(namePtr);
  if (!navigator.locks) return 1;  // no locks to be had: never keep the player out for it
  return await new Promise((answer) => {
    navigator.locks.request(name, {ifAvailable: true}, (lock) => {
      if (!lock) {
        Module.korvelLockRefused = true;
        answer(0);
        return undefined;
      }
      answer(1);
      return new Promise((release) => { Module.korvelReleaseLock = release; });
    }).catch(() => answer(1));
  });
});

EM_JS(int, PageHasTouch, (), { return navigator.maxTouchPoints > 0 ? 1 : 0; });

EM_JS(void, DropWebLock, (), {
  if (Module.korvelReleaseLock) Module.korvelReleaseLock();
  Module.korvelReleaseLock = null;
});
// clang-format on

bool lockHeld = false;
}  // namespace

bool AcquireInstanceLock(const char* name) {
  if (lockHeld) return true;
  lockHeld = TakeWebLock(name) != 0;
  return lockHeld;
}

void ReleaseInstanceLock() {
  if (lockHeld) DropWebLock();
  lockHeld = false;
}

uint64_t FreeDiskBytes() {
  double left = StorageBytesLeft();
  return left < 0 ? ~uint64_t{0} : static_cast<uint64_t>(left);
}

bool TouchScreenReady() { return PageHasTouch() != 0 || SDL_GetNumTouchDevices() > 0; }

// The page puts the archive in /korvel/share/korvel/ and mounts the player's
// storage on /korvel/bin/, so the game's own search finds both.
std::string ProgramFolder() { return "/korvel/bin/"; }

}  // namespace plat
