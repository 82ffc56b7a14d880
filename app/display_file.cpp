// Reading and writing the display file; anything odd in it is ignored, as if
// the file were not there.
#include "app/display_file.h"

#include <cstdio>
#include <cstring>

#include "app/command_line.h"

bool ReadDisplayFile(const std::string& path, plat::DisplayChoice* choice) {
  std::FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return false;
  char line[64] = {};
  bool read = std::fgets(line, sizeof line, f) != nullptr;
  std::fclose(f);
  if (!read) return false;

  char mode[16] = {};
  int scale = 0;
  char extra = 0;
  if (std::sscanf(line, "%15s %d %c", mode, &scale, &extra) != 2) return false;
  if (scale < 1 || scale > MAX_SCALE) return false;
  if (std::strcmp(mode, "window") == 0) {
    *choice = plat::DisplayChoice{scale, false};
  } else if (std::strcmp(mode, "fullscreen") == 0) {
    *choice = plat::DisplayChoice{scale, true};
  } else {
    return false;
  }
  return true;
}

bool WriteDisplayFile(const std::string& path, const plat::DisplayChoice& choice) {
  // Written whole to a side file and renamed over, so a crash leaves the old
  // file or the new one, never half of one.
  std::string side = path + ".new";
  std::FILE* f = std::fopen(side.c_str(), "w");
  if (!f) return false;
  int scale = choice.scale >= 1 && choice.scale <= MAX_SCALE ? choice.scale : 1;
  bool ok = std::fprintf(f, "%s %d\n", choice.fullScreen ? "fullscreen" : "window", scale) > 0;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok || std::rename(side.c_str(), path.c_str()) != 0) {
    std::remove(side.c_str());
    return false;
  }
  return true;
}
