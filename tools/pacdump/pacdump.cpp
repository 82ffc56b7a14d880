// pacdump <archive.pac> [<out folder>]: lists every member of a pack archive
// and, given a folder, extracts each one byte for byte under it (the root
// folder included). Reads through the game's own PackArchive.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "gfx/archive.h"

namespace {
namespace fs = std::filesystem;

// The longest path the game can ask for. Each member and folder path is checked against it before
// loading.
constexpr size_t MAX_PATH_CHARS = 259;

// Reads a little-endian 32-bit value.
uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// State shared by the whole recursive walk. failed records any error while the walk goes on, and
// members counts each file record listed.
struct Dump {
  const char* archivePath;
  PackArchive archive;
  bool extract = false;
  fs::path outDir;
  int members = 0;
  bool failed = false;

  // Reports against the archive path and marks the dump failed without stopping the walk.
  void Fail(const std::string& what) {
    std::fprintf(stderr, "pacdump: %s: %s\n", archivePath, what.c_str());
    failed = true;
  }
};

// A name from the archive may only become one file-system name.
bool UsableName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

// Size 0 skips the write but still creates an empty file. The close result is part of the outcome.
bool WriteBytes(const fs::path& path, const uint8_t* data, uint32_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = size == 0 || std::fwrite(data, 1, size, f) == size;
  return (std::fclose(f) == 0) && ok;
}

// File record: byte 0 is the name length, byte 1 the method, bytes 4 to 7 the size and 8 to 11 the
// stored size. The name follows the fixed record.
void DumpMember(Dump& dump, const uint8_t* record, const std::string& archivePath, const fs::path& fsFolder) {
  uint32_t n = record[0];
  std::string name(reinterpret_cast<const char*>(record + PACK_FILE_RECORD_SIZE), n);
  // The member is looked up by the same backslash-joined path the game would use.
  std::string path = archivePath + "\\" + name;
  uint32_t size = Read32(record + 4);
  uint32_t stored = Read32(record + 8);
  std::printf("%10u %10u %s %s\n", size, stored, record[1] == PACK_METHOD_LZSS ? "lzss  " : record[1] == 0 ? "stored" : "?     ",
              path.c_str());
  ++dump.members;
  if (path.size() > MAX_PATH_CHARS) return dump.Fail(path + ": path longer than the game can ask for");
  uint32_t loadedSize = 0;
  // PACK_NOT_FOUND (no member at this path) is told apart from null (a member that could not be
  // read).
  uint8_t* data = dump.archive.Load(path.c_str(), &loadedSize);
  if (data == PACK_NOT_FOUND) return dump.Fail(path + ": not found by its own path (letter case clash?)");
  if (!data) return dump.Fail(path + ": member cannot be read (outside the file, or does not unpack to its size)");
  // A loaded size that differs from the record's means the path led to some other member.
  if (loadedSize != size) {
    std::free(data);
    return dump.Fail(path + ": its path finds another member (letter case clash)");
  }
  // When only listing, every check above still runs, but nothing is written.
  if (dump.extract) {
    if (!UsableName(name)) {
      std::free(data);
      return dump.Fail(path + ": name cannot be a file name");
    }
    if (!WriteBytes(fsFolder / name, data, size)) {
      std::free(data);
      return dump.Fail((fsFolder / name).string() + ": cannot write");
    }
  }
  std::free(data);
}

// Walks the folder record at pos (the directory was checked when it was read).
uint32_t DumpFolder(Dump& dump, uint32_t pos, const std::string& parentPath, const fs::path& fsParent) {
  // Folder record: byte 0 is the name length, bytes 4 to 7 the byte length of its file records,
  // and 8 to 11 that of its subfolders. For example, n 4, fileBlock 30 and subBlock 50 at pos 0
  // give start = size + 4, filesEnd = size + 34, end = size + 84.
  const uint8_t* dir = dump.archive.directory;
  uint32_t n = dir[pos];
  uint32_t fileBlock = Read32(dir + pos + 4);
  uint32_t subBlock = Read32(dir + pos + 8);
  std::string name(reinterpret_cast<const char*>(dir + pos + PACK_FOLDER_RECORD_SIZE), n);
  // The root folder's path is its name alone.
  std::string path = parentPath.empty() ? name : parentPath + "\\" + name;
  uint32_t start = pos + PACK_FOLDER_RECORD_SIZE + n;
  uint32_t filesEnd = start + fileBlock;
  uint32_t end = filesEnd + subBlock;
  // Each failure returns end, so the parent skips this whole subtree and carries on with the next
  // folder.
  if (path.size() > MAX_PATH_CHARS) {
    dump.Fail(path + ": folder path longer than the game can ask for");
    return end;
  }
  fs::path fsFolder = fsParent;
  if (dump.extract) {
    if (!UsableName(name)) {
      dump.Fail(path + ": folder name cannot be a file name");
      return end;
    }
    fsFolder /= name;
    std::error_code ec;
    fs::create_directories(fsFolder, ec);
    if (ec) {
      dump.Fail(fsFolder.string() + ": " + ec.message());
      return end;
    }
  }
  // Each file record spans the fixed size plus its name length.
  for (uint32_t p = start; p < filesEnd; p += PACK_FILE_RECORD_SIZE + dir[p]) DumpMember(dump, dir + p, path, fsFolder);
  // Each call returns the position just past that subfolder, which is where its next sibling
  // starts.
  for (uint32_t p = filesEnd; p < end;) p = DumpFolder(dump, p, path, fsFolder);
  return end;
}

// Checks the header directly, so a missing, short or wrong-magic file gets a specific reason
// before PackArchive opens it.
bool CheckHeader(const char* path, std::string* reason) {
  FILE* f = std::fopen(path, "rb");
  if (!f) {
    *reason = std::strerror(errno);
    return false;
  }
  uint8_t header[PACK_HEADER_SIZE];
  size_t got = std::fread(header, 1, sizeof header, f);
  std::fclose(f);
  if (got != sizeof header) {
    *reason = "shorter than the 16-byte header";
    return false;
  }
  if (Read32(header) != PACK_MAGIC) {
    *reason = "not a pack archive (no \"LE-7\" magic)";
    return false;
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: pacdump <archive.pac> [<out folder>]\n");
    return 2;
  }
  static Dump dump;
  dump.archivePath = argv[1];
  std::string reason;
  if (!CheckHeader(argv[1], &reason)) {
    std::fprintf(stderr, "pacdump: %s: %s\n", argv[1], reason.c_str());
    return 1;
  }
  if (dump.archive.Open(argv[1], FILE_READ) != 0) {
    std::fprintf(stderr, "pacdump: %s: damaged archive (header sizes or directory do not hold together)\n", argv[1]);
    return 1;
  }
  if (argc == 3) {
    dump.extract = true;
    dump.outDir = argv[2];
  }
  // An empty directory lists nothing and reports 0 members. When not extracting, outDir stays
  // empty and is never written to.
  if (dump.archive.directorySize > 0) DumpFolder(dump, 0, "", dump.outDir);
  dump.archive.Close();
  std::printf("%d members\n", dump.members);
  // Exits 1 if any member or folder failed, even though the rest were still listed.
  return dump.failed ? 1 : 0;
}
