// EndWar, ApplyRewards, the end-of-war tasks and the end banner.
#include "battle/end_war.h"

#include "battle/battle_records.h"
#include "battle/battle_view.h"
#include "battle/results.h"
#include "battle/settlement.h"
#include "battle/unit_update.h"
#include "engine/input_snapshot.h"
#include "engine/screens.h"
#include "engine/tasks.h"
#include "engine/tick.h"
#include "engine/transition.h"
#include "front/buttons.h"
#include "front/town.h"
#include "gfx/draw.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "input/touch.h"
#include "player/record.h"
#include "sound/music.h"
#include "sound/sound.h"

namespace {
// Milliseconds per step of the dissolve into black.
constexpr uint16_t DISSOLVE_STEP_MS = 70;

// A click that moves the end screens on: a button, Enter or a touch.
bool Clicked() { return (Input.keys & (KEY_LEFT_BUTTON | KEY_RIGHT_BUTTON | KEY_ENTER)) || TouchDown; }
}  // namespace

void ApplyRewards(int outcome) {
  ApplyRewardsToRecord(outcome);
  ShowScreen(SCREEN_TOWN);
  Battle.phase = PH_LEFT;
}

int EndWar(int outcome) {
  ResetInput();
  StopMusic();
  // The black picture the closing dissolves go to.
  if (BackBuffer.width < SCREEN_WIDTH) {
    if (BackBufferPixels.Create(SCREEN_WIDTH, SCREEN_HEIGHT) != 0) return -1;
    BackBufferPixels.GetSurface(&BackBuffer);
  }
  BackBufferPixels.Fill(COLOUR_BLACK);
  if (outcome == WAR_DRAW) PlayEffect(SE_FANFARE, 0);
  // The penalty is kept at once: quitting now cannot escape it. A failed save
  // has shown its message; the game goes on.
  if (outcome == WAR_PLAYER_DIED) SaveGame();
  if (outcome == WAR_VICTORY) PlayTrack(TRACK_VICTORY, 0);
  ShowScreen(SCREEN_WAR_END);
  return 0;
}

int EndScreenTask(int32_t) {
  BattleState& b = Battle;
  int c = DirectionTo(b.cameraX, b.cameraY, b.cameraToX, b.cameraToY);
  if (c >= CODE_NORTH) {
    b.cameraX = static_cast<uint8_t>(b.cameraX + DirDX[c - CODE_NORTH]);
    b.cameraY = static_cast<uint8_t>(b.cameraY + DirDY[c - CODE_NORTH]);
  } else if (b.phase == PH_CAMERA) {
    b.phase = PH_BANNER;
    ResetInput();
  }
  DrawBattle(true);
  switch (b.phase) {
    case PH_RESULTS:
      // After the player's death there are no results: the way is back to the title.
      if (b.outcome == WAR_PLAYER_DIED) {
        if (LeaveForTheTitle() == -1) return TASK_ABORT;
      } else {
        DrawResults();
      }
      break;
    case PH_RESULTS_DONE:
      if (RunTransition(&BackBuffer, TRANS_DISSOLVE_IN, nullptr, DISSOLVE_STEP_MS, nullptr) == -1) return TASK_ABORT;
      ClearFrame();
      ApplyRewards(b.outcome);
      return TASK_END;
    case PH_CAMERA:
    case PH_BANNER:
      DrawEndBanner();
      break;
    default:
      break;
  }
  return TASK_NEXT;
}

int EndControlTask(int32_t counter) {
  BattleState& b = Battle;
  switch (b.phase) {
    case PH_CAMERA:
      return TASK_NEXT;
    case PH_BANNER:
      if (counter >= BANNER_CLOSES_AFTER || (counter > BANNER_CLICK_AFTER && Clicked())) {
        ResetInput();
        PlayEffect(SE_CONFIRM, 0);
        b.phase = PH_RESULTS;
      }
      break;
    case PH_RESULTS:
      if (b.outcome == WAR_PLAYER_DIED) return TASK_NEXT;
      if (counter > RESULTS_CLICK_AFTER && Clicked()) {
        ResetInput();
        PlayEffect(SE_OPEN, 0);
        b.phase = PH_RESULTS_DONE;
      }
      break;
    default:
      return TASK_HOLD;
  }
  // Moves and blows under way finish; nobody starts anything new. The war
  // is over, so no blow harms anyone or ends it again; what the frame asked
  // for goes to the frame driver as the fight's frames do.
  WarStep step;
  UpdateUnits(step.cues);
  HandOverWarStep(step);
  return TASK_NEXT;
}

const char* EndBannerText(int outcome) {
  switch (outcome) {
    case WAR_PLAYER_DIED: return "You died! - Game over -";
    case WAR_GENERAL_DIED: return "General died! - Lose of Korvel -";
    case WAR_VICTORY: return "Victory of Korvel!!";
    default: return "Draw wars! - Time over -";
  }
}

int EndBannerStyle(int outcome) {
  switch (outcome) {
    case WAR_PLAYER_DIED:
    case WAR_GENERAL_DIED: return WINDOW_STYLE_3;
    case WAR_VICTORY: return WINDOW_STYLE_5;
    default: return WINDOW_GREEN;
  }
}

void DrawEndBanner() {
  const char* text = EndBannerText(Battle.outcome);
  BoxRect box;
  CentreMessageBox(text, &box);
  DrawWindowFrame(box.left, box.top, box.width, box.height, EndBannerStyle(Battle.outcome));
  DrawText(&FrameBuffer, box.left + 14, box.top + 12, text, FONT_NORMAL);
}
