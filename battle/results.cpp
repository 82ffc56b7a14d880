// DrawResults: the kill table and the three rewards with their record and
// level-up marks; LeaveForTheTitle: the two dissolves back to the title after
// a death.
#include "battle/results.h"

#include "battle/battle_records.h"
#include "engine/screens.h"
#include "engine/tick.h"
#include "engine/transition.h"
#include "gfx/draw.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "player/record.h"

namespace {
// The panel's layout.
constexpr int PANEL_X = 126, PANEL_Y = 54, PANEL_W = 388, PANEL_H = 190, PANEL_H_MERCENARY = 206;
constexpr int TITLE_X = 187, TITLE_Y = 42, TITLE_W = 266, TITLE_H = 34;
constexpr int COLUMN_GENERAL = 326, COLUMN_CAPTAINS = 404, COLUMN_TOTAL = 472;
constexpr int LABEL_X = 166, VALUE_X = 260;
constexpr int PLUS_SPACE = 3;
constexpr int MERCENARY_X = 198, MERCENARY_Y = 232;

// Durations in milliseconds for LeaveForTheTitle: the tinted dissolve runs first, then the
// dissolve in from the back buffer.
constexpr uint16_t TINT_DISSOLVE_MS = 90;
constexpr uint16_t BLACK_DISSOLVE_MS = 70;

// Every panel draw goes to the frame buffer.
const Surface* Screen() { return &FrameBuffer; }

// The title frame's style follows the outcome; any outcome other than victory or a fallen general,
// a draw included, gets style 1.
int TitleStyle(int outcome) {
  if (outcome == WAR_VICTORY) return WINDOW_STYLE_5;
  if (outcome == WAR_GENERAL_DIED) return WINDOW_STYLE_3;
  return WINDOW_STYLE_1;
}

// ": [ ", then "+" and a little space for a gain.
int OpenValue(int y, int32_t value) {
  int x = DrawText(Screen(), VALUE_X, y, ": [ ", FONT_SMALL);
  if (value > 0) x = DrawText(Screen(), x, y, "+", FONT_SMALL) + PLUS_SPACE;
  return x;
}

// Prints the label at x 144 and centres the three counts on the columns of the heading drawn at y
// 88.
void KillRow(int y, const char* label, int total, int generals, int captains) {
  DrawText(Screen(), 144, y, label, FONT_SMALL);
  DrawNumber(Screen(), COLUMN_TOTAL, y, total, FONT_NORMAL, ALIGN_CENTRE);
  DrawNumber(Screen(), COLUMN_GENERAL, y, generals, FONT_NORMAL, ALIGN_CENTRE);
  DrawNumber(Screen(), COLUMN_CAPTAINS, y, captains, FONT_NORMAL, ALIGN_CENTRE);
}

}  // namespace

// Any outcome that is neither victory nor a fallen general reads as a draw.
const char* ResultsTitle(int outcome) {
  if (outcome == WAR_VICTORY) return "- WAR Results : VICTORY -";
  if (outcome == WAR_GENERAL_DIED) return "- WAR Results : LOSE -";
  return "- WAR Results : DRAW -";
}

// If the window is closed during either dissolve, the function returns -1 before the frame is
// cleared, so the title is not shown and the phase stays unchanged.
int LeaveForTheTitle() {
  if (RunTransition(&FrameBuffer, TRANS_DISSOLVE_TINT, nullptr, TINT_DISSOLVE_MS, nullptr) == TRANSITION_QUIT) return -1;
  if (RunTransition(&BackBuffer, TRANS_DISSOLVE_IN, nullptr, BLACK_DISSOLVE_MS, nullptr) == TRANSITION_QUIT) return -1;
  ClearFrame();
  ShowScreen(SCREEN_TITLE);
  // The penalty was applied and saved when he fell; nothing is rewarded.
  Battle.phase = PH_LEFT;
  return 0;
}

void DrawResults() {
  const BattleState& b = Battle;

  // The panel grows from 190 to 206 pixels only when the mercenary line will be drawn; the
  // condition is the one under which ApplyRewardsToRecord grows a mercenary unit.
  const bool mercenaryLine = b.outcome == WAR_VICTORY && b.playerKilledGenerals >= 1;
  DrawWindowFrame(PANEL_X, PANEL_Y, PANEL_W, mercenaryLine ? PANEL_H_MERCENARY : PANEL_H, WINDOW_GREEN);
  DrawWindowFrame(TITLE_X, TITLE_Y, TITLE_W, TITLE_H, TitleStyle(b.outcome));
  const char* title = ResultsTitle(b.outcome);
  // Centred on x 320: a title 200 pixels wide starts at x 220.
  DrawText(Screen(), 320 - MeasureText(title, FONT_NORMAL) / 2, 54, title, FONT_NORMAL);

  DrawText(Screen(), 294, 88, "General  Captains  Total", FONT_SMALL);
  KillRow(110, "Player Killed", b.playerKills, b.playerKilledGenerals, b.playerKilledCaptains);
  KillRow(132, "Mercenary Killed", b.mercenaryKills, b.mercKilledGenerals, b.mercKilledCaptains);

  // Gold, against the best of earlier wars (the record is not yet updated).
  DrawText(Screen(), LABEL_X, 162, "Bonus", FONT_SMALL);
  // Each draw returns the x after its text, so the pieces of a row follow on from one another.
  int x = OpenValue(162, b.bonusGold);
  x = DrawNumber(Screen(), x, 162, b.bonusGold, FONT_NORMAL, ALIGN_LEFT);
  x = DrawText(Screen(), x, 162, " Gold ]", FONT_SMALL);
  // The comparison is strict, so matching the best bonus shows "(Rec: N)" rather than "Record!".
  if (Player.bestBonusGold < b.bonusGold) {
    DrawText(Screen(), x, 162, " ___ Record!", FONT_NORMAL);
  } else {
    x = DrawText(Screen(), x, 162, " (Rec:", FONT_SMALL);
    x = DrawNumber(Screen(), x, 162, Player.bestBonusGold, FONT_SMALL, ALIGN_LEFT);
    DrawText(Screen(), x, 162, ")", FONT_SMALL);
  }

  // Experience; a level is gained exactly when the bonus reaches what is left.
  DrawText(Screen(), LABEL_X, 184, "Experience", FONT_SMALL);
  x = OpenValue(184, b.bonusExp);
  x = DrawNumber(Screen(), x, 184, b.bonusExp, FONT_NORMAL, ALIGN_LEFT);
  x = DrawText(Screen(), x, 184, " ]", FONT_SMALL);
  // With 40 experience still needed and a bonus of 40, the row shows "Level UP!".
  if (Player.expToNext <= b.bonusExp) DrawText(Screen(), x, 184, " ___ Level UP!", FONT_NORMAL);

  DrawText(Screen(), LABEL_X, 206, "Territory", FONT_SMALL);
  x = OpenValue(206, b.bonusTerritory);
  // A territory bonus of zero is shown as "--" with no "+".
  if (b.bonusTerritory == 0) {
    x = DrawText(Screen(), x, 206, "--", FONT_SMALL);
  } else {
    x = DrawNumber(Screen(), x, 206, b.bonusTerritory, FONT_NORMAL, ALIGN_LEFT);
  }
  DrawText(Screen(), x, 206, " ]", FONT_SMALL);

  if (mercenaryLine) {
    // Once archersHired has reached MAX_HIRED, a steady MAX line is shown instead of the blinking
    // one.
    if (Player.archersHired >= MAX_HIRED) {
      DrawText(Screen(), MERCENARY_X, MERCENARY_Y, " [ Mercenary unit = MAX ]", FONT_SMALL);
    } else if ((FrameCount / 3) % 10 < 6) {
      DrawText(Screen(), MERCENARY_X, MERCENARY_Y, "General killed = Mercenary UP!", FONT_NORMAL);
    }
  }
}
