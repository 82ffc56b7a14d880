// Synthesis building blocks shared by the music and effect generators: a
// seeded random source, band-limited oscillators, filters, envelopes and
// level measurement. Header-only; everything is deterministic.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace dsp {

constexpr double PI = 3.14159265358979323846;
constexpr double TWO_PI = 2 * PI;

// xorshift64*: the same numbers on every machine, unlike the standard
// library's distributions.
class Rng {
 public:
  explicit Rng(uint64_t seed) : state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  uint64_t Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
  }
  // [0, 1)
  double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // [-1, 1)
  double Signed() { return 2 * Uniform() - 1; }
  double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }

 private:
  uint64_t state;
};

inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }

// The polyBLEP correction that takes the worst aliasing off a hard edge.
inline double PolyBlep(double t, double dt) {
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

// A phase-accumulating oscillator; frequency may change every sample.
struct Osc {
  double phase = 0;  // 0..1

  void Advance(double dt) {
    phase += dt;
    phase -= std::floor(phase);
  }
  double Sine(double hz, double rate) {
    double v = std::sin(TWO_PI * phase);
    Advance(hz / rate);
    return v;
  }
  double Saw(double hz, double rate) {
    double dt = hz / rate;
    double v = 2 * phase - 1 - PolyBlep(phase, dt);
    Advance(dt);
    return v;
  }
  double Square(double hz, double rate, double width = 0.5) {
    double dt = hz / rate;
    double v = phase < width ? 1.0 : -1.0;
    v += PolyBlep(phase, dt);
    double shifted = phase - width;
    if (shifted < 0) shifted += 1;
    v -= PolyBlep(shifted, dt);
    Advance(dt);
    return v;
  }
  double Triangle(double hz, double rate) {
    double v = phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
    Advance(hz / rate);
    return v;
  }
};

// Zero-delay-feedback state-variable filter (stable under fast modulation).
struct Svf {
  double ic1 = 0, ic2 = 0;
  double g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
  double low = 0, band = 0, high = 0;

  void Set(double hz, double q, double rate) {
    hz = std::clamp(hz, 10.0, rate * 0.49);
    g = std::tan(PI * hz / rate);
    k = 1.0 / std::max(q, 0.05);
    a1 = 1.0 / (1.0 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  void Run(double x) {
    double v3 = x - ic2;
    double v1 = a1 * ic1 + a2 * v3;
    double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    low = v2;
    band = v1;
    high = x - k * v1 - v2;
  }
  double Low(double x) {
    Run(x);
    return low;
  }
  double Band(double x) {
    Run(x);
    return band;
  }
  double High(double x) {
    Run(x);
    return high;
  }
};

// One-pole smoother / low-pass.
struct OnePole {
  double y = 0, a = 0;
  void Set(double hz, double rate) { a = std::exp(-TWO_PI * hz / rate); }
  double Low(double x) { return y = x + a * (y - x); }
  double High(double x) { return x - Low(x); }
};

// Attack, decay to sustain, release after the gate closes; t and gate in
// seconds. Curves are shaped so the start and end are smooth (no clicks).
inline double Adsr(double t, double gate, double attack, double decay, double sustain, double release) {
  if (t < 0) return 0;
  auto held = [&](double u) {
    if (u < attack) {
      double x = u / attack;
      return x * x * (3 - 2 * x);
    }
    return sustain + (1 - sustain) * std::exp(-(u - attack) / std::max(decay, 1e-4));
  };
  if (t < gate) return held(t);
  double level = held(gate);
  double r = (t - gate) / std::max(release, 1e-4);
  if (r >= 1) return 0;
  double fall = 1 - r;
  return level * fall * fall;
}

// A hit: fast rise, exponential fall with time constant tau.
inline double Strike(double t, double attack, double tau) {
  if (t < 0) return 0;
  if (t < attack) return std::sin(0.5 * PI * t / attack);
  return std::exp(-(t - attack) / tau);
}

// Peak and RMS of a block of samples.
struct Level {
  double peak = 0;
  double rms = 0;
};

inline Level Measure(const std::vector<float>& s) {
  Level l;
  double sum = 0;
  for (float v : s) {
    l.peak = std::max(l.peak, static_cast<double>(std::fabs(v)));
    sum += static_cast<double>(v) * v;
  }
  l.rms = s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
  return l;
}

// The loudest stretch of window samples, as RMS: how loud a short sound
// seems, whatever silence follows it.
inline double LoudestRms(const std::vector<float>& s, size_t window) {
  if (s.empty()) return 0;
  window = std::clamp<size_t>(window, 1, s.size());
  double sum = 0, best = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    if (i >= window) sum -= static_cast<double>(s[i - window]) * s[i - window];
    if (i + 1 >= window) best = std::max(best, sum);
  }
  return std::sqrt(std::max(best, 0.0) / static_cast<double>(window));
}

}  // namespace dsp
