// Fuzzes the archive reader: header, directory read, search and member reads.
// An input whose first byte is even is a whole "data.pac" as it is; an odd
// one is a list of (position, value) patches laid over a small valid archive
// before its directory is packed, so the tree walk sees damaged records and
// not only damaged LZSS streams.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "gfx/archive.h"

namespace {
using Bytes = std::vector<uint8_t>;

const char* const PATHS[] = {"Data\\sys.v12", "DATA\\A", "Data\\Sub\\x.bin", "Data\\Sub\\Deep\\y", "Data\\a\\b\\c",
                             "Data\\", "X\\y", ""};

void Put32(Bytes* b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b->push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void Name(Bytes* b, const std::string& name) { b->insert(b->end(), name.begin(), name.end()); }

// A stream of literals only: valid LZSS for any bytes.
Bytes LiteralPack(const Bytes& plain) {
  Bytes out;
  for (size_t i = 0; i < plain.size(); ++i) {
    if (i % 8 == 0) out.push_back(0xFF);
    out.push_back(plain[i]);
  }
  return out;
}

struct Template {
  Bytes directory;
  Bytes data;
};

// Data\{sys.v12 (stored), A (packed)}, Data\Sub\{x.bin}, Data\Sub\Deep\{y}.
Template MakeTemplate() {
  Template t;
  Bytes sys = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  Bytes a = {'a', 'a', 'a', 'a', 'b'};
  Bytes aPacked = LiteralPack(a);
  Bytes x = {'x'};
  Bytes y = {'y', 'y'};
  const uint32_t dirSize = (12 + 4) + (16 + 7) + (16 + 1) + (12 + 3) + (16 + 5) + (12 + 4) + (16 + 1);
  uint32_t offset = 16 + dirSize;
  Bytes& d = t.directory;
  auto folder = [&](const std::string& name, uint32_t files, uint32_t subs) {
    d.insert(d.end(), {static_cast<uint8_t>(name.size()), 0, 0, 0});
    Put32(&d, files);
    Put32(&d, subs);
    Name(&d, name);
  };
  auto file = [&](const std::string& name, uint8_t method, const Bytes& plain, const Bytes& stored) {
    d.insert(d.end(), {static_cast<uint8_t>(name.size()), method, 0, 0});
    Put32(&d, static_cast<uint32_t>(plain.size()));
    Put32(&d, static_cast<uint32_t>(stored.size()));
    Put32(&d, offset);
    Name(&d, name);
    offset += static_cast<uint32_t>(stored.size());
    t.data.insert(t.data.end(), stored.begin(), stored.end());
  };
  folder("Data", (16 + 7) + (16 + 1), (12 + 3) + (16 + 5) + (12 + 4) + (16 + 1));
  file("sys.v12", 0, sys, sys);
  file("A", 1, a, aPacked);
  folder("Sub", 16 + 5, (12 + 4) + (16 + 1));
  file("x.bin", 0, x, x);
  folder("Deep", 16 + 1, 0);
  file("y", 0, y, y);
  return t;
}

Bytes Assemble(const Bytes& directory, const Bytes& data) {
  Bytes packed = LiteralPack(directory);
  for (uint8_t& b : packed) b = ScrambleByte(b);
  Bytes a;
  Put32(&a, PACK_MAGIC);
  Put32(&a, static_cast<uint32_t>(packed.size()));
  Put32(&a, static_cast<uint32_t>(directory.size()));
  Put32(&a, 0);
  a.insert(a.end(), packed.begin(), packed.end());
  a.insert(a.end(), data.begin(), data.end());
  return a;
}

Bytes Patched(const uint8_t* patches, size_t size) {
  static const Template base = MakeTemplate();
  Template t = base;
  size_t total = t.directory.size() + t.data.size();
  for (size_t i = 0; i + 1 < size; i += 2) {
    size_t at = patches[i] % total;
    uint8_t& target = at < t.directory.size() ? t.directory[at] : t.data[at - t.directory.size()];
    target = patches[i + 1];
  }
  return Assemble(t.directory, t.data);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  Bytes file = (data[0] & 1) ? Patched(data + 1, size - 1) : Bytes(data + 1, data + size);
  // The reader takes a file name: hand it an in-memory file.
  static int fd = memfd_create("korvel_pac", 0);
  if (fd < 0) return 0;
  if (ftruncate(fd, 0) != 0) return 0;
  if (!file.empty() && pwrite(fd, file.data(), file.size(), 0) != static_cast<ssize_t>(file.size())) return 0;
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  PackArchive archive;
  if (archive.Open(path, FILE_READ) == 0) {
    for (const char* p : PATHS) {
      uint32_t got = 0;
      uint8_t* block = archive.Load(p, &got);
      if (block != PACK_NOT_FOUND && block) {
        // The block must hold what the size says.
        if (got) block[got - 1] ^= 1;
        std::free(block);
      }
    }
  }
  archive.Close();
  return 0;
}
