// DrawStatusPanel, DrawGauge, HitPointShade and HighlightPanelLine.
#include "player/status_panel.h"

#include <algorithm>

#include "engine/tick.h"
#include "gfx/draw.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "gfx/v12.h"
#include "player/record.h"

namespace {
constexpr int PANEL_PICTURE = 2;  // frame of BankMain
// The hit-point gauge is 120 pixels wide, so DrawGauge fills 120 * hp / maxHp of them: 60 of 124
// hit points fill 7200 / 124 = 58.
constexpr GaugeRect HP_GAUGE = {58, 370, 120, 12};
// DrawStatusPanel gives this gauge a maximum of 100, the territory being a percentage: 20 percent
// fills 130 * 20 / 100 = 26 pixels.
constexpr GaugeRect TERRITORY_GAUGE = {418, 428, 130, 16};
constexpr int HIGHLIGHT_TINT = 10;

// Every value of the panel: where it goes, in which font and alignment.
struct Spot {
  // Text passes only the font to DrawText, so the alignment counts only for values drawn with
  // Number.
  int x, y, font, align;
};
constexpr Spot RANK = {231, 344, FONT_NORMAL, ALIGN_LEFT};
constexpr Spot HIT_POINTS = {184, 366, FONT_NORMAL, ALIGN_LEFT};
constexpr Spot LEVEL = {84, 391, FONT_NORMAL, ALIGN_LEFT};
constexpr Spot EXP_TO_GO = {214, 393, FONT_SMALL, ALIGN_LEFT};
constexpr Spot SWORD_NAME = {55, 420, FONT_SMALL, ALIGN_LEFT};
constexpr Spot SWORD_HIT = {228, 425, FONT_SMALL, ALIGN_RIGHT};
constexpr Spot SWORD_ATK = {287, 425, FONT_SMALL, ALIGN_LEFT};
constexpr Spot SHIELD_NAME = {55, 449, FONT_SMALL, ALIGN_LEFT};
constexpr Spot SHIELD_DEF = {228, 454, FONT_SMALL, ALIGN_RIGHT};
constexpr Spot SOLDIERS_ALIVE = {440, 381, FONT_SMALL, ALIGN_RIGHT};
constexpr Spot SOLDIERS_HIRED = {451, 381, FONT_SMALL, ALIGN_LEFT};
constexpr Spot ARCHERS_ALIVE = {602, 381, FONT_SMALL, ALIGN_RIGHT};
// The hired archers share the row of the archers alive beside them, as the
// hired soldiers share theirs: every other value stands inside the panel.
constexpr Spot ARCHERS_HIRED = {613, 381, FONT_SMALL, ALIGN_LEFT};
constexpr Spot TERRITORY = {516, 417, FONT_SMALL, ALIGN_RIGHT};
constexpr Spot WARS = {420, 453, FONT_NORMAL, ALIGN_LEFT};
constexpr Spot GOLD_RECORD = {547, 453, FONT_NORMAL, ALIGN_LEFT};

// Returns what DrawNumber returns, which DrawPanelValues uses as the pen position right after the
// number.
int Number(const Surface* target, const Spot& s, int32_t value) {
  return DrawNumber(target, s.x, s.y, value, s.font, s.align);
}
void Text(const Surface* target, const Spot& s, const char* text) { DrawText(target, s.x, s.y, text, s.font); }

void DrawPanelValues(const Surface* target, int32_t hp, int32_t maxHp) {
  Text(target, RANK, RankLetter(PlayerRank));
  // Hit points read hp/maxHp: each piece starts where the previous one ended, and the maximum is
  // left-aligned so it follows the slash.
  int pen = Number(target, HIT_POINTS, hp);
  pen = DrawText(target, pen, HIT_POINTS.y, "/", HIT_POINTS.font);
  DrawNumber(target, pen, HIT_POINTS.y, maxHp, HIT_POINTS.font, ALIGN_LEFT);
  Number(target, LEVEL, Player.level);
  Number(target, EXP_TO_GO, Player.expToNext);
  Text(target, SWORD_NAME, NameOf(Player.sword).text);
  Number(target, SWORD_HIT, Player.sword.rate);
  Number(target, SWORD_ATK, Player.sword.atk);
  Text(target, SHIELD_NAME, NameOf(Player.shield).text);
  Number(target, SHIELD_DEF, Player.shield.rate);
  Number(target, SOLDIERS_ALIVE, Player.soldiersLeft);
  Number(target, SOLDIERS_HIRED, Player.soldiersHired);
  Number(target, ARCHERS_ALIVE, Player.archersLeft);
  Number(target, ARCHERS_HIRED, Player.archersHired);
  Number(target, TERRITORY, Player.territory);
  Number(target, WARS, static_cast<int32_t>(Player.warCount));
  Number(target, GOLD_RECORD, Player.bestBonusGold);
}
}  // namespace

void DrawGauge(const Surface* target, const GaugeRect& r, int32_t value, int32_t maximum, uint8_t fill, uint8_t back,
               uint8_t frame) {
  if (r.x < 0 || r.y < 0 || r.x + r.width > target->width || r.y + r.height > target->height || maximum <= 0) return;
  // Multiplied in 64 bits, so the width times any int32 value cannot overflow before the division.
  int64_t filled = static_cast<int64_t>(r.width) * value / maximum;
  // A value beyond its maximum (or below 0) fills the whole gauge (or none of
  // it) instead of spilling out of the rectangle.
  int32_t f = static_cast<int32_t>(std::clamp<int64_t>(filled, 0, r.width));
  // Background only right of the fill, then the fill on the left, so each pixel of the rectangle
  // is painted once.
  if (f < r.width) FillRect(target, r.x + f, r.y, r.width - f, r.height, back);
  FillRect(target, r.x, r.y, f, r.height, fill);
  if (frame > 0) DrawBox(target, r.x - 1, r.y - 1, r.width + 2, r.height + 2, frame);
}

uint8_t HitPointShade(int32_t hp, int32_t maxHp) {
  if (hp == maxHp) return 74;
  if (maxHp == 0) return 125;  // hp above a maximum of 0: more than half
  // Otherwise by the share left: 60 of 124 is 0.48, giving 123; 12 of 124 is about 0.097, giving
  // 121; hp above a nonzero maximum gives 125.
  float r = static_cast<float>(hp) / static_cast<float>(maxHp);
  if (r >= 0.5f) return 125;
  if (r >= 0.1f) return 123;
  return 121;
}

void HighlightPanelLine(const Surface* target, int line) {
  int y;
  if (line == 1) {
    y = 413;
  } else if (line == 2) {
    y = 442;
  } else {
    return;
  }
  // The outline colour cycles every 16 frames: c 0 to 7 gives 47 down to 40, c 8 to 15 gives 39 up
  // to 46, one step per frame.
  uint32_t c = FrameCount % 16;
  uint8_t colour = static_cast<uint8_t>(c >= 8 ? c + 31 : 47 - c);
  DrawBox(target, 27, y, 280, 28, colour);
  RemapRect(&FrameBuffer, 27, y, 280, 28, TintTable[HIGHLIGHT_TINT]);
}

void DrawStatusPanel(const Surface* target, const uint8_t* table, int32_t hp, int32_t maxHp) {
  uint8_t hpBack = GAUGE_HP_BACK;
  // The hp background blinks on odd frames once hp is at most a ninth of the maximum, by integer
  // division: with 124 that is 13 or less.
  if (hp <= maxHp / 9 && (FrameCount & 1)) hpBack = GAUGE_HP_BACK_WARN;
  DrawGauge(target, HP_GAUGE, hp, maxHp, HitPointShade(hp, maxHp), hpBack, 0);
  DrawGauge(target, TERRITORY_GAUGE, Player.territory, 100, GAUGE_TERRITORY_FILL, GAUGE_TERRITORY_BACK, 0);
  // Both gauges are drawn before the panel picture, which goes over them; with a table the picture
  // is seen through it and no values are drawn.
  if (table) {
    BankMain.DrawMapped(target, target, 0, 0, PANEL_PICTURE, table);
    return;
  }
  BankMain.Draw(target, target, 0, 0, PANEL_PICTURE);
  DrawPanelValues(target, hp, maxHp);
}
