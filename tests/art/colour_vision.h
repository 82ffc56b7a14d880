// How a colour looks to a player who does not tell red from green, and how
// far apart two colours look: the simulations of Machado, Oliveira and
// Fernandes (2009, severity 1.0) and the CIE76 colour difference in CIELAB.
#pragma once
#include <cstdint>

namespace arttest {

struct Rgb {
  double r = 0, g = 0, b = 0;  // sRGB, 0-255
};

enum class Vision { NORMAL, PROTANOPIA, DEUTERANOPIA };

const char* VisionName(Vision v);
// The colour as it looks with that vision (sRGB, clamped to 0-255).
Rgb Simulate(Rgb c, Vision v);
// CIE76 Delta E between two sRGB colours (D65 white).
double DeltaE76(Rgb a, Rgb b);

}  // namespace arttest
