// pacbuild <folder> <out.pac> [<tail file> <member>...]: packs a folder tree
// into the game's archive. With a tail file, the members named after it are
// laid out last, in that order, and their bytes go to the tail file: out.pac
// is then the archive's beginning and the tail file the rest (the browser
// fetches the music that way, after the rest).
#include <cstdio>
#include <string>
#include <vector>

#include "tools/toolkit/toolkit.h"

int main(int argc, char** argv) {
  if (argc != 3 && argc < 5) {
    std::fprintf(stderr, "usage: pacbuild <folder> <out.pac> [<tail file> <member>...]\n");
    return 2;
  }
  std::vector<std::string> last(argv + (argc > 3 ? 4 : argc), argv + argc);
  toolkit::Bytes archive, tail;
  std::string error;
  if (!toolkit::BuildPack(argv[1], &archive, &error, last, argc > 3 ? &tail : nullptr)) {
    std::fprintf(stderr, "pacbuild: %s\n", error.c_str());
    return 1;
  }
  if (!toolkit::WriteFile(argv[2], archive, &error)) {
    std::fprintf(stderr, "pacbuild: %s: %s\n", argv[2], error.c_str());
    return 1;
  }
  if (argc > 3 && !toolkit::WriteFile(argv[3], tail, &error)) {
    std::fprintf(stderr, "pacbuild: %s: %s\n", argv[3], error.c_str());
    return 1;
  }
  return 0;
}
