// Where the game's files are on this machine: the program's folder, the data
// root, the archive and the folder of the player's files, and the path of a
// file by its name.
#pragma once

// ProgramDir/DataRootDir end in '/'. BuildDataPath returns a shared buffer
// that every call overwrites.
// Linux paths run longer than the 260 characters the game once allowed.
enum : int { PROGRAM_DIR_SIZE = 1024 };
extern char ProgramDir[PROGRAM_DIR_SIZE];
extern char DataRootDir[PROGRAM_DIR_SIZE];
// Where an installed game keeps things apart: ArchivePath names data.pac
// itself, SaveDir (ending in '/') holds the save, the options and the
// screenshot. Empty, both mean "beside the program" (ProgramDir).
extern char ArchivePath[PROGRAM_DIR_SIZE];
extern char SaveDir[PROGRAM_DIR_SIZE];
// The archive's own name, as BuildDataPath knows it.
inline constexpr const char* ARCHIVE_NAME = "data.pac";
const char* BuildDataPath(const char* name);
