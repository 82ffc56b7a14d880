// Start-up, the main loop and shutdown.
#include "app/startup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/between_frames.h"
#include "app/display_file.h"
#include "app/frame.h"
#include "app/places.h"
#include "app/replay_session.h"
#include "services/edition.h"
#include "services/exit_codes.h"
#include "services/errors.h"
#include "services/language.h"
#include "services/messagebox.h"
#include "app/window.h"
#include "engine/input_snapshot.h"
#include "engine/key_bindings.h"
#include "engine/tasks.h"
#include "front/buttons.h"
#include "gfx/archive.h"
#include "gfx/framebuffer.h"
#include "gfx/v12.h"
#include "input/events.h"
#include "input/touch.h"
#include "platform/platform.h"
#include "player/controls_file.h"
#include "player/options.h"
#include "player/save_file.h"
#include "sound/sound.h"
#include "services/game_folders.h"

namespace {
constexpr const char* CAPTION = "KORVEL";
constexpr const char* TEXT_DISK_FULL = PlayerTextMark(
    "ハードディスクの容量が足りません！\n又はＣＤから起動している為、セーブを行えません！\n\n[ now free space = %dMB ]");
constexpr const char* TEXT_NO_MEMORY = PlayerTextMark(
    "メモリが確保できませんでした。\nこれ以上ゲームを続けるのは危険ですので\n強制的に終了します");
constexpr const char* TEXT_NO_WINDOW =
    PlayerTextMark("ウインドウを作成できませんでした\n又はデータファイルのバージョンが違います");

void ShowNoMemory() { ShowMessage(plat::BOX_OK | plat::BOX_ICON_STOP, PlayerText(TEXT_NO_MEMORY), CAPTION); }

void WarnWhenDiskIsFull() {
  uint32_t freeMiB = FreeDiskMiB();
  if (freeMiB < 10) {
    char text[512];
    std::snprintf(text, sizeof text, PlayerFormat(TEXT_DISK_FULL), static_cast<int>(freeMiB));
    ShowMessage(plat::BOX_OK | plat::BOX_ICON_WARNING, text, CAPTION);
  }
}

// False when a folder's path is too long to build data paths from: a cut
// path would name some other file.
bool CopyPath(char* to, size_t size, const std::string& path) {
  if (path.size() + 64 >= size) return false;
  std::snprintf(to, size, "%s", path.c_str());
  return true;
}

// The program's folder, where its data is (beside it, installed under
// ../share/korvel/, or where --data says) and where the player's files go.
bool LearnProgramFolder(const CommandLine& line) {
  std::string folder = plat::ProgramFolder();
  if (!CopyPath(ProgramDir, sizeof ProgramDir, folder)) return false;
  std::string archive = FindArchive(folder, line.data);
  std::string dataFolder = folder;
  if (!archive.empty()) dataFolder = archive.substr(0, archive.rfind('/') + 1);
  if (dataFolder.empty()) dataFolder = "./";
  // With no archive anywhere the message names the one beside the program.
  if (!CopyPath(ArchivePath, sizeof ArchivePath, archive)) return false;
  if (!CopyPath(DataRootDir, sizeof DataRootDir, dataFolder)) return false;
  std::string saves = ChooseSaveFolder(folder, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  return CopyPath(SaveDir, sizeof SaveDir, saves);
}

// How the window shows the game: as the player left it last time, unless a
// flag says otherwise for this run.
plat::DisplayChoice ChooseDisplay(const CommandLine& line) {
  plat::DisplayChoice choice;
  ReadDisplayFile(std::string(SaveDir) + DISPLAY_FILE_NAME, &choice);
  if (line.fullScreen) choice.fullScreen = true;
  if (line.window) choice.fullScreen = false;
  if (line.scale) choice.scale = line.scale;
  choice.present = line.present;
  choice.fit = line.fit;
  return choice;
}

// The player's own change (Alt+Enter, F11, a resized window) is remembered;
// a flag's choice holds for its run only.
void RememberDisplay(const plat::DisplayChoice& atStart) {
  plat::DisplayChoice now = plat::CurrentDisplayChoice();
  if (now.fullScreen == atStart.fullScreen && now.scale == atStart.scale) return;
  WriteDisplayFile(std::string(SaveDir) + DISPLAY_FILE_NAME, now);
}

int CreateWindowAndPictures(const uint8_t* iconRgba) {
  if (CreateFramePictures() != 0) return -1;
  int x = plat::ScreenWidth() / 2 - 320;
  int y = plat::ScreenHeight() / 2 - 240;
  if (CreateMainWindow(PlayerText(CurrentEdition().windowTitle), x, y, false) != 0) return -1;
  if (iconRgba) plat::SetWindowIcon(iconRgba, 32, 32);
  return 0;
}

void ChooseOptions() {
  uint8_t options = 0;
  // A replay starts from the recorded options and asks nothing; its snapshots
  // were recorded after the bindings, so the player's keys do not matter to it.
  RestoreDefaultBindings();
  if (!RecordedOptions(&options)) {
    options = ReadOptions();
    ReadControlsFile();
    ShowOptionsDialog(&options);
  }
  ResetInput();
  WriteOptions(options);
  if (!(OptionFlags & OPT_SOUND)) DisableEffects();
}

// The game is to end: the window closes once the loop has seen it.
void RequestClose() { plat::PostQuit(0); }

int QuitCode() {
  int code = 0;
  plat::QuitPosted(&code);
  return code;
}

int MainLoop() {
  bool over = false;
  for (;;) {
    const int polled = PollInput();
    // A player leaving by the close box is saved for before the run ends.
    if (!over) SaveForLeavingPlayer();
    if (polled == -1) return QuitCode();
    if (!GameWindowShown()) {
      // No frame runs while the game is in the background.
      WaitForInput();
      continue;
    }
    TellWhatLeavingSaves(false);
    const int framed = GameFrame();
    // Leaving while a screen changed (its transition polls for itself) counts
    // for nothing: only the town between frames keeps what leaving saves.
    ForgetPlayerLeaving();
    if (framed == 0) {
      TellWhetherAFightIsOn();
      TellWhatLeavingSaves(true);
      // Between frames there is nothing to do but wait for the next one, or
      // for the player to move the pointer or press something first.
      WaitForInputFor(MsUntilNextFrame());
      continue;
    }

    // The game is over: a failed frame, or a quit chosen on a screen.
    over = true;
    StopSlot(0);
    if (plat::QuitPosted(nullptr)) return QuitCode();
    if (ErrorFlags & ERR_NO_MEMORY) ShowNoMemory();
    RequestClose();
  }
}

// What program exit releases, in reverse order of construction; done here
// so a run leaves nothing behind for the next one in the same process.
void ReleaseEverything() {
  ReleaseSound();
  GameButtons.Clear();
  CloseGameArchive();
  for (CV12* bank : {&BankSys, &BankFontN, &BankFontS, &BankNumN, &BankMain, &BankChr, &BankChrH, &BankBg, &BankYa,
                     &BankForm, &BankEn})
    bank->Unload();
  BackBufferPixels.pixels.Free();
  GameTasks.Destroy();
  DestroyMainWindow();
  plat::ReleaseInstanceLock();
  ArchivePath[0] = 0;
  SaveDir[0] = 0;
}
}  // namespace

int GameMain(const uint8_t* iconRgba, const CommandLine& line) {
  // One game at a time: two would share the save. A replay plays in a folder
  // of its own and touches no save, so it runs beside a game.
  if (!ReplayRequested() && !plat::AcquireInstanceLock(INSTANCE_LOCK_NAME)) {
    std::fprintf(stderr, "korvel: another copy of KORVEL is already running\n");
    return EXIT_ALREADY_RUNNING;
  }
  WarnWhenDiskIsFull();
  bool folderKnown = LearnProgramFolder(line);
  plat::SetDisplayChoice(ChooseDisplay(line));
  // There is no installation key on this platform, so there is no CD to look for.

  if (folderKnown && !EnterReplayFolder()) {
    std::fprintf(stderr, "korvel: cannot make a folder to replay in\n");
    ClearReplayRequest();
    plat::ReleaseInstanceLock();
    return EXIT_BAD_COMMAND;
  }
  // Before anything reads the save (a recording keeps it as it is now).
  if (folderKnown) FinishInterruptedSave();

  if (!folderKnown || CreateWindowAndPictures(iconRgba) != 0) {
    const char* text = (ErrorFlags & ERR_NO_MEMORY) ? TEXT_NO_MEMORY : TEXT_NO_WINDOW;
    ShowMessage(plat::BOX_OK | plat::BOX_ICON_STOP, PlayerText(text), CAPTION);
    ClearReplayRequest();
    ReleaseEverything();
    return EXIT_FATAL_ERROR;
  }
  // What the window opened as, to tell the player's own changes from it.
  plat::DisplayChoice display = plat::CurrentDisplayChoice();
  RegisterTouch();
  plat::StopTextInput();

  bool optionsWanted = true;
  // The window's first events (its activation) are taken in before the game
  // starts; a close box pressed already ends it after the options.
  if (PollInput() == 0 && InitGameData() != 0) {
    if (ErrorFlags & ERR_NO_MEMORY) ShowNoMemory();
    RequestClose();
    optionsWanted = false;
  }
  if (optionsWanted) ChooseOptions();
  BeginRecording();

  int code = MainLoop();
  // The game ended on data it could not use, or out of memory: whatever the
  // window's quit said, that is no success.
  if (ErrorFlags & (ERR_NO_MEMORY | ERR_BAD_DATA)) code = EXIT_FATAL_ERROR;
  code = FinishReplaySession(code);
  RememberDisplay(display);
  ReleaseEverything();
  return code;
}

int RunProgram(int argc, const char* const* argv, const uint8_t* iconRgba) {
  std::string program = argc > 0 && argv[0] ? argv[0] : "korvel";
  program = program.substr(program.rfind('/') + 1);
  CommandLine line = ParseCommandLine(argc, argv);
  if (line.action == CommandLine::BAD) {
    std::fprintf(stderr, "%s: %s\n", program.c_str(), line.error.c_str());
    PrintUsage(stderr, program.c_str());
    return EXIT_BAD_COMMAND;
  }
  if (line.action == CommandLine::HELP) {
    PrintUsage(stdout, program.c_str());
    return 0;
  }
  if (line.action == CommandLine::VERSION) {
    std::printf("KORVEL %s\n", CurrentEdition().version);
    return 0;
  }
  if (!line.data.empty() && FindArchive(std::string(), line.data).empty()) {
    std::fprintf(stderr, "%s: no data.pac at '%s'\n", program.c_str(), line.data.c_str());
    PrintUsage(stderr, program.c_str());
    return EXIT_BAD_COMMAND;
  }
  ReplayRequest request;
  request.recordPath = line.record;
  request.replayPath = line.replay;
  request.fast = line.fast;
  std::string reason;
  if (!PrepareReplay(request, &reason)) {
    std::fprintf(stderr, "%s: %s: %s\n", program.c_str(), line.replay.c_str(), reason.c_str());
    return EXIT_BAD_COMMAND;
  }
  return GameMain(iconRgba, line);
}
