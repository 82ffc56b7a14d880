// iconsizes: the desktop's icons, made from the 32 x 32 window icon artgen
// paints. Each size is the same picture by nearest neighbour, colour 0 clear,
// written as <out dir>/<N>x<N>/apps/<name>.png (the hicolor theme's layout).
//
//   iconsizes <icon png> <out dir> <name> <size>...
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "tools/toolkit/toolkit.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: iconsizes <icon png> <out dir> <name> <size>...\n");
    return 2;
  }
  toolkit::IndexedImage icon;
  std::string error;
  if (!toolkit::ReadIndexedPng(argv[1], &icon, &error)) {
    std::fprintf(stderr, "iconsizes: %s\n", error.c_str());
    return 1;
  }
  if (icon.width <= 0 || icon.height <= 0) {
    std::fprintf(stderr, "iconsizes: %s: empty picture\n", argv[1]);
    return 1;
  }
  for (int i = 4; i < argc; ++i) {
    int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "iconsizes: bad size '%s'\n", argv[i]);
      return 2;
    }
    toolkit::IndexedImage out;
    out.width = out.height = size;
    out.palette = icon.palette;
    out.paletteSize = icon.paletteSize;
    out.transparent = icon.transparent >= 0 ? icon.transparent : 0;
    out.pixels.resize(static_cast<size_t>(size) * size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x)
        out.pixels[static_cast<size_t>(y) * size + x] =
            icon.pixels[static_cast<size_t>(y * icon.height / size) * icon.width + x * icon.width / size];
    fs::path folder = fs::path(argv[2]) / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
    fs::create_directories(folder);
    std::string path = (folder / (std::string(argv[3]) + ".png")).string();
    if (!toolkit::WriteIndexedPng(path, out, &error)) {
      std::fprintf(stderr, "iconsizes: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
