// A private program folder for fuzz targets that read the game's own files.
#pragma once
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "gfx/archive.h"
#include "services/game_folders.h"

inline std::string& FuzzFolderName() {
  static std::string folder;
  return folder;
}

inline void RemoveFuzzFolder() {
  std::error_code ec;
  std::filesystem::remove_all(FuzzFolderName(), ec);
}

// Made once per process and removed when it ends; ProgramDir and DataRootDir
// point at it.
inline const std::string& FuzzProgramFolder() {
  std::string& folder = FuzzFolderName();
  if (folder.empty()) {
    char pattern[] = "/tmp/korvel-fuzz-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return folder;
    folder = std::string(made) + "/";
    std::atexit(RemoveFuzzFolder);
    std::snprintf(ProgramDir, sizeof ProgramDir, "%s", folder.c_str());
    std::snprintf(DataRootDir, sizeof DataRootDir, "%s", folder.c_str());
  }
  return folder;
}

// Writes the fuzzer's bytes as the named file of that folder.
inline bool WriteFuzzFile(const char* name, const uint8_t* data, size_t size) {
  std::string path = FuzzProgramFolder() + name;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  return true;
}
