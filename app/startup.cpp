// Start-up, the main loop and shutdown.
#include "app/startup.h"

#include <cstdio>
#include <cstring>

#include "app/frame.h"
#include "app/replay_session.h"
#include "app/util/edition.h"
#include "app/util/errors.h"
#include "app/util/message_loop.h"
#include "app/util/messagebox.h"
#include "app/screen_seams.h"
#include "app/window.h"
#include "engine/input.h"
#include "engine/tasks.h"
#include "front/buttons.h"
#include "gfx/archive.h"
#include "gfx/framebuffer.h"
#include "gfx/v12.h"
#include "input/touch.h"
#include "platform/platform.h"
#include "player/options.h"
#include "sound/sound.h"

namespace {
constexpr const char* CAPTION = "KORVEL";
constexpr const char* TEXT_DISK_FULL =
    "ハードディスクの容量が足りません！\n又はＣＤから起動している為、セーブを行えません！\n\n[ now free space = %dMB ]";
constexpr const char* TEXT_NO_MEMORY =
    "メモリが確保できませんでした。\nこれ以上ゲームを続けるのは危険ですので\n強制的に終了します";
constexpr const char* TEXT_NO_WINDOW = "ウインドウを作成できませんでした\n又はデータファイルのバージョンが違います";

void ShowNoMemory() { ShowMessage(MB_OK | MB_ICONSTOP, TEXT_NO_MEMORY, CAPTION); }

void WarnWhenDiskIsFull() {
  uint32_t freeMiB = FreeDiskMiB();
  if (freeMiB < 10) {
    char text[512];
    std::snprintf(text, sizeof text, TEXT_DISK_FULL, static_cast<int>(freeMiB));
    ShowMessage(MB_OK | MB_ICONWARNING, text, CAPTION);
  }
}

// False when the folder's path is too long to build data paths from: a cut
// path would name some other file.
bool LearnProgramFolder() {
  std::string folder = plat::ProgramFolder();
  if (folder.size() + 64 >= sizeof ProgramDir) return false;
  std::snprintf(ProgramDir, sizeof ProgramDir, "%s", folder.c_str());
  std::snprintf(DataRootDir, sizeof DataRootDir, "%s", ProgramDir);
  return true;
}

int CreateWindowAndPictures(const uint8_t* iconRgba) {
  if (CreateFramePictures() != 0) return -1;
  int x = plat::ScreenWidth() / 2 - 320;
  int y = plat::ScreenHeight() / 2 - 240;
  if (MainWindow.CreateMainWindow(CurrentEdition().windowTitle, x, y, 640, 480, false) != 0) return -1;
  if (iconRgba) plat::SetWindowIcon(iconRgba, 32, 32);
  return 0;
}

void ChooseOptions() {
  uint8_t options = 0;
  // A replay starts from the recorded options and asks nothing.
  if (!RecordedOptions(&options)) {
    options = ReadOptions();
    ShowOptionsDialog(&options);
  }
  ResetInput();
  WriteOptions(options);
  if (!(OptionFlags & OPT_SOUND)) DisableEffects();
}

int MainLoop() {
  for (;;) {
    Message m;
    while (PeekWindowMessage(&m, true)) {
      if (m.message == WM_QUIT) return static_cast<int>(m.wParam);
      DispatchWindowMessage(m);
    }
    if (!(MainWindow.mainFlags & MAIN_ACTIVE) || (MainWindow.mainFlags & MAIN_MINIMISED)) {
      // No frame runs while the game is in the background.
      WaitWindowMessage();
      continue;
    }
    if (GameFrame() == 0) {
      // Between frames there is nothing to do but wait; a short sleep keeps
      // the game from spinning a whole core.
      if (MsUntilNextFrame() > 1) plat::SleepMs(1);
      continue;
    }

    // The game is over: a failed frame, or a quit chosen on a screen.
    StopSlot(0);
    if (PeekWindowMessage(&m, false) && m.message == WM_QUIT) {
      PeekWindowMessage(&m, true);
      return static_cast<int>(m.wParam);
    }
    if (ErrorFlags & ERR_NO_MEMORY) ShowNoMemory();
    MainWindow.RequestClose();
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
  MainWindow.Destroy();
  plat::ReleaseInstanceLock();
}
}  // namespace

int GameMain(const uint8_t* iconRgba) {
  if (!plat::AcquireInstanceLock(INSTANCE_LOCK_NAME)) return 0;
  WarnWhenDiskIsFull();
  bool folderKnown = LearnProgramFolder();
  // There is no installation key on this platform, so there is no CD to look for.

  if (folderKnown && !EnterReplayFolder()) {
    std::fprintf(stderr, "korvel: cannot make a folder to replay in\n");
    ClearReplayRequest();
    plat::ReleaseInstanceLock();
    return EXIT_BAD_RECORDING;
  }

  if (!folderKnown || CreateWindowAndPictures(iconRgba) != 0) {
    ShowMessage(MB_OK | MB_ICONSTOP, (ErrorFlags & ERR_NO_MEMORY) ? TEXT_NO_MEMORY : TEXT_NO_WINDOW, CAPTION);
    ClearReplayRequest();
    ReleaseEverything();
    return 0;
  }
  RegisterTouch();
  plat::StopTextInput();
  InstallScreenSeams();

  bool optionsWanted = true;
  if (PumpMessages() == -1) {
    MainWindow.RequestClose();
  } else if (InitGameData() != 0) {
    if (ErrorFlags & ERR_NO_MEMORY) ShowNoMemory();
    MainWindow.RequestClose();
    optionsWanted = false;
  }
  if (optionsWanted) ChooseOptions();
  BeginRecording();

  int code = MainLoop();
  code = FinishReplaySession(code);
  ReleaseEverything();
  return code;
}
