// Running the whole game on the headless platform from a test: a private
// program folder (with the built data.pac when asked), fresh globals, and the
// real GameMain.
#pragma once
#include <string>

#include "app/command_line.h"
#include "services/game_folders.h"

namespace testing_support {

class GameRun {
 public:
  // withArchive: copy the build's data.pac into the program folder.
  explicit GameRun(bool withArchive);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  const std::string& Folder() const { return folder; }
  std::string PathOf(const char* name) const { return folder + name; }
  // Runs GameMain to its end, as the command line asks; the exit code.
  int Run(const CommandLine& line = CommandLine{});

 private:
  std::string folder;
};

// True when the build made a data.pac (the asset generators exist).
bool BuiltArchiveExists();
std::string BuiltArchivePath();

}  // namespace testing_support
