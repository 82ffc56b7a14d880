// GameFile: POSIX files behind the game's two open modes.
#include "services/gamefile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/platform.h"

namespace {
// A reader waits while another program holds the file locked for writing.
constexpr int READ_ATTEMPTS = 10;
// With READ_ATTEMPTS this bounds the wait for a locked file to nine sleeps, about 900 ms, since no
// sleep follows the last attempt.
constexpr uint32_t READ_RETRY_MS = 100;

// Transfers everything or fails; short reads and writes are retried.
bool TransferAll(int fd, void* buffer, uint32_t count, bool writing) {
  auto* p = static_cast<uint8_t*>(buffer);
  while (count > 0) {
    // n is what this one call moved; the loop advances p and lowers count by it until count
    // reaches 0.
    ssize_t n = writing ? ::write(fd, p, count) : ::read(fd, p, count);
    if (n < 0 && errno == EINTR) continue;
    // A result of 0 fails the transfer instead of looping forever, so reading past the end of the
    // file returns false.
    if (n <= 0) return false;
    p += n;
    count -= static_cast<uint32_t>(n);
  }
  return true;
}
}  // namespace

int GameFile::Open(const char* name, int mode) {
  // Any descriptor already held is closed first, so reopening the same GameFile does not keep the
  // earlier file open.
  Close();
  if (mode == FILE_READ) {
    for (int attempt = 1; attempt <= READ_ATTEMPTS; ++attempt) {
      fd = ::open(name, O_RDONLY | O_CLOEXEC);
      if (fd < 0) break;
      // A writer holding an exclusive lock is the sharing violation of old.
      if (::flock(fd, LOCK_SH | LOCK_NB) == 0) break;
      ::close(fd);
      fd = -1;
      // Only a lock held by someone else (EWOULDBLOCK) is retried; any other flock error, or the
      // last attempt, gives up with fd at -1.
      if (errno != EWOULDBLOCK || attempt == READ_ATTEMPTS) break;
      plat::SleepMs(READ_RETRY_MS);
    }
    if (fd >= 0) posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  } else if (mode == FILE_WRITE) {
    fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ::close(fd);
      fd = -1;
    }
  }
  // A mode other than FILE_READ or FILE_WRITE opens nothing and returns -1.
  return fd >= 0 ? 0 : -1;
}

int32_t GameFile::Seek(int32_t distance, int method) {
  if (fd < 0) return -1;
  // Any other method, FILE_BEGIN included, seeks from the start of the file.
  int whence = method == FILE_CURRENT ? SEEK_CUR : method == FILE_END ? SEEK_END : SEEK_SET;
  off_t pos = ::lseek(fd, distance, whence);
  return pos < 0 ? -1 : static_cast<int32_t>(pos);
}

uint32_t GameFile::Size() {
  struct stat st {};
  // 0 stands for an empty file, for no open file and for a failed fstat alike.
  if (fd < 0 || ::fstat(fd, &st) != 0) return 0;
  return static_cast<uint32_t>(st.st_size);
}

int GameFile::Write(const void* buffer, uint32_t count) {
  return fd >= 0 && TransferAll(fd, const_cast<void*>(buffer), count, true) ? 1 : 0;
}

int GameFile::WriteByte(int value) {
  uint8_t b = static_cast<uint8_t>(value);
  return Write(&b, 1);
}

int GameFile::Read(void* buffer, uint32_t count) {
  return fd >= 0 && TransferAll(fd, buffer, count, false) ? 1 : 0;
}

int GameFile::ReadByte() {
  uint8_t b = 0;
  // On failure b keeps its initial 0, so a failed read looks the same as reading a zero byte.
  Read(&b, 1);
  return b;
}

void GameFile::Close() {
  if (fd >= 0) ::close(fd);
  // fd is reset even when nothing was open, so Open and the destructor can both call Close at any
  // time.
  fd = -1;
}
