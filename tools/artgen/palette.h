// The game palette: fourteen ramps of sixteen colours (16-239), the short ramp
// 10-15, and the names the pictures use for the ramps the code relies on.
#pragma once
#include <array>
#include <cstdint>

namespace art {

using Palette = std::array<uint8_t, 768>;

// Ramp r (1-14) holds indexes 16r .. 16r + 15, darkest first.
enum Ramp : int {
  GREY = 1,     // black to white; 16 is black, 31 white
  KORVEL = 2,   // Korvel's blue: mini-map units, gauges, victory windows
  SKIN = 3,     // faces and hands
  GRASS = 4,    // meadow green; 74 is the full-health green
  GOLD = 5,     // gold and the bright cursor yellow (94)
  EARTH = 6,    // wood, leather, bows; the briefing's operation window
  FIRE = 7,     // red to yellow: health colours 121, 123, 125
  MOSS = 8,     // olive highland grass and tree crowns
  CYAN = 9,     // formation shadows, sky
  STEEL = 10,   // iron and Korvel's arrows; the command window
  ENEMD = 11,   // Enemd's crimson: its units, hit flash, defeat windows
  VIOLET = 12,  // dusk sky; the shop and clock windows
  SAND = 13,    // stone, parchment, walls
  LEAF = 14,    // replaced at game start by the fixed green ramp
};

// Colour index of step j (0-15) of ramp r; steps outside the ramp are clamped.
constexpr uint8_t C(int ramp, int step) {
  return static_cast<uint8_t>(16 * ramp + (step < 0 ? 0 : step > 15 ? 15 : step));
}

constexpr uint8_t BLACK = 16;
constexpr uint8_t WHITE = 31;
constexpr uint8_t OUTLINE = 17;  // the near-black that rims every sprite
constexpr uint8_t CLEAR = 0;     // transparent in every picture

Palette GamePalette();

}  // namespace art
