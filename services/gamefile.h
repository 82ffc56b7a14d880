// GameFile: the file handle wrapper with its two open modes, and the little
// services the rest of the program uses instead of the system.
#pragma once
#include <cstdint>
#include <cstdio>

enum : int { FILE_READ = 2, FILE_WRITE = 4 };
enum : int { FILE_BEGIN = 0, FILE_CURRENT = 1, FILE_END = 2 };

class GameFile {
 public:
  GameFile() = default;
  ~GameFile() { Close(); }
  GameFile(const GameFile&) = delete;
  GameFile& operator=(const GameFile&) = delete;

  // 0, or -1. FILE_READ retries a locked file up to 10 times, 100 ms apart.
  int Open(const char* name, int mode);
  int32_t Seek(int32_t distance, int method);
  uint32_t Size();
  // Result: 1 when every byte was transferred, 0 otherwise.
  int Write(const void* buffer, uint32_t count);
  int WriteByte(int value);
  int Read(void* buffer, uint32_t count);
  int ReadByte();
  void Close();
  bool IsOpen() const { return fd >= 0; }

 private:
  int fd = -1;
};
