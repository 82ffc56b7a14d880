// Where the game finds its data and keeps the player's files on this machine.
#pragma once
#include <string>

// The archive to read: the one --data names (a folder holding data.pac, or the
// file itself), else data.pac beside the program (a build folder, or a copy
// unpacked anywhere), else the installed one in ../share/korvel/. Empty when
// none of them exists; with --data, only that place counts.
std::string FindArchive(const std::string& programFolder, const std::string& dataFlag);

// The folder (ending in '/') for the save, the options and the screenshot:
// beside the program when a save already lies there or when that folder is
// writable; otherwise $XDG_DATA_HOME/korvel/ (~/.local/share/korvel/ when the
// variable is unset or not absolute), created when needed. xdgDataHome and
// home are the environment's values (null when unset).
std::string ChooseSaveFolder(const std::string& programFolder, const char* xdgDataHome, const char* home);

// The file that remembers how the game was shown (window scale or full
// screen), beside the save.
inline constexpr const char* DISPLAY_FILE_NAME = "k_display.cfg";
