// DrawBattle and the field view, the mini-map, the fight's screen and pointer
// tasks, the formation popup and the direction ring.
#include "battle/battle_view.h"

#include <cstddef>
#include <initializer_list>

#include "battle/battle_hud.h"
#include "battle/battle_records.h"
#include "battle/war_frame.h"
#include "engine/input_snapshot.h"
#include "engine/tasks.h"
#include "engine/tick.h"
#include "gfx/draw.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "gfx/v12.h"
#include "player/record.h"
#include "player/status_panel.h"

// Clip surface for every ground cell, figure and arrow that DrawField draws; it starts
// value-initialised.
Surface FieldClip = {};

namespace {
// Pictures of the field banks.
constexpr int WOODS_PICTURE = 8;
constexpr int MARKER_MINIMAP_GENERAL = 16;
// Drawn over a general's figure in DrawFigure, choosing the picture by which side's general it is.
constexpr int MARKER_ENEMD_GENERAL = 17;
constexpr int MARKER_KORVEL_GENERAL = 18;

// Tables of the colour effects.
constexpr int TINT_HIT = 10;
constexpr int TINT_KORVEL_ARROW = 9;
// Enemd arrows use the same tint table as a struck figure.
constexpr int TINT_ENEMD_ARROW = 10;
constexpr int TINT_MINIMAP = 13;
constexpr int TINT_FORMATION = 8;
constexpr int TINT_RING = 1;

// The badly hurt player flashes below this many hit points.
constexpr int PLAYER_FLASH_HP = 12;
// A walking unit slides 8 pixels a frame; an attacker leans 16 pixels in.
constexpr int SLIDE = 8;
constexpr int LUNGE = 16;
// Hit-point bars under a figure.
constexpr int BAR_DX = 25, BAR_DY = 54, BAR_W = 29, BAR_H = 4;
constexpr uint8_t BAR_BACK = 181, BAR_FRAME = 17;
// A unit whose maxHp is exactly this value, and that is not flagged as the player, always shows
// its bar.
constexpr int ALWAYS_BARRED_HP = 255;
// Field size in cells.
constexpr int FIELD_W = GRID_W, FIELD_H = GRID_H;
// The formation picture stands this far out from the player, toward where the
// formation faces; its label goes left of him, or at the right edge.
constexpr int FORMATION_OUT = 60;
// Subtracted from the reference point on both axes, so the picture's top-left sits 40 pixels up
// and left of it.
constexpr int FORMATION_HALF = 40;
constexpr int LABEL_OFFSET = 72;
constexpr int LABEL_RIGHT_X = 496;
constexpr int RING_HALF = 22;

bool IsGeneralType(int type) { return type == UT_KORVEL_GENERAL || type == UT_ENEMD_GENERAL; }

// Sub-cell scroll along one axis: the view slides with a walking unit,
// except across the point where the view starts or stops being pinned.
int SubCellScroll(int view, int viewMax, int delta, int step) {
  // Worked steps for delta 1: steps 1 and 2 give -8 and -16, step 3 gives +8 and step 4 gives 0,
  // so the view moves 8 pixels a frame across the unit's change of cell.
  if (delta == 0) return 0;
  if (step > 2) {
    // After the change of cell, a view at 0 with a positive delta was pinned one cell earlier and
    // did not move, so it gets no slide; the max edge is the mirror case.
    if ((view == 0 && delta > 0) || (view == viewMax && delta < 0)) return 0;
    return SLIDE * delta * (4 - step);
  }
  // Before the change of cell, a view at an edge that the move is about to pin must not slide
  // either.
  if ((view == 0 && delta < 0) || (view == viewMax && delta > 0)) return 0;
  return -SLIDE * delta * step;
}

void DrawFigure(const Surface* target, const Surface* clip, const Unit& u, int sx, int sy) {
  // Facings 1 to 4 take their pictures from BankChrH; every other facing uses BankChr.
  const CV12& bank = (UnitFacing(u) >= 1 && UnitFacing(u) <= 4) ? BankChrH : BankChr;
  const bool hit = UnitPose(u) == POSE_HIT;
  if (hit && u.hp > 0) {
    bank.DrawMapped(target, clip, sx, sy, u.picture, TintTable[TINT_HIT]);
  } else if (hit) {
    // The dying figure collapses sideways over its last four frames.
    V12FrameInfo first = bank.FrameInfo(0);
    // The width is taken from frame 0 and shrinks with poseTimer: 4 gives the full width and 2
    // gives half. The height grows by whatever width was lost.
    int w = first.width * u.poseTimer / 4;
    int h = first.height + first.width - w;
    bank.DrawScaledCentred(w, h, target, sx, sy, u.picture);
  } else if (u.type == UT_PLAYER && u.hp < PLAYER_FLASH_HP && FrameCount % 4 < 2) {
    bank.DrawMapped(target, clip, sx, sy, u.picture, TintTable[TINT_HIT]);
  } else {
    bank.Draw(target, clip, sx, sy, u.picture);
    // (FrameCount / 3) % 8 < 5 shows the marker for 15 frames of every 24.
    if (IsGeneralType(u.type) && (FrameCount / 3) % 8 < 5)
      BankSys.Draw(target, clip, sx, sy, u.type == UT_KORVEL_GENERAL ? MARKER_KORVEL_GENERAL : MARKER_ENEMD_GENERAL);
  }
}

bool BarShown(const Unit& u) {
  // Holding Ctrl shows every bar in view.
  return (Input.keys & KEY_CTRL) || u.barTimer > 0 || (u.flags & UF_MERCENARY) || IsGeneralType(u.type) ||
         (u.maxHp == ALWAYS_BARRED_HP && !(u.flags & UF_PLAYER));
}

uint8_t MiniMapColour(const Unit& u, bool* marker) {
  *marker = false;
  if (u.flags & UF_KORVEL) {
    switch (u.type) {
      case UT_PLAYER: return 31;
      case UT_KORVEL_GENERAL:
        *marker = true;
        // The Korvel general alternates between colours 47 and 30 on each frame. Only the two
        // generals set the marker flag.
        return (FrameCount & 1) ? 47 : 30;
      case UT_KORVEL_CAPTAIN: return 44;
      default: return u.squad == SQUAD_PLAYER ? 43 : u.squad == SQUAD_KORVEL_GENERAL ? 45 : 42;
    }
  }
  if (u.type == UT_ENEMD_GENERAL) {
    *marker = true;
    return 190;
  }
  if (u.type == UT_ENEMD_CAPTAIN) return 190;
  return u.squad == SQUAD_ENEMD_GENERAL ? 189 : 185;
}

// The pixel at (x, y) of a target, or null outside it.
uint8_t* PixelAt(const Surface* t, int x, int y) {
  if (x < 0 || y < 0 || x >= t->width || y >= t->height) return nullptr;
  // Rows are width pixels long and stored top to bottom.
  return t->pixels + static_cast<ptrdiff_t>(y) * t->width + x;
}
}  // namespace

FieldView PlaceFieldView(int cx, int cy, int action, int step) {
  FieldView v{};
  // Centres the followed cell. For example, cx 5 gives vx -5, which is clamped to 0 and pinned.
  v.vx = cx - VIEW_CELLS_W / 2;
  v.vy = cy - VIEW_CELLS_H / 2;
  const int maxX = FIELD_W - VIEW_CELLS_W, maxY = FIELD_H - VIEW_CELLS_H;
  if (v.vx < 0) v.vx = 0, v.pinnedX = true;
  else if (v.vx > maxX) v.vx = maxX, v.pinnedX = true;
  if (v.vy < 0) v.vy = 0, v.pinnedY = true;
  else if (v.vy > maxY) v.vy = maxY, v.pinnedY = true;
  int sx = 0, sy = 0;
  if (action >= ACTION_MOVE && action < ACTION_ATTACK) {
    // Only the low three bits are kept as the direction index into DirDX and DirDY.
    int d = action % 8;
    sx = SubCellScroll(v.vx, maxX, DirDX[d], step);
    sy = SubCellScroll(v.vy, maxY, DirDY[d], step);
  }
  // A pinned axis ignores the slide, so a view held at the field's edge stays still while the unit
  // walks.
  v.ox = VIEW_ORIGIN_X + (v.pinnedX ? 0 : sx);
  v.oy = VIEW_ORIGIN_Y + (v.pinnedY ? 0 : sy);
  return v;
}

void DrawBattle(bool useCamera) {
  if (useCamera) {
    DrawField(Battle.cameraX, Battle.cameraY, 0, 0);
  } else {
    DrawField(PlayerUnit.x, PlayerUnit.y, PlayerUnit.action, PlayerUnit.step);
  }
  // Runs after DrawField, because it reads the viewX..viewH that DrawFieldCells has just stored.
  DrawMiniMap(&FrameBuffer, MINIMAP_X, MINIMAP_Y);
  DrawBattleHud();
}

void DrawField(int cx, int cy, int action, int step) {
  FieldView v = PlaceFieldView(cx, cy, action, step);
  DrawFieldCells(&FrameBuffer, &FieldClip, v.ox, v.oy, v.vx, v.vy, VIEW_CELLS_W, VIEW_CELLS_H);
  // Arrows come after the cells, so they lie over the figures.
  DrawArrows(&FrameBuffer, &FieldClip, v.ox, v.oy, v.vx, v.vy, VIEW_CELLS_W, VIEW_CELLS_H);
}

void DrawFieldCells(const Surface* target, const Surface* clip, int ox, int oy, int vx, int vy, int w, int h) {
  BattleState& b = Battle;
  // Kept for the mini-map's view frame.
  b.viewX = vx;
  b.viewY = vy;
  b.viewW = w;
  b.viewH = h;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const GridCell& cell = CellAt(vx + i, vy + j);
      // The low nibble is the tile and the high nibble is the shade. For example, 0x23 draws tile
      // 3 with ShadeTable[2], and shade 0 draws the tile unmapped.
      int tile = cell.terrain & 0x0F, shade = cell.terrain >> 4;
      if (shade == 0) {
        BankBg.Draw(target, clip, ox + VIEW_CELL * i, oy + VIEW_CELL * j, tile);
      } else {
        BankBg.DrawMapped(target, clip, ox + VIEW_CELL * i, oy + VIEW_CELL * j, tile, ShadeTable[shade]);
      }
    }
  // A second pass, so that woods and sliding or lunging figures cover ground already drawn in the
  // neighbouring cells.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      const GridCell& cell = CellAt(vx + i, vy + j);
      const int X = ox + VIEW_CELL * i, Y = oy + VIEW_CELL * j;
      if (cell.cellFlags & CELL_WOODS) BankBg.Draw(target, clip, X, Y, WOODS_PICTURE);
      if (cell.unit == 0) continue;
      Unit& u = UnitTable[cell.unit];
      int sx = X, sy = Y, d = u.action % 8;
      if (u.action >= ACTION_MOVE && u.action < ACTION_ATTACK) {
        // Half-way the unit changes cells; it is drawn sliding either side.
        int along = u.step <= 2 ? SLIDE * u.step : -SLIDE * (4 - u.step);
        sx += along * DirDX[d];
        sy += along * DirDY[d];
      } else if (u.action >= ACTION_ATTACK) {
        sx += LUNGE * DirDX[d];
        sy += LUNGE * DirDY[d];
      }
      if (&u == &PlayerUnit) {
        // Read by DrawDirectionRing to centre the ring on the player's drawn position.
        b.playerScreenX = static_cast<int16_t>(sx);
        b.playerScreenY = static_cast<int16_t>(sy);
      }
      DrawFigure(target, clip, u, sx, sy);
      if (BarShown(u)) {
        // The bar timer runs down only on frames when the unit is in view and its bar is drawn.
        if (u.barTimer > 0) --u.barTimer;
        DrawGauge(target, GaugeRect{sx + BAR_DX, sy + BAR_DY, BAR_W, BAR_H}, u.hp, u.maxHp, HitPointColour(&u),
                  BAR_BACK, BAR_FRAME);
      }
    }
}

void DrawArrows(const Surface* target, const Surface* clip, int ox, int oy, int vx, int vy, int w, int h) {
  // The loop starts at 2, so entries 0 and 1 never draw an arrow.
  for (int k = 2; k < Battle.unitCount; ++k) {
    const Unit& u = UnitTable[k];
    // An archer who has fallen no longer shows his arrow, though it flies on.
    if (u.hp == 0 || u.arrowDir == 0) continue;
    int i = u.arrowX - vx, j = u.arrowY - vy;
    if (i < 0 || j < 0 || i >= w || j >= h) continue;
    const uint8_t* tint = TintTable[(u.flags & UF_KORVEL) ? TINT_KORVEL_ARROW : TINT_ENEMD_ARROW];
    // arrowDir is 1-based, with 0 meaning no arrow, so the picture is arrowDir - 1.
    BankYa.DrawMapped(target, clip, ox + VIEW_CELL * i, oy + VIEW_CELL * j, u.arrowDir - 1, tint);
  }
}

void DrawMiniMap(const Surface* target, int x0, int y0) {
  for (int j = 0; j < FIELD_H; ++j)
    for (int i = 0; i < FIELD_W; ++i) {
      // One pixel for each cell; cells that fall outside the target are skipped.
      uint8_t* p = PixelAt(target, x0 + i, y0 + j);
      if (!p) continue;
      const GridCell& cell = CellAt(i, j);
      if (cell.unit == 0) {
        *p = TintTable[TINT_MINIMAP][*p];
        continue;
      }
      bool marker;
      uint8_t c = MiniMapColour(UnitTable[cell.unit], &marker);
      // The marker picture is drawn 17 pixels above the general's dot.
      if (marker) BankSys.Draw(target, target, x0 + i, y0 + j - 17, MARKER_MINIMAP_GENERAL);
      // A 2 x 2 dot: the cell's pixel and the darker three up and left of it.
      *p = c;
      for (uint8_t* q : {PixelAt(target, x0 + i - 1, y0 + j), PixelAt(target, x0 + i, y0 + j - 1),
                         PixelAt(target, x0 + i - 1, y0 + j - 1)})
        if (q) *q = static_cast<uint8_t>(c - 1);
    }
  // The view's frame pulses 30, 29 .. 26 .. 29.
  int k = static_cast<int>(FrameCount % 8);
  uint8_t colour = static_cast<uint8_t>(k <= 3 ? 30 - k : 22 + k);
  // Uses the view left by the latest DrawFieldCells call.
  DrawBox(target, Battle.viewX + x0 - 1, Battle.viewY + y0 - 1, Battle.viewW + 1, Battle.viewH + 1, colour);
}

int BattleScreenTask(int32_t) {
  DrawBattle(false);
  return TASK_HOLD;
}

int BattlePointerTask(int32_t) {
  const BattleState& b = Battle;
  // The popup is placed from the player's reference point.
  CellPoint r = PlayerReferencePoint();
  // A formationShown of -1 means no popup is shown.
  if (b.formationShown >= 0 && PlayerUnit.hp > 0) DrawFormationPopup(r.x, r.y, b.formationShown);
  // The ring shows only while the pointer walks the player.
  if (b.formationShown == -1 && PlayerUnit.hp > 0 && WarPointer.walking) DrawDirectionRing(b.pointerDir - CODE_NORTH);
  // The pointer picture is skipped when PointerIsAFinger is true.
  if (!PointerIsAFinger()) DrawSysCell(&FrameBuffer, WarPointer.x, WarPointer.y, b.pointerDir, 1, FrameCount);
  return TASK_NEXT;
}

void DrawFormationPopup(int rx, int ry, int f) {
  int px = rx - FORMATION_HALF, py = ry - FORMATION_HALF;
  // Formation 0 sits centred on the player. Formation f is pushed 60 pixels along direction f - 1.
  if (f > 0) {
    px += FORMATION_OUT * DirDX[f - 1];
    py += FORMATION_OUT * DirDY[f - 1];
  }
  BankForm.DrawShadow(&FrameBuffer, &FrameBuffer, px, py, f, TintTable[TINT_FORMATION]);
  // Near the right edge the label is placed at 496. Otherwise it goes 72 pixels left of the
  // player, clamped at 0; for example, rx 50 gives x 0.
  int labelX = rx + LABEL_OFFSET > SCREEN_WIDTH ? LABEL_RIGHT_X : (rx - LABEL_OFFSET > 0 ? rx - LABEL_OFFSET : 0);
  DrawText(&FrameBuffer, labelX, ry - 10, "Formation change", FONT_SMALL);
}

uint8_t HitPointColour(const Unit* unit) {
  // A null unit gets colour 16. The two generals have fixed colours; everyone else is shaded by hp
  // against maxHp.
  if (!unit) return 16;
  if (unit->type == UT_KORVEL_GENERAL) return 44;
  if (unit->type == UT_ENEMD_GENERAL) return 40;
  return HitPointShade(unit->hp, unit->maxHp);
}

void DrawDirectionRing(int d) {
  // Directions outside 0..7 are ignored.
  if (d < 0 || d > 7) return;
  BankEn.DrawShadow(&FrameBuffer, &FrameBuffer, Battle.playerScreenX - RING_HALF, Battle.playerScreenY - RING_HALF, d,
                    TintTable[TINT_RING]);
}
