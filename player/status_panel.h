// The status panel at the bottom of the town and war screens, with the gauge
// bar and the line highlight it draws with.
#pragma once
#include <cstdint>

#include "gfx/surface.h"

struct GaugeRect {
  int32_t x, y, width, height;
};

// Draws the panel from Player and the hit points of his soldier (in a war
// the war's soldier's, in the town PlayerMaxHp of his level for both). With
// a table only the gauges and the panel picture (seen through the table) are
// drawn.
void DrawStatusPanel(const Surface* target, const uint8_t* table, int32_t hp, int32_t maxHp);
// A horizontal gauge, value of maximum filled from the left. Draws nothing
// when the rectangle leaves the target or maximum <= 0; frame > 0 adds an
// outline one pixel outside it.
void DrawGauge(const Surface* target, const GaugeRect& rect, int32_t value, int32_t maximum, uint8_t fill,
               uint8_t back, uint8_t frame);
// Colour of a hit-point gauge by how full it is (a general's has a colour of
// its own: HitPointColour of the war).
uint8_t HitPointShade(int32_t hp, int32_t maxHp);
// Line 1: the sword line, line 2: the shield line; others draw nothing.
void HighlightPanelLine(const Surface* target, int line);

enum : uint8_t {
  GAUGE_HP_BACK = 184,
  GAUGE_HP_BACK_WARN = 191,
  GAUGE_TERRITORY_FILL = 39,
  GAUGE_TERRITORY_BACK = 185,
};
