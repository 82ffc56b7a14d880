// Colour-vision simulation and colour difference, for the art tests.
#include "tests/art/colour_vision.h"

#include <algorithm>
#include <cmath>

namespace arttest {
namespace {

// Scales a 0-255 channel to 0-1 and undoes the sRGB curve. Below 0.04045 the curve is a straight
// line, so 0 maps to 0 and 255 maps to 1.0.
double ToLinear(double v) {
  v /= 255.0;
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// Clamps first because the simulation matrices have negative entries and can push a channel
// outside 0-1. The result therefore always stays within 0-255.
double ToSrgb(double v) {
  v = std::clamp(v, 0.0, 1.0);
  return 255.0 * (v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055);
}

// Machado et al. 2009, severity 1.0, applied to linear RGB.
const double Protanopia[3][3] = {{0.152286, 1.052583, -0.204868},
                                 {0.114503, 0.786281, 0.099216},
                                 {-0.003882, -0.048116, 1.051998}};
const double Deuteranopia[3][3] = {{0.367322, 0.860646, -0.227968},
                                   {0.280085, 0.672501, 0.047413},
                                   {-0.011820, 0.042940, 0.968881}};

struct Lab {
  double l, a, b;
};

// Converts linear RGB to XYZ, dividing X and Z by the D65 white so that white gives 1, 1, 1, hence
// L 100 and a, b 0. Below (6/29)^3, f switches from the cube root to a line, so black gives L =
// 116 * 4/29 - 16 = 0.
Lab ToLab(Rgb c) {
  double r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
  double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
  double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) {
    const double d = 6.0 / 29.0;
    return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
  };
  return Lab{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

}  // namespace

// Any value other than the two red-green cases names itself "normal".
const char* VisionName(Vision v) {
  switch (v) {
    case Vision::PROTANOPIA: return "protanopia";
    case Vision::DEUTERANOPIA: return "deuteranopia";
    default: return "normal";
  }
}

// Works in linear light, each output channel being one matrix row times the input. Any vision
// other than NORMAL or PROTANOPIA takes the deuteranopia matrix.
Rgb Simulate(Rgb c, Vision v) {
  if (v == Vision::NORMAL) return c;
  const double(&m)[3][3] = v == Vision::PROTANOPIA ? Protanopia : Deuteranopia;
  double in[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
  double out[3];
  for (int i = 0; i < 3; ++i) out[i] = m[i][0] * in[0] + m[i][1] * in[1] + m[i][2] * in[2];
  return Rgb{ToSrgb(out[0]), ToSrgb(out[1]), ToSrgb(out[2])};
}

// Straight-line distance in Lab, so black against white gives 100.
double DeltaE76(Rgb a, Rgb b) {
  Lab p = ToLab(a), q = ToLab(b);
  return std::sqrt((p.l - q.l) * (p.l - q.l) + (p.a - q.a) * (p.a - q.a) + (p.b - q.b) * (p.b - q.b));
}

}  // namespace arttest
