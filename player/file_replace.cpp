// ReplaceFile: write beside, flush, rename over.
#include "player/file_replace.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>

namespace {
std::string ReplacementName(const char* path) { return std::string(path) + REPLACEMENT_SUFFIX; }

bool WriteAll(int fd, const uint8_t* p, uint32_t count) {
  while (count > 0) {
    ssize_t n = ::write(fd, p, count);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    count -= static_cast<uint32_t>(n);
  }
  return true;
}

// The rename itself lives in the folder's entry; flushing the folder makes it
// survive a power cut too. A folder that cannot be flushed is no failure.
void FlushFolderOf(const std::string& path) {
  std::string::size_type slash = path.find_last_of('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

int WriteReplacement(const char* path, const void* bytes, uint32_t count) {
  std::string temp = ReplacementName(path);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return -1;
  bool ok = WriteAll(fd, static_cast<const uint8_t*>(bytes), count) && ::fsync(fd) == 0;
  if (::close(fd) != 0) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    return -1;
  }
  return 0;
}

int RenameReplacement(const char* path) {
  if (std::rename(ReplacementName(path).c_str(), path) != 0) return -1;
  FlushFolderOf(path);
  return 0;
}

int CommitReplacement(const char* path) {
  if (RenameReplacement(path) == 0) return 0;
  ::unlink(ReplacementName(path).c_str());
  return -1;
}

int ReplaceFile(const char* path, const void* bytes, uint32_t count) {
  if (WriteReplacement(path, bytes, count) != 0) return -1;
  return CommitReplacement(path);
}
