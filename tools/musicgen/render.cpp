// Rendering a song: every note played by its instrument, panned into the
// stereo mix, sent into a hall, and the whole brought to the song's level.
#include <algorithm>
#include <cmath>

#include "tools/musicgen/dsp.h"
#include "tools/musicgen/instruments.h"
#include "tools/musicgen/song.h"

namespace music {
namespace {

// Eight damped combs into four all-passes per side (the Schroeder-Moorer
// hall); the right side's delays are a little longer for width.
class Hall {
 public:
  explicit Hall(int rate) {
    const int combs[] = {1103, 1171, 1259, 1327, 1409, 1481, 1549, 1621};
    const int passes[] = {547, 433, 337, 227};
    const int spread = 23;
    double scale = rate / 44100.0;
    for (int side = 0; side < 2; ++side) {
      for (int d : combs) sides[side].combs.push_back(Line(static_cast<size_t>((d + side * spread) * scale)));
      for (int d : passes) sides[side].passes.push_back(Line(static_cast<size_t>((d + side * spread) * scale)));
    }
  }

  void Run(float in, float* left, float* right) {
    *left = sides[0].Run(in);
    *right = sides[1].Run(in);
  }

 private:
  struct Line {
    explicit Line(size_t n) : buffer(std::max<size_t>(n, 1)) {}
    std::vector<float> buffer;
    size_t at = 0;
    float store = 0;
  };
  struct Side {
    std::vector<Line> combs, passes;
    float Run(float in) {
      const float feedback = 0.84f, damp = 0.25f;
      float sum = 0;
      for (Line& c : combs) {
        float y = c.buffer[c.at];
        c.store = y * (1 - damp) + c.store * damp;
        c.buffer[c.at] = in + c.store * feedback;
        c.at = (c.at + 1) % c.buffer.size();
        sum += y;
      }
      for (Line& p : passes) {
        float b = p.buffer[p.at];
        p.buffer[p.at] = sum + b * 0.5f;
        p.at = (p.at + 1) % p.buffer.size();
        sum = b - sum;
      }
      return sum;
    }
  };
  Side sides[2];
};

}  // namespace

double SamplesPerBeat(const Song& song, int rate) { return std::round(rate * 60.0 / song.bpm); }

Stereo Render(const Song& song) {
  Stereo out;
  const int rate = out.rate;
  const double spb = SamplesPerBeat(song, rate);
  const size_t loopLength = static_cast<size_t>(song.bars * song.beatsPerBar * spb);
  const size_t total = song.loops ? loopLength : loopLength + static_cast<size_t>(song.tailSeconds * rate);
  std::vector<float> left(total), right(total), send(total);

  dsp::Rng rng(song.seed);
  for (const Note& note : song.notes) {
    // A player is never quite on the grid.
    double jitter = rng.Range(-0.004, 0.004) * rate;
    Note played = note;
    played.velocity = std::clamp(note.velocity * rng.Range(0.94, 1.04), 0.0, 1.0);
    double startAt = note.beat * spb + jitter;
    if (song.loops && startAt < 0) startAt += static_cast<double>(loopLength);
    startAt = std::max(0.0, startAt);
    size_t start = static_cast<size_t>(startAt);
    std::vector<float> s = PlayNote(played, note.beats * spb / rate, rate, rng);
    double angle = (std::clamp(note.pan, -1.0, 1.0) + 1) * dsp::PI / 4;
    float gl = static_cast<float>(std::cos(angle)), gr = static_cast<float>(std::sin(angle));
    float wet = static_cast<float>(ReverbSend(note.voice));
    for (size_t i = 0; i < s.size(); ++i) {
      size_t at = start + i;
      if (song.loops) at %= loopLength;
      else if (at >= total) break;
      left[at] += s[i] * gl;
      right[at] += s[i] * gr;
      send[at] += s[i] * wet;
    }
  }

  // The hall: a looping song goes through it twice and keeps the second
  // pass, whose start already carries the tail of the end.
  Hall hall(rate);
  float wl, wr;
  if (song.loops)
    for (size_t i = 0; i < total; ++i) hall.Run(send[i] * 0.015f, &wl, &wr);
  const float wetLevel = static_cast<float>(song.reverb);
  for (size_t i = 0; i < total; ++i) {
    hall.Run(send[i] * 0.015f, &wl, &wr);
    left[i] += wetLevel * wl;
    right[i] += wetLevel * wr;
  }

  if (!song.loops) {
    size_t fade = std::min(total, static_cast<size_t>(0.5 * rate));
    for (size_t i = 0; i < fade; ++i) {
      float g = static_cast<float>(i) / static_cast<float>(fade);
      left[total - 1 - i] *= g * g;
      right[total - 1 - i] *= g * g;
    }
  }

  // To the song's level, never closer than 1 dB to full scale.
  double sum = 0, peak = 0;
  for (size_t i = 0; i < total; ++i) {
    sum += static_cast<double>(left[i]) * left[i] + static_cast<double>(right[i]) * right[i];
    peak = std::max({peak, static_cast<double>(std::fabs(left[i])), static_cast<double>(std::fabs(right[i]))});
  }
  double rms = std::sqrt(sum / (2.0 * static_cast<double>(std::max<size_t>(total, 1))));
  double gain = rms > 0 ? dsp::DbToGain(song.loudness) / rms : 1;
  if (peak * gain > 0.891) gain = 0.891 / peak;
  for (size_t i = 0; i < total; ++i) {
    left[i] = static_cast<float>(left[i] * gain);
    right[i] = static_cast<float>(right[i] * gain);
  }
  out.left = std::move(left);
  out.right = std::move(right);
  return out;
}

}  // namespace music
