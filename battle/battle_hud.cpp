// DrawBattleHud.
#include "battle/battle_hud.h"

#include <algorithm>

#include "battle/battle_records.h"
#include "gfx/draw.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "gfx/v12.h"
#include "player/record.h"
#include "player/status_panel.h"

namespace {
// Pictures of BankMain in a war.
constexpr int SCREEN_FRAME = 0;
constexpr int TOP_PICTURE = 3;
constexpr int LIVE_COUNT_PANEL = 4;

// One fill colour for each side; the gauge's back and frame are shared by both generals' gauges.
constexpr uint8_t GAUGE_KORVEL = 40, GAUGE_ENEMD = 187, GAUGE_BACK = 176, GAUGE_FRAME = 17;
constexpr uint8_t GAUGE_EMPTY = COLOUR_BLACK;
// An empty gauge is drawn as 0 of 10, so a fallen general's bar shows no fill at all.
constexpr int GAUGE_EMPTY_MAX = 10;

// A general's gauge; a fallen one's is drawn empty.
void GeneralGauge(int row, int x, uint8_t fill) {
  int leader = SquadTable[row].leader;
  GaugeRect rect{x, 320, 70, 5};
  // Leader 0 is what UnlistUnit leaves once the general is taken off; zero hp also catches one who
  // has fallen but is still listed.
  if (leader == 0 || UnitTable[leader].hp == 0) {
    DrawGauge(&FrameBuffer, rect, 0, GAUGE_EMPTY_MAX, GAUGE_EMPTY, GAUGE_BACK, GAUGE_FRAME);
    return;
  }
  const Unit& general = UnitTable[leader];
  DrawGauge(&FrameBuffer, rect, general.hp, general.maxHp, fill, GAUGE_BACK, GAUGE_FRAME);
}
}  // namespace

// Whole units of 20 frames, capped at 150: clock 2999 shows 149, and clock 3020, the draw frame,
// still shows 150 rather than 151.
int ShownWarTime(int warClock) { return std::min(warClock / WAR_FRAMES_PER_UNIT, static_cast<int>(WAR_TIME_UNITS)); }

void DrawBattleHud() {
  BankMain.DrawFast(&FrameBuffer, 0, 0, SCREEN_FRAME);
  BankMain.DrawFast(&FrameBuffer, 0, 0, TOP_PICTURE);
  DrawStatusPanel(&FrameBuffer, nullptr, PlayerUnit.hp, PlayerUnit.maxHp);
  const BattleState& b = Battle;
  // With the HUD off, only the frame, the top picture and the status panel are drawn.
  if (!b.hudOn) return;

  BankMain.Draw(&FrameBuffer, &FrameBuffer, 20, 325, LIVE_COUNT_PANEL);
  DrawNumber(&FrameBuffer, 64, 327, b.liveKorvel, FONT_SMALL, ALIGN_LEFT);
  DrawNumber(&FrameBuffer, 144, 327, b.liveEnemd, FONT_SMALL, ALIGN_LEFT);

  // The elapsed time ends in the blanks of the label, the limit follows the slash.
  DrawWindowFrame(446, 4, 170, 32, WINDOW_STYLE_1);
  // e is where the label's text ends; the elapsed time is right-aligned 10 pixels left of it,
  // inside the blanks, and the limit is left-aligned 4 pixels past it.
  int e = DrawText(&FrameBuffer, 456, 13, "War Time:    /", FONT_SMALL);
  DrawNumber(&FrameBuffer, e - 10, 13, ShownWarTime(b.warClock), FONT_SMALL, ALIGN_RIGHT);
  DrawNumber(&FrameBuffer, e + 4, 13, WAR_TIME_UNITS, FONT_SMALL, ALIGN_LEFT);

  GeneralGauge(SQUAD_KORVEL_GENERAL, 24, GAUGE_KORVEL);
  GeneralGauge(SQUAD_ENEMD_GENERAL, 109, GAUGE_ENEMD);

  // The hint shows only during the fight phase, and only while the player's war count is at most
  // HINT_LAST_WAR.
  if (Player.warCount <= HINT_LAST_WAR && b.phase == PH_FIGHT)
    DrawText(&FrameBuffer, 358, 326, "Formation change = Right Click", FONT_SMALL);
}
