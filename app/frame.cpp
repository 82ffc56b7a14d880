// The frame driver: what start-up prepares, what the first frame sets up, and
// what every due frame does.
#include "app/frame.h"

#include "app/replay_session.h"
#include "app/screen_map.h"
#include "app/war_actions.h"
#include "engine/input_snapshot.h"
#include "services/language.h"
#include "services/messagebox.h"
#include "services/replay.h"
#include "engine/random.h"
#include "engine/screens.h"
#include "engine/system_keys.h"
#include "engine/tasks.h"
#include "engine/tick.h"
#include "engine/transition.h"
#include "front/buttons.h"
#include "front/title.h"
#include "battle/units.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "input/pad.h"
#include "platform/platform.h"
#include "player/record.h"
#include "sound/music.h"
#include "sound/sound.h"

int32_t GamePhase = 0;
uint32_t FpsValue = 0;

namespace {
// What the frame driver keeps between frames besides its phase and the rate.
struct FrameDriverState {
  uint32_t fpsSamples = 0;     // frames counted toward the next rate
  uint32_t fpsSampleTime = 0;  // the clock when that count began
  uint16_t lastHoveredButton = 0;
};
FrameDriverState driver;

void MeasureFrameRate() {
  if (++driver.fpsSamples < 5) return;
  driver.fpsSamples = 0;
  uint32_t now = plat::TickMs();
  if (now == driver.fpsSampleTime) {
    FpsValue = 5000;
  } else {
    FpsValue = 5000u / (now - driver.fpsSampleTime);
    driver.fpsSampleTime = now + 1;
  }
}

int FirstFrame() {
  BuildColourTables();
  ResetInput();
  FrameIsDue();
  // A damaged save starts a new game, whose soldier the war makes.
  if (LoadGame()) NewPlayerUnit();
  ClearFrame();
  if (PresentFrame(1) == -1) return -1;
  GamePhase = 1;
  GameTasks.Clear();
  if (GameTasks.Add(Task{TASK_ID_SYSTEM, SystemKeys, TASK_PRIORITY_SYSTEM, 0}) != 0) return -1;
  if (AddScreenTasks(SCREEN_TITLE) != 0) return -1;
  return 0;
}

int OneFrame() {
  TakeInputSnapshot();
  // A replay that has ended runs no more frames; the game is on its way out.
  if (ReplayPlaying() && CurrentReplayEnding() != REPLAY_RUNNING) return 0;
  GameButtons.Update(Input.x, Input.y, (Input.keys & KEY_LEFT_BUTTON) != 0);

  uint16_t selected = GameButtons.SelectedId();
  if (selected != 0 && selected != driver.lastHoveredButton && GameButtons.GroupState() == BUTTON_HOVER) PlayEffect(SE_CURSOR, 0);
  driver.lastHoveredButton = selected;

  bool speedUp = (Input.keys & KEY_SPEED) || (Input.dirs & DIR_PAD0);
  if (!speedUp && !FrameIsDue()) {
    KeepTaps();
    return 0;
  }

  FrameCount += 1;
  CompleteFrameSnapshot();
  TickVibration();
  TickMusic();

  if (GameTasks.Run() == -1) return -1;
  // Between this frame's tasks and the next: the screen a task asked for,
  // then the war's sounds and its ending, which asks for the end screen.
  if (ShowAskedScreen() == -1) return -1;
  if (ActOnWarStep() == -1) return -1;
  if (ShowAskedScreen() == -1) return -1;
  if (ReplayCheckpointDue(FrameCount)) ReplayAfterFrame(FrameCount, GameStateChecksum());

  if (speedUp) {
    MeasureFrameRate();
    int end = DrawNumber(&FrameBuffer, 2, 2, static_cast<int32_t>(FpsValue), FONT_SMALL, ALIGN_LEFT);
    DrawText(&FrameBuffer, end + 2, 2, "fps", FONT_SMALL);
  }
  PresentFrame(0);
  return 0;
}
}  // namespace

int InitGameData() {
  TransitionPointer = DrawMenuPointer;
  FrameCount = 0;
  SeedGameRandom();
  if (InitSound() == -1) return -1;
  if (LoadAllEffects() == -1) ShowFormatted("%s", PlayerText("ＳＥファイルが 足りません"));
  if (InitGameGraphics() != 0) return -1;
  GamePhase = 0;
  return 0;
}

int GameFrame() {
  if (GamePhase == 0) return FirstFrame();
  if (GamePhase == 1) return OneFrame();
  return -1;
}

void ResetFrameDriver() {
  GamePhase = 0;
  FpsValue = 0;
  driver = FrameDriverState{};
}
