// GameRun: a fresh machine and a fresh game for one end-to-end run.
#include "tests/support/game_run.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "app/startup.h"
#include "platform/headless/headless.h"
#include "tests/support/e2e.h"
#include "services/game_folders.h"

#ifndef KORVEL_DATA_PAC_PATH
#define KORVEL_DATA_PAC_PATH ""
#endif

namespace testing_support {

std::string BuiltArchivePath() { return KORVEL_DATA_PAC_PATH; }

bool BuiltArchiveExists() {
  std::error_code ec;
  return !BuiltArchivePath().empty() && std::filesystem::exists(BuiltArchivePath(), ec);
}

GameRun::GameRun(bool withArchive) {
  char pattern[] = "/tmp/korvel-run-XXXXXX";
  const char* made = mkdtemp(pattern);
  folder = std::string(made ? made : "/tmp") + "/";
  if (withArchive && BuiltArchiveExists())
    std::filesystem::copy_file(BuiltArchivePath(), folder + "data.pac");
  ResetGameState();
  headless::SetProgramFolder(folder);
}

GameRun::~GameRun() {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

int GameRun::Run(const CommandLine& line) {
  // Files the game writes into "the current folder" (the screenshot) land in
  // the private folder too.
  char previous[4096];
  const char* cwd = getcwd(previous, sizeof previous);
  if (chdir(folder.c_str()) != 0) return -100;
  int code = GameMain(nullptr, line);
  if (cwd && chdir(cwd) != 0) return -101;
  return code;
}

}  // namespace testing_support
