// The briefing's screen and control tasks and the texts they draw.
#include "battle/briefing.h"

#include "battle/battle_records.h"
#include "battle/battle_view.h"
#include "engine/input_snapshot.h"
#include "engine/screens.h"
#include "engine/tasks.h"
#include "engine/tick.h"
#include "front/buttons.h"
#include "gfx/draw.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "input/pad.h"
#include "input/touch.h"
#include "sound/sound.h"

namespace {
// The two windows open over four steps: the controls, then the armies.
constexpr int OPEN_STEPS = 4;
// Pixel boxes of the two windows: the war information goes inside INFO with text from x 44, and
// the controls go inside OPERATION with text from x 352.
constexpr int INFO_X = 24, INFO_Y = 10, INFO_W = 280, INFO_H = 202;
constexpr int OPERATION_X = 334, OPERATION_Y = 60, OPERATION_W = 286, OPERATION_H = 200;
constexpr uint32_t PAD_START = 0x0200;  // button 10, newly pressed

// Draws both windows at an opening step; 0 once the second is fully open.
int DrawBriefingWindows(int step) {
  // The controls window is drawn first and its result dropped. Both windows get the same step and
  // OPEN_STEPS, but only the armies' window decides when the opening ends.
  DrawGrowingWindow(step, OPERATION_X, OPERATION_Y, OPERATION_W, OPERATION_H, WINDOW_STYLE_4, OPEN_STEPS);
  return DrawGrowingWindow(step, INFO_X, INFO_Y, INFO_W, INFO_H, WINDOW_GREEN, OPEN_STEPS);
}

int DrawBriefingText() {
  DrawWarInformation();
  DrawGameOperation();
  // Shown for 20 frames, hidden for 12.
  if ((FrameCount & 0x1E) < 20) DrawText(&FrameBuffer, 250, 294, "- Click to Wars -", FONT_SMALL);
  return TASK_HOLD;
}

// One row under the Korvel VS Enemd heading: the label at x 44, Korvel's count centred at 154,
// Enemd's at 254.
void CountRow(int y, const char* label, int korvel, int enemd) {
  DrawText(&FrameBuffer, 44, y, label, FONT_SMALL);
  DrawNumber(&FrameBuffer, 154, y, korvel, FONT_NORMAL, ALIGN_CENTRE);
  DrawNumber(&FrameBuffer, 254, y, enemd, FONT_NORMAL, ALIGN_CENTRE);
}

// Any one of these starts the fight: Enter or the right button, a left release in the window, a
// touch, or the pad's start bit.
bool StartClicked() {
  return (Input.keys & (KEY_ENTER | KEY_RIGHT_BUTTON)) || (RawInput.windowState & WIND_LEFT_RELEASED) || TouchDown ||
         (PadNewlyPressed() & PAD_START);
}
}  // namespace

// Draws the field every frame, then the windows by phase. While the windows grow, the task's
// counter is the opening step.
int BriefingScreenTask(int32_t counter) {
  BattleState& b = Battle;
  DrawBattle(false);
  switch (b.phase) {
    case PH_BRIEFING_OPEN:
      if (DrawBriefingWindows(counter) != 0) return TASK_NEXT;
      // Input is forgotten as the phase turns to PH_BRIEFING, the only phase in which
      // BriefingControlTask reads clicks.
      ResetInput();
      b.phase = PH_BRIEFING;
      return DrawBriefingText();
    case PH_BRIEFING:
      DrawBriefingWindows(OPEN_STEPS);
      return DrawBriefingText();
    case PH_BRIEFING_CLICKED:
      // The screen task moves a click on to PH_FIGHT. The control task then sees PH_FIGHT, forgets
      // input, shows the fight screen and ends.
      b.phase = PH_FIGHT;
      return TASK_HOLD;
    default:
      return TASK_HOLD;
  }
}

int BriefingControlTask(int32_t) {
  BattleState& b = Battle;
  switch (b.phase) {
    case PH_BRIEFING:
      if (StartClicked()) {
        ResetInput();
        PlayEffect(SE_CHIME, 0);
        b.phase = PH_BRIEFING_CLICKED;
      }
      return TASK_NEXT;
    case PH_FIGHT:
      ResetInput();
      ShowScreen(SCREEN_FIGHT);
      return TASK_END;
    default:
      return TASK_HOLD;
  }
}

// The general and captain rows show what CountCommanders counted when the briefing opened.
void DrawWarInformation() {
  const BattleState& b = Battle;
  DrawText(&FrameBuffer, 77, 24, "- War information -", FONT_NORMAL);
  DrawText(&FrameBuffer, 126, 50, "Korvel  VS  Enemd", FONT_SMALL);
  CountRow(72, "Total", b.liveKorvel, b.liveEnemd);
  CountRow(94, "General", b.generalsKorvel, b.generalsEnemd);
  CountRow(116, "Captains", b.captainsKorvel, b.captainsEnemd);
  DrawText(&FrameBuffer, 44, 160, "Player Killed", FONT_SMALL);
  DrawNumber(&FrameBuffer, 210, 160, b.playerKills, FONT_NORMAL, ALIGN_CENTRE);
  DrawText(&FrameBuffer, 44, 182, "Mercenary Killed", FONT_SMALL);
  DrawNumber(&FrameBuffer, 210, 182, b.mercenaryKills, FONT_NORMAL, ALIGN_CENTRE);
}

void DrawGameOperation() {
  struct Line {
    int y;
    const char* text;
  };
  // Spaced 22 pixels within a group and 30 between groups: moving and formation, then attack,
  // speed and rush, then pause.
  static const Line LINES[] = {
      {100, "Move = Left Click"},         {122, "Formation change = Right Click"}, {152, "Auto Attack = Click:OFF"},
      {174, "Game speed UP = Shift key"}, {196, "Rush = Space key"},               {226, "Pause = Esc key"},
  };
  DrawText(&FrameBuffer, 396, 74, "- Game operation -", FONT_NORMAL);
  for (const Line& line : LINES) DrawText(&FrameBuffer, 352, line.y, line.text, FONT_SMALL);
}
