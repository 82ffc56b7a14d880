// The game's folders and the paths of its files in them.
#include "services/game_folders.h"

#include <cstdio>
#include <cstring>

char ProgramDir[PROGRAM_DIR_SIZE];
char DataRootDir[PROGRAM_DIR_SIZE];
char ArchivePath[PROGRAM_DIR_SIZE];
char SaveDir[PROGRAM_DIR_SIZE];

const char* BuildDataPath(const char* name) {
  // Files of these kinds live in a folder under the data root; everything else
  // (the archive, the save and options files) beside the program.
  static const struct {
    const char* extension;
    const char* folder;
  } DATA_FOLDERS[] = {{"dt", "data"}, {"v12", "data"}, {"ogg", "BGM"}};
  static char path[PROGRAM_DIR_SIZE + 288];

  const char* dot = std::strchr(name, '.');
  const char* extension = dot ? dot + 1 : "";
  for (const auto& entry : DATA_FOLDERS) {
    if (std::strcmp(extension, entry.extension) == 0) {
      std::snprintf(path, sizeof path, "%s%s/%s", DataRootDir, entry.folder, name);
      return path;
    }
  }
  if (std::strcmp(name, ARCHIVE_NAME) == 0 && ArchivePath[0]) {
    std::snprintf(path, sizeof path, "%s", ArchivePath);
  } else if (std::strcmp(name, ARCHIVE_NAME) != 0 && SaveDir[0]) {
    std::snprintf(path, sizeof path, "%s%s", SaveDir, name);
  } else {
    std::snprintf(path, sizeof path, "%s%s", ProgramDir, name);
  }
  return path;
}
