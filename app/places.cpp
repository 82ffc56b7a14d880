// The archive's and the player's files' places: beside the program when it can
// be, the desktop's usual folders when it is installed read-only.
#include "app/places.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {
constexpr const char* ARCHIVE = "data.pac";
constexpr const char* SAVE = "k_save.dat";
constexpr const char* INSTALLED_DATA = "../share/korvel/";

bool IsFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string WithSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

// mkdir -p: every missing folder on the way, private to the player.
bool MakeFolders(const std::string& folder) {
  for (size_t i = 1; i <= folder.size(); ++i) {
    if (i < folder.size() && folder[i] != '/') continue;
    std::string part = folder.substr(0, i);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return IsFolder(folder);
}
}  // namespace

std::string FindArchive(const std::string& programFolder, const std::string& dataFlag) {
  if (!dataFlag.empty()) {
    if (IsFolder(dataFlag)) {
      std::string inside = WithSlash(dataFlag) + ARCHIVE;
      return IsFile(inside) ? inside : std::string();
    }
    return IsFile(dataFlag) ? dataFlag : std::string();
  }
  std::string beside = WithSlash(programFolder) + ARCHIVE;
  if (IsFile(beside)) return beside;
  std::string installed = WithSlash(programFolder) + INSTALLED_DATA + ARCHIVE;
  if (IsFile(installed)) return installed;
  return std::string();
}

std::string ChooseSaveFolder(const std::string& programFolder, const char* xdgDataHome, const char* home) {
  std::string beside = WithSlash(programFolder);
  // A save beside the program is the player's, wherever else one may lie.
  if (IsFile(beside + SAVE)) return beside;
  if (::access(beside.c_str(), W_OK | X_OK) == 0) return beside;

  std::string base;
  if (xdgDataHome && xdgDataHome[0] == '/') {
    base = xdgDataHome;
  } else if (home && home[0] == '/') {
    base = WithSlash(home) + ".local/share";
  } else {
    return beside;  // nowhere better: saving will say it failed
  }
  std::string folder = WithSlash(base) + "korvel/";
  if (!MakeFolders(folder)) return beside;
  return folder;
}
