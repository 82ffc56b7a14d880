// The desktop machine: free disk space, the program's own folder, the touch
// screen, and nothing to keep for a player leaving.
#include <SDL.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "platform/platform.h"
#include "platform/sdl/sdl_devices.h"

namespace plat {

uint64_t FreeDiskBytes() {
  struct statvfs st {};
  if (::statvfs(".", &st) != 0) return ~uint64_t{0};
  return static_cast<uint64_t>(st.f_bavail) * st.f_frsize;
}

std::string ProgramFolder() {
  char path[4096];
  ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "./";
  path[n] = 0;
  std::string s(path);
  size_t slash = s.rfind('/');
  return slash == std::string::npos ? "./" : s.substr(0, slash + 1);
}

bool TouchScreenReady() { return SDL_GetNumTouchDevices() > 0; }

// The close box reaches the game's own loop, which saves before the window
// closes.
void OfferLeavingSave(const uint8_t*, size_t) {}

}  // namespace plat
