// pacbuild <folder> <out.pac>: packs a folder tree into the game's archive.
#include <cstdio>
#include <string>

#include "tools/toolkit/toolkit.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: pacbuild <folder> <out.pac>\n");
    return 2;
  }
  toolkit::Bytes archive;
  std::string error;
  if (!toolkit::BuildPack(argv[1], &archive, &error)) {
    std::fprintf(stderr, "pacbuild: %s\n", error.c_str());
    return 1;
  }
  if (!toolkit::WriteFile(argv[2], archive, &error)) {
    std::fprintf(stderr, "pacbuild: %s: %s\n", argv[2], error.c_str());
    return 1;
  }
  return 0;
}
