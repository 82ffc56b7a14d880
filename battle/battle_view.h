// The war as the player sees it: the battlefield view that follows the
// player (or the end-of-war camera) with its ground, woods, soldiers,
// hit-point bars and arrows, the mini-map, the fight's screen and pointer
// tasks, the formation popup and the direction ring.
#pragma once
#include <cstdint>

#include "battle/battle_records.h"
#include "gfx/surface.h"

// The field view's clip rectangle over the frame buffer.
enum : int32_t { FIELD_CLIP_LEFT = 12, FIELD_CLIP_TOP = 0, FIELD_CLIP_WIDTH = 616, FIELD_CLIP_HEIGHT = 352 };
// The view: 20 x 12 cells of 32 pixels; its origin sits 40 and 56 pixels
// up and left of the screen so the followed unit stays near the middle.
enum : int32_t {
  VIEW_CELLS_W = 20,
  VIEW_CELLS_H = 12,
  VIEW_CELL = 32,
  VIEW_ORIGIN_X = -40,
  VIEW_ORIGIN_Y = -56,
  MINIMAP_X = 40,
  MINIMAP_Y = 220,
};

extern Surface FieldClip;

// Where DrawField put the view for a followed cell and action: the top-left
// cell and the screen position of that cell's picture.
struct FieldView {
  int vx, vy;
  int ox, oy;
  bool pinnedX, pinnedY;
};
FieldView PlaceFieldView(int cx, int cy, int action, int step);

void DrawBattle(bool useCamera);
void DrawField(int cx, int cy, int action, int step);
void DrawFieldCells(const Surface* target, const Surface* clip, int ox, int oy, int vx, int vy, int w, int h);
void DrawArrows(const Surface* target, const Surface* clip, int ox, int oy, int vx, int vy, int w, int h);
void DrawMiniMap(const Surface* target, int x0, int y0);

int BattleScreenTask(int32_t counter);
int BattlePointerTask(int32_t counter);
void DrawFormationPopup(int rx, int ry, int formation);
// The ring round the player's figure that shows the way the pointer walks him.
void DrawDirectionRing(int d);
// Colour of a unit's hit-point gauge: the generals' own, else by how full it
// is (16 for no unit).
uint8_t HitPointColour(const Unit* unit);
