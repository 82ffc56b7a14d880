// The RGB values of the game palette. Entries 0-9 and 246-255 are the engine's
// system colours; only 10-245 are carried into the game, but the pictures keep
// a full palette so that an editor shows them as the game does.
#include "tools/artgen/palette.h"

#include <cmath>
#include <vector>

namespace art {
namespace {

struct Key {
  int step;
  int r, g, b;
};

// Interpolates between key colours in a rough linear-light space, so that the
// dark end of every ramp falls off evenly.
void FillRamp(Palette& p, int ramp, const std::vector<Key>& keys) {
  auto lin = [](int v) { return std::pow(v / 255.0, 2.2); };
  auto enc = [](double v) { return static_cast<uint8_t>(std::lround(255.0 * std::pow(v, 1 / 2.2))); };
  for (int j = 0; j < 16; ++j) {
    size_t k = 0;
    while (k + 2 < keys.size() && keys[k + 1].step <= j) ++k;
    const Key& a = keys[k];
    const Key& b = keys[k + 1];
    double t = b.step == a.step ? 0.0 : static_cast<double>(j - a.step) / (b.step - a.step);
    if (t < 0) t = 0;
    if (t > 1) t = 1;
    int i = 3 * (16 * ramp + j);
    p[i + 0] = enc(lin(a.r) + (lin(b.r) - lin(a.r)) * t);
    p[i + 1] = enc(lin(a.g) + (lin(b.g) - lin(a.g)) * t);
    p[i + 2] = enc(lin(a.b) + (lin(b.b) - lin(a.b)) * t);
  }
}

void Set(Palette& p, int index, int r, int g, int b) {
  p[3 * index + 0] = static_cast<uint8_t>(r);
  p[3 * index + 1] = static_cast<uint8_t>(g);
  p[3 * index + 2] = static_cast<uint8_t>(b);
}

}  // namespace

Palette GamePalette() {
  Palette p{};
  // System colours (the engine fixes its own; these are what editors show).
  const int sys[20][3] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
                          {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
                          {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
                          {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
  for (int i = 0; i < 10; ++i) Set(p, i, sys[i][0], sys[i][1], sys[i][2]);
  for (int i = 0; i < 10; ++i) Set(p, 246 + i, sys[10 + i][0], sys[10 + i][1], sys[10 + i][2]);
  // 10-15: the short grey ramp that shading uses for colours 0-15.
  for (int i = 0; i < 6; ++i) Set(p, 10 + i, 20 + 24 * i, 20 + 24 * i, 22 + 24 * i);

  for (int j = 0; j < 16; ++j) Set(p, C(GREY, j), 17 * j, 17 * j, 17 * j);
  FillRamp(p, KORVEL, {{0, 4, 6, 20}, {8, 38, 78, 188}, {12, 92, 146, 242}, {15, 206, 228, 255}});
  FillRamp(p, SKIN, {{0, 18, 9, 6}, {8, 168, 108, 78}, {12, 226, 170, 128}, {15, 255, 226, 196}});
  FillRamp(p, GRASS, {{0, 3, 12, 3}, {6, 34, 92, 24}, {10, 64, 176, 40}, {13, 132, 214, 80}, {15, 214, 246, 156}});
  FillRamp(p, GOLD, {{0, 18, 10, 0}, {8, 176, 118, 18}, {12, 236, 190, 50}, {14, 255, 232, 84}, {15, 255, 250, 196}});
  FillRamp(p, EARTH, {{0, 12, 7, 4}, {8, 118, 74, 40}, {12, 176, 124, 72}, {15, 232, 194, 146}});
  FillRamp(p, FIRE, {{0, 16, 0, 0}, {4, 112, 8, 4}, {9, 222, 44, 20}, {11, 246, 132, 26}, {13, 250, 212, 46},
                     {15, 255, 250, 196}});
  FillRamp(p, MOSS, {{0, 4, 9, 5}, {8, 58, 92, 38}, {12, 120, 146, 66}, {15, 196, 206, 132}});
  FillRamp(p, CYAN, {{0, 0, 12, 16}, {8, 20, 124, 146}, {12, 84, 200, 212}, {15, 206, 250, 255}});
  FillRamp(p, STEEL, {{0, 7, 9, 13}, {8, 96, 110, 132}, {12, 160, 174, 194}, {15, 236, 242, 252}});
  FillRamp(p, ENEMD, {{0, 16, 2, 4}, {8, 168, 22, 28}, {12, 232, 72, 68}, {15, 255, 194, 182}});
  FillRamp(p, VIOLET, {{0, 9, 5, 16}, {8, 88, 58, 140}, {12, 152, 122, 204}, {15, 228, 214, 252}});
  FillRamp(p, SAND, {{0, 15, 11, 8}, {8, 150, 128, 94}, {12, 206, 186, 146}, {15, 252, 242, 218}});
  // Ramp 14 as the game sets it at start (SetGreenRamp).
  for (int i = 0; i < 16; ++i) Set(p, 224 + i, 2 * i, 5 * i + 65, 2 * i);
  // 240-245 are never used by the pictures: shading maps them to colour 0.
  for (int i = 240; i < 246; ++i) Set(p, i, 128, 128, 128);
  return p;
}

}  // namespace art
