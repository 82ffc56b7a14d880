// Single instance through flock(): the lock goes with the process, so a crash
// never leaves a stale lock behind.
#include "platform/common/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/platform.h"

namespace plat {
namespace {
std::string lockFolder;
int lockFd = -1;
}  // namespace

void SetInstanceLockFolder(const std::string& folder) { lockFolder = folder; }

std::string InstanceLockFolder() {
  if (!lockFolder.empty()) return lockFolder;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return runtime && *runtime ? runtime : "/tmp";
}

bool AcquireInstanceLock(const char* name) {
  if (lockFd >= 0) return true;
  std::string path = InstanceLockFolder() + "/" + name + ".lock";
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return true;  // no lock to be had: never keep the player out for it
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return false;
  }
  lockFd = fd;
  return true;
}

void ReleaseInstanceLock() {
  if (lockFd >= 0) {
    ::flock(lockFd, LOCK_UN);
    ::close(lockFd);
  }
  lockFd = -1;
}

}  // namespace plat
