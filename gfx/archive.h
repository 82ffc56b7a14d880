// The pack archive "data.pac": header, scrambled LZSS-packed directory, stored
// or packed members; the LZSS decoder; paths of files outside the archive; the
// bank loaders.
#pragma once
#include <cstdint>

#include "services/gamefile.h"
#include "gfx/surface.h"

class CV12;

enum : uint32_t {
  PACK_MAGIC = 0x372D454C,  // "LE-7"
  PACK_HEADER_SIZE = 16,
  PACK_FOLDER_RECORD_SIZE = 12,
  PACK_FILE_RECORD_SIZE = 16,
  PACK_METHOD_STORED = 0,
  PACK_METHOD_LZSS = 1,
};

// Returned by PackArchive::Load for a path that is not in the archive.
inline uint8_t* const PACK_NOT_FOUND = reinterpret_cast<uint8_t*>(static_cast<intptr_t>(-1));

struct PackArchive {
  uint8_t* directory = nullptr;
  uint32_t directorySize = 0;
  uint32_t cursor = 0;
  int32_t dataBase = 0;
  GameFile file;

  PackArchive() = default;
  ~PackArchive() { Close(); }
  PackArchive(const PackArchive&) = delete;
  PackArchive& operator=(const PackArchive&) = delete;

  int Open(const char* path, int mode);
  int ReadDirectory();
  // A new malloc'ed block with the member's bytes and *outSize, PACK_NOT_FOUND
  // when the path is not in the archive, or null when it could not be read.
  uint8_t* Load(const char* path, uint32_t* outSize);
  void Close();
  bool IsOpen() const { return directory != nullptr; }
};

extern PackArchive GameArchive;

// Okumura's LZSS with a zero-filled ring. Never writes past outCapacity bytes
// and never reads past inLength; returns the number of bytes written.
uint32_t LzssDecode(uint32_t inLength, const uint8_t* in, uint8_t* out, uint32_t outCapacity);
// True when the stream decodes to exactly size bytes: not fewer, and no byte
// left over that would not fit.
bool LzssDecodeExact(uint32_t inLength, const uint8_t* in, uint8_t* out, uint32_t size);
// The archive's directory scramble and its inverse (one byte at a time).
uint8_t ScrambleByte(uint8_t b);
uint8_t UnscrambleByte(uint8_t b);
// Upper-cases a-z in place, leaving Shift-JIS double-byte characters alone.
void FoldPathCase(char* text);

// Opens data.pac; -1 after the archive's message.
int OpenGameArchive();
void CloseGameArchive();
// The archive's message: data.pac missing or not the game's version, and the
// game ending.
void ShowArchiveMessage();
int LoadBank(const char* archivePath, CV12* bank);
int LoadBlock(const char* archivePath, MemBlock* block);
int LoadSystemBanks();
// The title's bank and the town's and war's banks, loaded after start-up. On
// a missing or damaged bank: -1 after the archive's message, as the game ends.
int ReloadTitleBank();
int LoadGameBanks();


// Checks that a .v12 image keeps every offset, row and run inside its bytes.
bool V12IsSound(const uint8_t* image, uint32_t bytes);
