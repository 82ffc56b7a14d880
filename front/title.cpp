// TitleEnter, TitleDisplay, TitleControl and Opening.
#include "front/title.h"

#include <algorithm>

#include "engine/input_snapshot.h"
#include "engine/screens.h"
#include "engine/tasks.h"
#include "engine/tick.h"
#include "engine/transition.h"
#include "front/buttons.h"
#include "front/town.h"
#include "gfx/archive.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "gfx/v12.h"
#include "input/pad.h"
#include "player/record.h"
#include "sound/music.h"
#include "sound/sound.h"

// TitleControl sets this back to OPENING_FADE_IN before each new game, so Opening always starts
// with its fade-in.
uint8_t OpeningState = OPENING_FADE_IN;

// Each entry is an x, a y and a line of text; TitleDisplay draws all of them on every frame.
const CreditLine TitleCredits[CREDIT_LINES] = {
    {4, 418, "Game Design and Program : Halvoren"},
    {4, 438, "Graphics : Halvoren Art Works"},
    {4, 458, "Music and Sound : Halvoren Sound Works"},
    {518, 460, "(C) Halvoren"},
};

namespace {
// Frames of BankMain while it holds the title pictures.
constexpr int TITLE_BACKGROUND = 0;
constexpr int OPENING_PICTURE = 10;
constexpr int BUTTON_X = 236;
constexpr int BUTTON_Y = 313;

// Pad buttons 3 and 10 confirm.
constexpr uint32_t PAD_CONFIRM = PAD_BUTTON3 | PAD_BUTTON10;
// Any of these keys ends the wait in Opening.
constexpr uint16_t OPENING_SKIP_KEYS = KEY_LEFT_BUTTON | KEY_RIGHT_BUTTON | KEY_ENTER;

// Every task added here starts with a counter of 0.
int AddTask(int32_t id, TaskProc proc, int32_t priority) { return GameTasks.Add({id, proc, priority, 0}); }

// Fades the title out before a game starts. 0, or -1.
int LeaveTitle() {
  PlayEffect(SE_CONFIRM, 0);
  // The fade redraws the title through TitleDisplay for 30 steps; a quit during it makes this
  // return -1.
  if (RunTransition(&FrameBuffer, TRANS_FADE_OUT, TitleDisplay, 30, nullptr) == TRANSITION_QUIT) return -1;
  ClearFrame();
  if (PresentFrame(1) == -1) return -1;
  // Any pending click is dropped before the buttons are freed.
  GameButtons.Acknowledge();
  GameButtons.Clear();
  return 0;
}
}  // namespace

// The buttons are added disabled and stay so through the fade-in. Afterwards New Game and Continue
// are enabled only when their flags are 1, while Quit is always enabled. The display and control
// tasks are added last, so no choice can be made before the title is fully shown.
int TitleEnter(int32_t) {
  if (ReloadTitleBank() != 0) return TASK_ABORT;
  PlayTrack(TRACK_TITLE, 1);
  PlayEffect(SE_FANFARE, 0);
  RecheckJoystick();
  StartVibration(0, 0);
  GameButtons.Clear();
  // One look is a quarter of the strip, so the buttons stack one look apart; for example, id 2
  // sits at BUTTON_Y + f. Each button's picture frame is its own id.
  int f = BankMain.FrameInfo(TITLE_NEW_GAME).height >> 2;
  for (uint16_t id : {TITLE_NEW_GAME, TITLE_CONTINUE, TITLE_QUIT}) {
    if (GameButtons.Add(id, BUTTON_X, BUTTON_Y + (id - 1) * f, &BankMain, id, BUTTON_DISABLED) != 0) return TASK_ABORT;
  }
  if (AddTask(TASK_ID_POINTER, PointerTask, TASK_PRIORITY_POINTER) != 0) return TASK_ABORT;
  if (RunTransition(&FrameBuffer, TRANS_BAND_FADE_IN, TitleDisplay, 50, nullptr) == TRANSITION_QUIT) return TASK_ABORT;
  if (NewGameOffered == 1) GameButtons.SetState(TITLE_NEW_GAME, BUTTON_NORMAL);
  if (HasContinue == 1) GameButtons.SetState(TITLE_CONTINUE, BUTTON_NORMAL);
  GameButtons.SetState(TITLE_QUIT, BUTTON_NORMAL);
  if (AddTask(TASK_ID_SCREEN, TitleDisplay, TASK_PRIORITY_SCREEN) != 0) return TASK_ABORT;
  if (AddTask(TASK_ID_CONTROL, TitleControl, TASK_PRIORITY_CONTROL) != 0) return TASK_ABORT;
  return TASK_END;
}

int TitleDisplay(int32_t) {
  BankMain.DrawFast(&FrameBuffer, 0, 0, TITLE_BACKGROUND);
  GameButtons.Draw();
  for (const CreditLine& line : TitleCredits) DrawText(&FrameBuffer, line.x, line.y, line.text, FONT_NORMAL);
  return TASK_NEXT;
}

// Pad and keys take precedence over a clicked button. Enter picks Continue when it exists,
// otherwise New Game.
int TitleControl(int32_t) {
  uint16_t choice = GameButtons.Clicked();
  uint32_t pad = PadBits();
  bool confirm = false;
  // The keys and the pad work even while their button is disabled.
  if ((pad & PAD_CONFIRM) || (Input.keys & KEY_ENTER)) {
    choice = HasContinue ? TITLE_CONTINUE : TITLE_NEW_GAME;
    confirm = true;
  } else if ((pad & PAD_QUIT) || (Input.keys & KEY_ESCAPE)) {
    choice = TITLE_QUIT;
  } else if (choice != 0 && choice != TITLE_QUIT) {
    confirm = true;
  }
  if (confirm && LeaveTitle() != 0) return TASK_ABORT;

  switch (choice) {
    case TITLE_NEW_GAME:
      NewGame();
      OpeningState = OPENING_FADE_IN;
      ShowScreen(SCREEN_NEW_GAME);
      return TASK_END;
    case TITLE_CONTINUE:
      StopMusic();
      NewGameOffered = 1;
      ResumeContinue();
      ShowScreen(SCREEN_CONTINUE);
      return TASK_END;
    case TITLE_QUIT:
      PlayEffect(SE_OPEN, 0);
      StopMusic();
      // The outcome of the transition is not checked, because the task aborts either way.
      RunTransition(&FrameBuffer, TRANS_BAND_FADE_OUT, TitleDisplay, 20, nullptr);
      return TASK_ABORT;
    default:
      return TASK_NEXT;
  }
}

// Fade-in level = 16 - counter, clamped to 0-16: counter 0 gives 16, and counter 16 gives 0 and
// moves on to the wait. Fade-out level = 2 * (16 - counter): counter 10 gives 12, and at counter 8
// or below the level reaches 16 and the town is shown. Both levels stay within ShadeTable's 0-16
// range.
int Opening(int32_t counter) {
  ClearFrame();
  switch (OpeningState) {
    case OPENING_FADE_IN: {
      int level = std::clamp(16 - counter, 0, 16);
      if (level == 0) {
        OpeningState = OPENING_WAIT;
        ResetInput();
      }
      BankMain.DrawMapped(&FrameBuffer, &FrameBuffer, 0, 0, OPENING_PICTURE, ShadeTable[level]);
      return TASK_NEXT;
    }
    case OPENING_WAIT:
      BankMain.Draw(&FrameBuffer, &FrameBuffer, 0, 0, OPENING_PICTURE);
      if (Input.keys & OPENING_SKIP_KEYS) {
        PlayEffect(SE_OPEN, 0);
        StopMusic();
        OpeningState = OPENING_FADE_OUT;
      }
      return TASK_HOLD;
    default: {
      int level = 2 * std::max(16 - counter, 0);
      if (level >= 16) {
        ResetInput();
        ShowScreen(SCREEN_TOWN);
        level = 16;
      }
      BankMain.DrawMapped(&FrameBuffer, &FrameBuffer, 0, 0, OPENING_PICTURE, ShadeTable[level]);
      return TASK_BACK;
    }
  }
}
