// Fuzzes the archive reader: the input is a whole "data.pac" (header,
// directory, members); it is opened, searched for a few paths and every
// member found is read.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "gfx/archive.h"

namespace {
const char* const PATHS[] = {"Data\\sys.v12", "DATA\\A", "Data\\Sub\\x.bin", "Data\\a\\b\\c", "Data\\", "X\\y", ""};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The reader takes a file name: hand it an in-memory file.
  static int fd = memfd_create("korvel_pac", 0);
  if (fd < 0) return 0;
  if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  PackArchive archive;
  if (archive.Open(path, FILE_READ) == 0) {
    for (const char* p : PATHS) {
      uint32_t got = 0;
      uint8_t* block = archive.Load(p, &got);
      if (block != PACK_NOT_FOUND && block) {
        // Touch the last byte: the block must hold what the size says.
        if (got) block[got - 1] ^= 1;
        std::free(block);
      }
    }
  }
  archive.Close();
  return 0;
}
