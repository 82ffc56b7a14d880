// PackArchive: reading "data.pac"'s header and directory, finding a member by
// its path and unpacking it; the archive's paths.
#include "gfx/archive.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "services/errors.h"
#include "services/game_folders.h"
#include "services/language.h"
#include "services/messagebox.h"
#include "gfx/bytes.h"

PackArchive GameArchive;

namespace {
constexpr const char* WRONG_FORMAT_TEXT = PlayerTextMark("ファイル形式が違います！");
constexpr const char* MISSING_ARCHIVE_FORMAT =
    PlayerTextMark("%s が見つかりません\n又はバージョンが違います\n強制的に終了します");
constexpr const char* WARNING_CAPTION = "KORVEL";
constexpr const char* PLAIN_CAPTION = "Box";
constexpr unsigned BOX_WARNING = 0x80;
constexpr size_t MAX_PATH_CHARS = 259;
// Every LZSS flag byte carries at most eight 2-byte references of 18 bytes, so
// no stream unpacks to more than nine times its length.
constexpr uint64_t LZSS_MAX_GROWTH = 9;


bool IsLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// One folder record: where its name, file block and sub-folder block lie.
struct FolderExtent {
  uint32_t nameLength;
  uint32_t filesStart;
  uint32_t filesEnd;
  uint32_t end;
};

// Reads the folder record at pos; false when it or its blocks reach past limit.
bool ReadFolder(const uint8_t* dir, uint32_t pos, uint32_t limit, FolderExtent* out) {
  if (pos >= limit || limit - pos < PACK_FOLDER_RECORD_SIZE) return false;
  uint32_t n = dir[pos];
  if (limit - pos - PACK_FOLDER_RECORD_SIZE < n) return false;
  uint64_t filesStart = static_cast<uint64_t>(pos) + PACK_FOLDER_RECORD_SIZE + n;
  uint64_t filesEnd = filesStart + Read32(dir + pos + 4);
  uint64_t end = filesEnd + Read32(dir + pos + 8);
  if (end > limit) return false;
  *out = FolderExtent{n, static_cast<uint32_t>(filesStart), static_cast<uint32_t>(filesEnd), static_cast<uint32_t>(end)};
  return true;
}

// The file records of a block must tile it exactly.
bool FileBlockSound(const uint8_t* dir, uint32_t pos, uint32_t end) {
  while (pos < end) {
    if (end - pos < PACK_FILE_RECORD_SIZE) return false;
    uint32_t n = dir[pos];
    if (end - pos - PACK_FILE_RECORD_SIZE < n) return false;
    pos += PACK_FILE_RECORD_SIZE + n;
  }
  return true;
}

// Checks the whole tree under the root folder once, so that a damaged
// directory counts as a broken archive rather than as missing members. Bytes
// after the root folder are never searched and are not looked at.
bool DirectorySound(const uint8_t* dir, uint32_t size) {
  if (size == 0) return true;
  FolderExtent root;
  if (!ReadFolder(dir, 0, size, &root) || !FileBlockSound(dir, root.filesStart, root.filesEnd)) return false;
  // Each nesting level takes at least one record, which bounds the stack.
  uint32_t depthLimit = size / PACK_FOLDER_RECORD_SIZE + 1;
  auto* ends = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) * depthLimit));
  if (!ends) {
    NoteOutOfMemory();
    return false;
  }
  uint32_t depth = 0;
  ends[depth++] = root.end;
  uint32_t pos = root.filesEnd;
  bool sound = true;
  while (depth > 0) {
    if (pos == ends[depth - 1]) {
      --depth;
      continue;
    }
    FolderExtent folder;
    if (depth >= depthLimit || !ReadFolder(dir, pos, ends[depth - 1], &folder) ||
        !FileBlockSound(dir, folder.filesStart, folder.filesEnd)) {
      sound = false;
      break;
    }
    ends[depth++] = folder.end;
    pos = folder.filesEnd;
  }
  std::free(ends);
  return sound;
}

// Reads one member's bytes as its file record describes them; null when the
// record points outside the archive, names an unknown method or does not
// unpack to exactly its recorded size.
uint8_t* ReadMember(PackArchive& archive, const uint8_t* record) {
  uint32_t method = record[1];
  uint32_t size = Read32(record + 4);
  uint32_t stored = Read32(record + 8);
  int64_t start = static_cast<int64_t>(Read32(record + 12)) + archive.dataBase;
  if (method != PACK_METHOD_STORED && method != PACK_METHOD_LZSS) return nullptr;
  uint32_t span = method == PACK_METHOD_STORED ? size : stored;
  if (start < 0 || start > INT32_MAX || size > INT32_MAX) return nullptr;
  if (static_cast<uint64_t>(start) + span > archive.file.Size()) return nullptr;
  if (method == PACK_METHOD_LZSS && size > stored * LZSS_MAX_GROWTH) return nullptr;
  if (archive.file.Seek(static_cast<int32_t>(start), FILE_BEGIN) != start) return nullptr;

  auto* block = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  if (!block) {
    NoteOutOfMemory();
    return nullptr;
  }
  bool ok;
  if (method == PACK_METHOD_STORED) {
    ok = archive.file.Read(block, size) != 0;
  } else {
    MemBlock packed;
    ok = packed.Alloc(static_cast<int32_t>(stored)) == 0 && archive.file.Read(packed.data, stored) != 0 &&
         LzssDecodeExact(stored, packed.data, block, size);
  }
  if (!ok) {
    std::free(block);
    return nullptr;
  }
  return block;
}

// Searches the folder whose record is at the cursor for path (which must begin
// with the folder's name and a backslash). limit is where the enclosing block
// ends; nothing past it belongs to this folder.
uint8_t* SearchFolder(PackArchive& archive, const char* path, uint32_t limit, uint32_t* outSize) {
  const uint8_t* dir = archive.directory;
  FolderExtent folder;
  if (!ReadFolder(dir, archive.cursor, limit, &folder)) {
    archive.cursor = limit;
    return PACK_NOT_FOUND;
  }
  char name[256 + 2];
  std::memcpy(name, dir + archive.cursor + PACK_FOLDER_RECORD_SIZE, folder.nameLength);
  name[folder.nameLength] = '\\';
  name[folder.nameLength + 1] = '\0';
  FoldPathCase(name);
  size_t nameLength = std::strlen(name);
  archive.cursor = folder.filesStart;

  if (std::strncmp(path, name, nameLength) != 0) {
    archive.cursor = folder.end;
    return PACK_NOT_FOUND;
  }
  const char* rest = path + nameLength;

  if (std::strchr(rest, '\\')) {
    // Only this folder's own sub-folders are searched, never what follows them.
    archive.cursor = folder.filesEnd;
    while (archive.cursor < folder.end) {
      uint8_t* found = SearchFolder(archive, rest, folder.end, outSize);
      if (found != PACK_NOT_FOUND) return found;
    }
    archive.cursor = folder.end;
    return PACK_NOT_FOUND;
  }

  while (archive.cursor < folder.filesEnd) {
    uint32_t pos = archive.cursor;
    if (folder.filesEnd - pos < PACK_FILE_RECORD_SIZE) break;
    uint32_t n = dir[pos];
    if (folder.filesEnd - pos - PACK_FILE_RECORD_SIZE < n) break;
    archive.cursor = pos + PACK_FILE_RECORD_SIZE + n;
    char fileName[256 + 1];
    std::memcpy(fileName, dir + pos + PACK_FILE_RECORD_SIZE, n);
    fileName[n] = '\0';
    FoldPathCase(fileName);
    if (std::strcmp(fileName, rest) == 0) {
      *outSize = Read32(dir + pos + 4);
      return ReadMember(archive, dir + pos);
    }
  }
  archive.cursor = folder.end;
  return PACK_NOT_FOUND;
}
}  // namespace

int PackArchive::Open(const char* path, int mode) {
  if (file.Open(path, mode) != 0) return -1;
  if (ReadDirectory() != 0) {
    file.Close();
    return -1;
  }
  return 0;
}

int PackArchive::ReadDirectory() {
  if (!file.IsOpen()) return -1;
  std::free(directory);
  directory = nullptr;
  directorySize = 0;
  cursor = 0;

  uint8_t header[PACK_HEADER_SIZE];
  if (file.Seek(0, FILE_BEGIN) != 0 || file.Read(header, sizeof header) == 0) return -1;
  if (Read32(header) != PACK_MAGIC) {
    ShowMessage(0, PlayerText(WRONG_FORMAT_TEXT), PLAIN_CAPTION);
    return -1;
  }
  uint32_t stored = Read32(header + 4);
  uint32_t unpacked = Read32(header + 8);
  // A header whose sizes the file cannot hold is a damaged archive.
  uint32_t fileSize = file.Size();
  if (fileSize < PACK_HEADER_SIZE || stored > fileSize - PACK_HEADER_SIZE || stored > INT32_MAX) return -1;
  if (unpacked > stored * LZSS_MAX_GROWTH) return -1;
  dataBase = static_cast<int32_t>(stored - unpacked);

  MemBlock scratch;
  if (scratch.Alloc(static_cast<int32_t>(stored)) != 0) return -1;
  if (file.Read(scratch.data, stored) == 0) return -1;
  for (uint32_t i = 0; i < stored; ++i) scratch.data[i] = UnscrambleByte(scratch.data[i]);

  auto* unpackedDir = static_cast<uint8_t*>(std::malloc(unpacked ? unpacked : 1));
  if (!unpackedDir) {
    NoteOutOfMemory();
    return -1;
  }
  if (!LzssDecodeExact(stored, scratch.data, unpackedDir, unpacked) || !DirectorySound(unpackedDir, unpacked)) {
    std::free(unpackedDir);
    return -1;
  }
  directory = unpackedDir;
  directorySize = unpacked;
  return 0;
}

uint8_t* PackArchive::Load(const char* path, uint32_t* outSize) {
  cursor = 0;
  *outSize = 0;
  if (!directory) return PACK_NOT_FOUND;
  char folded[MAX_PATH_CHARS + 1];
  std::strncpy(folded, path, MAX_PATH_CHARS);
  folded[MAX_PATH_CHARS] = '\0';
  FoldPathCase(folded);
  return SearchFolder(*this, folded, directorySize, outSize);
}

void PackArchive::Close() {
  std::free(directory);
  directory = nullptr;
  directorySize = 0;
  cursor = 0;
  file.Close();
}

void FoldPathCase(char* text) {
  for (auto* p = reinterpret_cast<uint8_t*>(text); *p; ++p) {
    if (IsLeadByte(*p)) {
      // A lead byte at the very end has no trail byte to skip.
      if (p[1] == 0) break;
      ++p;
    } else if (*p >= 'a' && *p <= 'z') {
      *p = static_cast<uint8_t>(*p - 'a' + 'A');
    }
  }
}

void ShowArchiveMessage() {
  char text[PROGRAM_DIR_SIZE + 512];
  std::snprintf(text, sizeof text, PlayerFormat(MISSING_ARCHIVE_FORMAT), BuildDataPath(ARCHIVE_NAME));
  ShowMessage(BOX_WARNING, text, WARNING_CAPTION);
}

int OpenGameArchive() {
  if (GameArchive.Open(BuildDataPath(ARCHIVE_NAME), FILE_READ) != 0) {
    ShowArchiveMessage();
    return -1;
  }
  return 0;
}

void CloseGameArchive() { GameArchive.Close(); }
