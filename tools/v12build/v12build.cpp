// v12build [--transparent N|none] <out.v12> <palette.png|.pal> <frame0.png> ...
// Turns indexed PNG frames into one .v12 bank with one palette. The frames'
// pixel values are indexes into that palette (their own PNG palettes are not
// used). Palette index 0 is transparent unless --transparent says otherwise:
// the game's art keeps 0 for "no pixel here".
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "tools/toolkit/toolkit.h"

namespace {
int Usage() {
  std::fprintf(stderr, "usage: v12build [--transparent N|none] <out.v12> <palette.png|.pal> <frame0.png> [frame1.png ...]\n");
  return 2;
}

bool ParseTransparent(const char* text, int* out) {
  if (std::strcmp(text, "none") == 0) {
    *out = toolkit::NO_TRANSPARENT;
    return true;
  }
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!*text || *end || v < 0 || v > 255) return false;
  *out = static_cast<int>(v);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  int transparent = 0;
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--transparent") == 0) {
      if (i + 1 >= argc || !ParseTransparent(argv[i + 1], &transparent)) return Usage();
      ++i;
    } else {
      args.emplace_back(argv[i]);
    }
  }
  if (args.size() < 3) return Usage();

  std::string error;
  std::vector<toolkit::Palette> palettes(1);
  if (!toolkit::ReadPalette(args[1], &palettes[0], &error)) {
    std::fprintf(stderr, "v12build: %s: %s\n", args[1].c_str(), error.c_str());
    return 1;
  }
  std::vector<toolkit::V12Frame> frames;
  for (size_t i = 2; i < args.size(); ++i) {
    toolkit::IndexedImage image;
    if (!toolkit::ReadIndexedPng(args[i], &image, &error)) {
      std::fprintf(stderr, "v12build: %s: %s\n", args[i].c_str(), error.c_str());
      return 1;
    }
    toolkit::V12Frame frame;
    frame.width = image.width;
    frame.height = image.height;
    frame.pixels = std::move(image.pixels);
    // Laid out alone first, so a frame that cannot be stored is named by file.
    toolkit::Bytes alone;
    if (!toolkit::BuildV12({frame}, palettes, transparent, &alone, &error)) {
      std::fprintf(stderr, "v12build: %s: %s\n", args[i].c_str(), error.c_str());
      return 1;
    }
    frames.push_back(std::move(frame));
  }
  toolkit::Bytes bank;
  if (!toolkit::BuildV12(frames, palettes, transparent, &bank, &error)) {
    std::fprintf(stderr, "v12build: %s\n", error.c_str());
    return 1;
  }
  if (!toolkit::WriteFile(args[0], bank, &error)) {
    std::fprintf(stderr, "v12build: %s: %s\n", args[0].c_str(), error.c_str());
    return 1;
  }
  return 0;
}
