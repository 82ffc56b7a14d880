// A war as the battle screen draws it: ground, woods, soldiers of both armies
// in the middle of a fight, arrows, hit-point bars, the mini-map and the HUD,
// with the briefing windows or the pointer over it. The battle code of the
// game is not used here: this composes a fixed scene by the same drawing
// rules (cell pictures at 32-pixel steps, shading, tints, the HUD layout).
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/tick.h"
#include "gfx/draw.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "gfx/v12.h"
#include "player/record.h"
#include "player/status_panel.h"
#include "tools/gallery/gallery.h"

namespace gallery {
namespace {

constexpr int W = 120, H = 100;
const int DX[8] = {0, 1, 1, 1, 0, -1, -1, -1};
const int DY[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

struct Cell {
  uint8_t tile, shade;
  bool woods;
  int unit;  // index into Units, -1 for none
};
Cell Grid[W * H];
std::vector<Unit> Units;

double Noise(double x, double y, double cell, uint32_t seed) {
  auto hash = [seed](int a, int b) {
    uint32_t h = seed * 0x9E3779B1u ^ static_cast<uint32_t>(a) * 0x85EBCA77u ^ static_cast<uint32_t>(b) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return (h & 0xFFFF) / 65536.0;
  };
  double fx = x / cell, fy = y / cell;
  int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  double tx = fx - ix, ty = fy - iy;
  double a = hash(ix, iy), b = hash(ix + 1, iy), c = hash(ix, iy + 1), d = hash(ix + 1, iy + 1);
  return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

void MakeTerrain() {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      double n = 0.65 * Noise(x, y, 9, 3) + 0.35 * Noise(x, y, 4, 4);
      int h = static_cast<int>(n * 9.5);
      if (h > 8) h = 8;
      Cell& c = Grid[y * W + x];
      bool high = h >= 4;
      c.tile = static_cast<uint8_t>((high ? 4 : 0) + 2 * (y % 2) + (x % 2));
      c.shade = static_cast<uint8_t>(high ? h - 4 : h);
      double w = 0.7 * Noise(x, y, 7, 9) + 0.3 * Noise(x, y, 3, 10);
      c.woods = w > 0.6;
      c.unit = -1;
    }
}

int Place(int x, int y, int type, int facing, int squad) {
  if (x < 2 || y < 2 || x > 118 || y > 98 || Grid[y * W + x].unit >= 0) return -1;
  Unit u{};
  u.type = static_cast<uint8_t>(type);
  bool korvel = type <= 4;
  u.flags = korvel ? UF_KORVEL : UF_ENEMD;
  static const uint8_t pictures[9] = {0, 6, 5, 3, 4, 10, 9, 7, 8};
  static const uint8_t hp[9] = {80, 200, 120, 40, 30, 200, 120, 40, 30};
  u.picture = pictures[type];
  u.maxHp = u.hp = hp[type];
  u.x = static_cast<uint8_t>(x);
  u.y = static_cast<uint8_t>(y);
  u.poseFacing = static_cast<uint8_t>(facing << 4);
  u.squad = static_cast<uint8_t>(squad);
  Units.push_back(u);
  Grid[y * W + x].unit = static_cast<int>(Units.size()) - 1;
  return static_cast<int>(Units.size()) - 1;
}

// A squad: leader, a block of soldiers toward the enemy, archers behind.
void Squad(int cx, int cy, int leader, int squad, bool korvel, int soldiers, int archers) {
  int face = korvel ? 0 : 4, ahead = korvel ? -1 : 1;
  Place(cx, cy, leader, face, squad);
  int s = korvel ? 3 : 7, a = korvel ? 4 : 8;
  for (int k = 0; k < soldiers; ++k) Place(cx - 3 + k % 7, cy + ahead * (1 + k / 7), s, (face + (k % 3 == 0 ? 1 : 0)) % 8, squad);
  for (int k = 0; k < archers; ++k) Place(cx - 3 + k % 7, cy - ahead * (1 + k / 7), a, face, squad);
}

void MakeArmies() {
  Units.clear();
  // The player and his mercenaries in the middle of the fight.
  int p = Place(60, 50, UT_PLAYER, 0, 0);
  Units[p].flags |= UF_PLAYER;
  Units[p].hp = 61;
  Units[p].maxHp = 86;
  Units[p].action = 16;  // striking north
  for (int k = 0; k < 6; ++k) {
    int m = Place(57 + k + (k >= 3 ? 1 : 0), 51, UT_KORVEL_SOLDIER, 0, 0);
    if (m >= 0) {
      Units[m].flags |= UF_MERCENARY;
      Units[m].picture = 1;
      Units[m].hp = static_cast<uint8_t>(40 - k * 6);
    }
  }
  for (int k = 0; k < 5; ++k) {
    int m = Place(58 + k, 53, UT_KORVEL_ARCHER, 0, 0);
    if (m >= 0) {
      Units[m].flags |= UF_MERCENARY;
      Units[m].picture = 2;
      if (k % 2 == 0) {
        Units[m].arrowDir = 1;
        Units[m].arrowX = static_cast<uint8_t>(58 + k);
        Units[m].arrowY = static_cast<uint8_t>(48 - k % 3);
      }
    }
  }
  // Korvel's general behind, a captain's squad to the left.
  Squad(66, 54, UT_KORVEL_GENERAL, 2, true, 6, 5);
  Squad(53, 51, UT_KORVEL_CAPTAIN, 3, true, 8, 6);
  // Enemd's line, its general to the upper right.
  for (int x = 52; x <= 68; ++x) Place(x, 49, UT_ENEMD_SOLDIER, x % 3 == 0 ? 5 : 4, 4);
  for (int x = 53; x <= 67; x += 2) {
    int a = Place(x, 46, UT_ENEMD_ARCHER, 4, 4);
    if (a >= 0 && x % 4 == 1) {
      Units[a].arrowDir = 5;
      Units[a].arrowX = static_cast<uint8_t>(x);
      Units[a].arrowY = 48;
    }
  }
  Place(58, 47, UT_ENEMD_CAPTAIN, 4, 4);
  Squad(64, 45, UT_ENEMD_GENERAL, 1, false, 6, 5);
  // The rest of both armies across the field, for the mini-map.
  for (int k = 0; k < 7; ++k) Squad(15 + k * 15, 80 - (k % 2) * 8, UT_KORVEL_CAPTAIN, 5 + k, true, 8, 8);
  for (int k = 0; k < 6; ++k) Squad(18 + k * 17, 20 + (k % 2) * 9, UT_ENEMD_CAPTAIN, 12 + k, false, 9, 9);
  // Blows, hits and a fall along the front.
  for (Unit& u : Units) {
    if (u.y == 49 && u.type == UT_ENEMD_SOLDIER) {
      if (u.x % 4 == 0) u.action = 20;  // striking south
      if (u.x == 61) u.poseFacing |= 1, u.poseTimer = 3, u.barTimer = 10, u.hp = 12;
      if (u.x == 55) u.poseFacing |= 1, u.poseTimer = 2, u.hp = 0;
      if (u.x == 66) u.barTimer = 8, u.hp = 25;
    }
    if (u.y == 51 && u.type == UT_KORVEL_SOLDIER && !(u.flags & UF_MERCENARY) && u.x % 2 == 0) u.action = 16;
  }
}

uint8_t HitColour(const Unit& u) { return HitPointColour(&u); }

void DrawCells(int ox, int oy, int vx, int vy, const Surface& clip, int* playerX, int* playerY) {
  for (int j = 0; j < 12; ++j)
    for (int i = 0; i < 20; ++i) {
      const Cell& c = Grid[(vy + j) * W + vx + i];
      if (c.shade == 0) BankBg.Draw(&FrameBuffer, &clip, ox + 32 * i, oy + 32 * j, c.tile);
      else BankBg.DrawMapped(&FrameBuffer, &clip, ox + 32 * i, oy + 32 * j, c.tile, ShadeTable[c.shade]);
    }
  for (int j = 0; j < 12; ++j)
    for (int i = 0; i < 20; ++i) {
      const Cell& c = Grid[(vy + j) * W + vx + i];
      int X = ox + 32 * i, Y = oy + 32 * j;
      if (c.woods) BankBg.Draw(&FrameBuffer, &clip, X, Y, 8);
      if (c.unit < 0) continue;
      Unit& u = Units[c.unit];
      int sx = X, sy = Y, d = u.action % 8;
      if (u.action >= 16) sx += 16 * DX[d], sy += 16 * DY[d];
      if (u.flags & UF_PLAYER) *playerX = sx, *playerY = sy;
      int facing = (u.poseFacing >> 4) & 7;
      CV12& bank = facing >= 1 && facing <= 4 ? BankChrH : BankChr;
      int pose = u.poseFacing & 15;
      if (pose == 1 && u.hp > 0) {
        bank.DrawMapped(&FrameBuffer, &clip, sx, sy, u.picture, TintTable[10]);
      } else if (pose == 1) {
        V12FrameInfo f0 = bank.FrameInfo(0);
        int w = f0.width * u.poseTimer / 4, h = f0.height + f0.width - w;
        Surface field{FrameBuffer.pixels, 0, 0, 640, 352, 640};
        bank.DrawScaledCentred(w, h, &field, sx, sy, u.picture);
      } else {
        bank.Draw(&FrameBuffer, &clip, sx, sy, u.picture);
        if ((u.type == UT_KORVEL_GENERAL || u.type == UT_ENEMD_GENERAL) && (FrameCount / 3) % 8 < 5)
          BankSys.Draw(&FrameBuffer, &clip, sx, sy, u.type == UT_KORVEL_GENERAL ? 18 : 17);
      }
      bool general = u.type == UT_KORVEL_GENERAL || u.type == UT_ENEMD_GENERAL;
      if (u.barTimer > 0 || (u.flags & UF_MERCENARY) || general)
        DrawGauge(&FrameBuffer, GaugeRect{sx + 25, sy + 54, 29, 4}, u.hp, u.maxHp, HitColour(u), 181, 17);
    }
  for (const Unit& u : Units) {
    if (u.hp == 0 || u.arrowDir == 0) continue;
    int i = u.arrowX - vx, j = u.arrowY - vy;
    if (i < 0 || j < 0 || i >= 20 || j >= 12) continue;
    BankYa.DrawMapped(&FrameBuffer, &clip, ox + 32 * i, oy + 32 * j, u.arrowDir - 1,
                      TintTable[(u.flags & UF_KORVEL) ? 9 : 10]);
  }
}

void DrawMiniMap(int x0, int y0, int vx, int vy) {
  uint8_t* px = FrameBuffer.pixels;
  for (int j = 0; j < H; ++j)
    for (int i = 0; i < W; ++i) {
      uint8_t& p = px[(y0 + j) * 640 + x0 + i];
      const Cell& c = Grid[j * W + i];
      if (c.unit < 0) {
        p = TintTable[13][p];
        continue;
      }
      const Unit& u = Units[c.unit];
      int colour;
      if (u.flags & UF_KORVEL) {
        if (u.type == UT_PLAYER) colour = 31;
        else if (u.type == UT_KORVEL_GENERAL) colour = (FrameCount & 1) ? 47 : 30;
        else if (u.type == UT_KORVEL_CAPTAIN) colour = 44;
        else colour = u.squad == 0 ? 43 : u.squad == 2 ? 45 : 42;
        if (u.type == UT_KORVEL_GENERAL) BankSys.Draw(&FrameBuffer, &FrameBuffer, x0 + i, y0 + j - 17, 16);
      } else {
        if (u.type == UT_ENEMD_GENERAL) BankSys.Draw(&FrameBuffer, &FrameBuffer, x0 + i, y0 + j - 17, 16);
        colour = u.type == UT_ENEMD_GENERAL || u.type == UT_ENEMD_CAPTAIN ? 190 : u.squad == 1 ? 189 : 185;
      }
      p = static_cast<uint8_t>(colour);
      px[(y0 + j) * 640 + x0 + i - 1] = static_cast<uint8_t>(colour - 1);
      px[(y0 + j - 1) * 640 + x0 + i] = static_cast<uint8_t>(colour - 1);
      px[(y0 + j - 1) * 640 + x0 + i - 1] = static_cast<uint8_t>(colour - 1);
    }
  int k = FrameCount % 8;
  DrawBox(&FrameBuffer, vx + x0 - 1, vy + y0 - 1, 21, 13, static_cast<uint8_t>(k <= 3 ? 30 - k : 22 + k));
}

void DrawHud(bool fight) {
  BankMain.DrawFast(&FrameBuffer, 0, 0, 0);
  BankMain.DrawFast(&FrameBuffer, 0, 0, 3);
  DrawStatusPanel(&FrameBuffer, nullptr);
  int korvel = 0, enemd = 0;
  for (const Unit& u : Units) (u.flags & UF_KORVEL ? korvel : enemd) += 1;
  BankMain.Draw(&FrameBuffer, &FrameBuffer, 20, 325, 4);
  DrawNumber(&FrameBuffer, 64, 327, korvel, FONT_SMALL, ALIGN_LEFT);
  DrawNumber(&FrameBuffer, 144, 327, enemd, FONT_SMALL, ALIGN_LEFT);
  DrawWindowFrame(446, 4, 170, 32, 1);
  int e = DrawText(&FrameBuffer, 456, 13, "War Time:    /", FONT_SMALL);
  DrawNumber(&FrameBuffer, e - 10, 13, 57, FONT_SMALL, ALIGN_RIGHT);
  DrawNumber(&FrameBuffer, e + 4, 13, 150, FONT_SMALL, ALIGN_LEFT);
  DrawGauge(&FrameBuffer, GaugeRect{24, 320, 70, 5}, 170, 200, 40, 176, 17);
  DrawGauge(&FrameBuffer, GaugeRect{109, 320, 70, 5}, 90, 200, 187, 176, 17);
  if (fight) DrawText(&FrameBuffer, 358, 326, "Formation change = Right Click", FONT_SMALL);
}

}  // namespace

void ComposeBattleField(bool camera) {
  (void)camera;
  MakeTerrain();
  MakeArmies();
  std::memset(FrameBuffer.pixels, 16, 640 * 480);
  Surface clip{FrameBuffer.pixels, 12, 0, 616, 352, 640};
  int px = 0, py = 0;
  DrawCells(-40, -56, 50, 44, clip, &px, &py);
  DrawMiniMap(40, 220, 50, 44);
  DrawHud(!camera);
}

void ComposeBattle(bool briefing, bool formation) {
  Player.warCount = 2;
  FrameCount = 4;
  MakeTerrain();
  MakeArmies();
  std::memset(FrameBuffer.pixels, 16, 640 * 480);
  Surface clip{FrameBuffer.pixels, 12, 0, 616, 352, 640};
  int px = 0, py = 0;
  DrawCells(-40, -56, 50, 44, clip, &px, &py);
  DrawMiniMap(40, 220, 50, 44);
  DrawHud(!briefing);
  if (briefing) {
    DrawWindowFrame(334, 60, 286, 200, 4);
    DrawWindowFrame(24, 10, 280, 202, 0);
    DrawText(&FrameBuffer, 77, 24, "- War information -", FONT_NORMAL);
    DrawText(&FrameBuffer, 126, 50, "Korvel  VS  Enemd", FONT_SMALL);
    const char* rows[] = {"Total", "General", "Captains"};
    int korvel[] = {312, 1, 8}, enemd[] = {298, 1, 6};
    for (int k = 0; k < 3; ++k) {
      DrawText(&FrameBuffer, 44, 72 + 22 * k, rows[k], FONT_SMALL);
      DrawNumber(&FrameBuffer, 154, 72 + 22 * k, korvel[k], FONT_NORMAL, ALIGN_CENTRE);
      DrawNumber(&FrameBuffer, 254, 72 + 22 * k, enemd[k], FONT_NORMAL, ALIGN_CENTRE);
    }
    DrawText(&FrameBuffer, 44, 160, "Player Killed", FONT_SMALL);
    DrawNumber(&FrameBuffer, 210, 160, 12, FONT_NORMAL, ALIGN_CENTRE);
    DrawText(&FrameBuffer, 44, 182, "Mercenary Killed", FONT_SMALL);
    DrawNumber(&FrameBuffer, 210, 182, 7, FONT_NORMAL, ALIGN_CENTRE);
    DrawText(&FrameBuffer, 396, 74, "- Game operation -", FONT_NORMAL);
    const char* ops[] = {"Move = Left Click",         "Formation change = Right Click", "Auto Attack = Click:OFF",
                         "Game speed UP = Shift key", "Rush = Space key",               "Pause = Esc key"};
    const int ys[] = {100, 122, 152, 174, 196, 226};
    for (int k = 0; k < 6; ++k) DrawText(&FrameBuffer, 352, ys[k], ops[k], FONT_SMALL);
    DrawText(&FrameBuffer, 250, 294, "- Click to Wars -", FONT_SMALL);
    DrawSysCell(&FrameBuffer, 300, 250, 6, 0);
    return;
  }
  if (!formation) {
    // The pointer up and right of the player while he is walked there: the
    // ring segment and the direction pointer, north-east.
    BankEn.DrawShadow(&FrameBuffer, &FrameBuffer, px - 22, py - 22, 1, TintTable[1]);
    DrawSysCell(&FrameBuffer, 430, 120, 9, 1);
    return;
  }
  // The formation popup while the right button is held with the pointer to
  // the north-east: formation 2 stands 60 pixels out that way.
  int rx = 320, ry = 176;
  BankForm.DrawShadow(&FrameBuffer, &FrameBuffer, rx - 40 + 60, ry - 40 - 60, 2, TintTable[8]);
  DrawText(&FrameBuffer, rx - 72, ry - 10, "Formation change", FONT_SMALL);
  DrawSysCell(&FrameBuffer, 430, 120, 9, 1);
}

}  // namespace gallery
