// Instruments built from saws, sines, plucked strings and filtered noise.
// Every note starts and ends at zero, so notes never click.
#include "tools/musicgen/instruments.h"

#include <algorithm>
#include <cmath>

namespace music {
namespace {

using Samples = std::vector<float>;

// Negative lengths count as zero, and one extra sample is added; 0.5 s at 44100 Hz gives 22051
// samples.
Samples Blank(double seconds, int rate) { return Samples(static_cast<size_t>(std::max(seconds, 0.0) * rate) + 1); }

// 1200 cents make an octave, so Cents(7) is about 1.004.
double Cents(double c) { return std::pow(2.0, c / 1200.0); }

// Vibrato that creeps in after the note has spoken.
double Vibrato(dsp::Osc& lfo, double t, double delay, double depth, double hz, int rate) {
  // The depth ramps from 0 to full over 0.3 s after the delay. The LFO still advances on every
  // sample, so its phase keeps running during the delay.
  double amount = t < delay ? 0 : std::min((t - delay) / 0.3, 1.0);
  return 1 + depth * amount * lfo.Sine(hz, rate);
}

// Five saws detuned from -9 to +9 cents, each starting at a random phase, go through a low-pass
// filter whose cutoff follows the envelope. For the upper voice at velocity 1, the cutoff is 3400
// Hz at full envelope and 2480 Hz at zero. The low voice has a faster attack, a shorter release
// and a darker filter.
Samples Strings(const Note& n, double gate, int rate, dsp::Rng& rng, bool low) {
  const double release = low ? 0.35 : 0.5;
  Samples out = Blank(gate + release, rate);
  const double detune[] = {-9, -4, 0, 4, 9};
  dsp::Osc saws[5];
  for (dsp::Osc& o : saws) o.phase = rng.Uniform();
  dsp::Osc lfo;
  lfo.phase = rng.Uniform();
  dsp::Svf filter;
  double hz = dsp::MidiToHz(n.pitch);
  double attack = low ? 0.09 : 0.2;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double env = dsp::Adsr(t, gate, attack, 0.6, 0.85, release);
    double wobble = Vibrato(lfo, t, 0.3, 0.0025, 5.2, rate);
    double v = 0;
    for (int k = 0; k < 5; ++k) v += saws[k].Saw(hz * Cents(detune[k]) * wobble, rate);
    double cutoff = (low ? 500 : 1100) + (low ? 700 : 2300) * n.velocity * (0.6 + 0.4 * env);
    filter.Set(cutoff, 0.7, rate);
    out[i] = static_cast<float>(0.2 * env * filter.Low(v));
  }
  return out;
}

// Two saws 5 cents apart start 2% flat and settle with a 30 ms time constant. A separate "bite"
// envelope opens the filter, and tanh adds saturation.
Samples Brass(const Note& n, double gate, int rate, dsp::Rng& rng) {
  const double release = 0.14;
  Samples out = Blank(gate + release, rate);
  dsp::Osc a, b, lfo;
  a.phase = rng.Uniform();
  b.phase = rng.Uniform();
  dsp::Svf filter;
  double hz = dsp::MidiToHz(n.pitch);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double env = dsp::Adsr(t, gate, 0.035, 0.3, 0.8, release);
    double bite = dsp::Adsr(t, gate, 0.05, 0.35, 0.5, release);
    double scoop = 1 - 0.02 * std::exp(-t / 0.03);
    double f = hz * scoop * Vibrato(lfo, t, 0.25, 0.003, 5.5, rate);
    double v = 0.55 * a.Saw(f, rate) + 0.45 * b.Saw(f * Cents(5), rate);
    filter.Set(300 + (1500 + 2600 * n.velocity) * bite, 0.8, rate);
    out[i] = static_cast<float>(0.5 * env * std::tanh(1.4 * filter.Low(v)));
  }
  return out;
}

Samples Flute(const Note& n, double gate, int rate, dsp::Rng& rng) {
  const double release = 0.12;
  Samples out = Blank(gate + release, rate);
  dsp::Osc tone, lfo;
  dsp::Svf breath;
  double hz = dsp::MidiToHz(n.pitch);
  // The breath is noise band-passed at twice the pitch with Q 4, and this filter is set only once.
  breath.Set(hz * 2, 4, rate);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double env = dsp::Adsr(t, gate, 0.05, 0.25, 0.85, release);
    double s = tone.Sine(hz * Vibrato(lfo, t, 0.2, 0.004, 5, rate), rate);
    // 2s² − 1 adds the second harmonic and s³ adds odd ones on top of the sine.
    double v = s + 0.18 * (2 * s * s - 1) + 0.06 * s * s * s;
    out[i] = static_cast<float>(0.4 * env * (v + 0.35 * breath.Band(rng.Signed())));
  }
  return out;
}

// Karplus-Strong string; brightness 0..1 shapes the pluck.
Samples Pluck(const Note& n, double gate, int rate, dsp::Rng& rng, double brightness, double ring) {
  // A Karplus-Strong string. The loop delay is rate/hz − 0.5, because averaging taps a and b adds
  // half a sample; at 44100 Hz, A4 (440 Hz) gives 99.73, so whole = 99 and frac ≈ 0.73 for linear
  // interpolation.
  double seconds = std::max(gate, ring);
  Samples out = Blank(seconds + 0.08, rate);
  double delay = rate / dsp::MidiToHz(n.pitch) - 0.5;
  size_t whole = static_cast<size_t>(delay);
  double frac = delay - static_cast<double>(whole);
  dsp::OnePole soften;
  soften.Set(400 + 9000 * brightness * n.velocity, rate);
  std::vector<double> y(out.size());
  double loss = 0.5 * (0.994 + 0.005 * brightness);
  for (size_t i = 0; i < out.size(); ++i) {
    // Only the first whole + 1 samples are excited, with noise smoothed more when brightness and
    // velocity are low.
    double excite = i <= whole ? soften.Low(rng.Signed()) : 0;
    auto tap = [&](size_t back) { return i >= back ? y[i - back] : 0.0; };
    double a = (1 - frac) * tap(whole) + frac * tap(whole + 1);
    double b = (1 - frac) * tap(whole + 1) + frac * tap(whole + 2);
    // The feedback gain is 2·loss = 0.994 + 0.005·brightness, which stays below 1 so the string
    // dies away; a Lute, with brightness 0.7, gets 0.9975.
    y[i] = excite + 2 * loss * 0.5 * (a + b);
    double t = static_cast<double>(i) / rate;
    // After max(gate, ring), the note fades linearly to zero over 80 ms.
    double damp = t < seconds ? 1 : std::max(0.0, 1 - (t - seconds) / 0.08);
    out[i] = static_cast<float>(0.5 * n.velocity * damp * y[i]);
  }
  return out;
}

// Two saws 7 cents apart plus a square an octave down, with the filter opened by a 4 ms strike
// that decays over 80 ms.
Samples Ostinato(const Note& n, double gate, int rate, dsp::Rng& rng) {
  const double release = 0.06;
  Samples out = Blank(gate + release, rate);
  dsp::Osc a, b, sub;
  a.phase = rng.Uniform();
  b.phase = rng.Uniform();
  dsp::Svf filter;
  double hz = dsp::MidiToHz(n.pitch);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double env = dsp::Adsr(t, gate, 0.006, 0.12, 0.45, release);
    double v = 0.4 * a.Saw(hz, rate) + 0.4 * b.Saw(hz * Cents(7), rate) + 0.5 * sub.Square(hz / 2, rate);
    filter.Set(250 + 1400 * n.velocity * dsp::Strike(t, 0.004, 0.08), 1.1, rate);
    out[i] = static_cast<float>(0.45 * env * filter.Low(v));
  }
  return out;
}

// Two-operator FM with an inharmonic ratio: a small bell.
Samples Celesta(const Note& n, double gate, int rate, dsp::Rng&) {
  // A note rings for at least 1.2 s whatever its gate, and fades to zero over its last 50 ms.
  double ring = std::max(gate, 1.2);
  Samples out = Blank(ring, rate);
  dsp::Osc carrier, modulator;
  double hz = dsp::MidiToHz(n.pitch);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double index = 2.2 * std::exp(-t / 0.25);
    double m = modulator.Sine(hz * 3.5, rate);
    // The modulator pushes the carrier's phase directly, with a depth that decays over 0.25 s; the
    // 3.5 ratio gives the inharmonic tone.
    carrier.Advance(index * m * hz * 3.5 / rate * 0.15);
    double env = dsp::Strike(t, 0.002, 0.45) * std::min(1.0, (ring - t) / 0.05);
    out[i] = static_cast<float>(0.3 * n.velocity * env * carrier.Sine(hz, rate));
  }
  return out;
}

// Drums: a pitched body (falling from start to end ratio) and a noise skin.
struct DrumShape {
  // bodyDrop sets how far the starting pitch sits above the note, as (1 + bodyDrop)×, falling with
  // a 40 ms time constant. The taus are the decay time constants of the body and the noise, and
  // length is the fixed duration in seconds.
  double bodyTau, bodyDrop, noiseTau, noiseHz, noiseQ;
  int noiseMode;  // 0 low, 1 band, 2 high
  double bodyGain, noiseGain, length;
};

// The gate plays no part here: the length comes from the shape. Each (ratio, amplitude) overtone
// has its own oscillator that follows the falling body pitch.
Samples Drum(const Note& n, int rate, dsp::Rng& rng, const DrumShape& d,
             std::initializer_list<std::pair<double, double>> overtones = {}) {
  Samples out = Blank(d.length, rate);
  double hz = dsp::MidiToHz(n.pitch);
  dsp::Osc body;
  std::vector<dsp::Osc> extra(overtones.size());
  dsp::Svf skin;
  skin.Set(d.noiseHz, d.noiseQ, rate);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double f = hz * (1 + d.bodyDrop * std::exp(-t / 0.04));
    double tone = body.Sine(f, rate);
    size_t k = 0;
    for (const auto& [ratio, amp] : overtones) tone += amp * extra[k++].Sine(f * ratio, rate);
    // The skin filter runs on fresh noise every sample, and noiseMode picks its low, band or high
    // output.
    skin.Run(rng.Signed());
    double noise = d.noiseMode == 0 ? skin.low : d.noiseMode == 1 ? skin.band : skin.high;
    double end = std::min(1.0, (d.length - t) / 0.03);
    double v = d.bodyGain * dsp::Strike(t, 0.002, d.bodyTau) * tone + d.noiseGain * dsp::Strike(t, 0.001, d.noiseTau) * noise;
    out[i] = static_cast<float>(n.velocity * end * v);
  }
  return out;
}

// A crash always lasts 2.2 s. A swell lasts gate + 0.05 s, rising cubically to full at the gate.
// Its partials have fixed frequencies, so the note's pitch plays no part and only velocity
// matters.
Samples Metal(const Note& n, double gate, int rate, dsp::Rng& rng, bool swell) {
  double length = swell ? gate + 0.05 : 2.2;
  Samples out = Blank(length, rate);
  dsp::Svf hi, band;
  hi.Set(3500, 0.7, rate);
  band.Set(7500, 1.5, rate);
  const double partials[] = {3120, 4275, 5390, 6820, 8110};
  dsp::Osc osc[5];
  for (size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double env;
    if (swell) {
      double x = std::min(t / gate, 1.0);
      env = x * x * x * std::min(1.0, (length - t) / 0.03);
    } else {
      env = dsp::Strike(t, 0.002, 0.7) * std::min(1.0, (length - t) / 0.2);
    }
    double noise = rng.Signed();
    double v = 0.6 * hi.High(noise) + 0.5 * band.Band(noise);
    for (int k = 0; k < 5; ++k) v += 0.05 * osc[k].Sine(partials[k], rate);
    out[i] = static_cast<float>(0.35 * n.velocity * env * v);
  }
  return out;
}

}  // namespace

std::vector<float> PlayNote(const Note& n, double gate, int rate, dsp::Rng& rng) {
  switch (n.voice) {
    case Voice::Strings: return Strings(n, gate, rate, rng, false);
    case Voice::LowStrings: return Strings(n, gate, rate, rng, true);
    case Voice::Brass: return Brass(n, gate, rate, rng);
    case Voice::Flute: return Flute(n, gate, rate, rng);
    case Voice::Lute: return Pluck(n, gate, rate, rng, 0.7, 1.1);
    case Voice::PluckBass: return Pluck(n, gate, rate, rng, 0.35, 0.9);
    case Voice::Ostinato: return Ostinato(n, gate, rate, rng);
    case Voice::Celesta: return Celesta(n, gate, rate, rng);
    case Voice::Timpani:
      return Drum(n, rate, rng, {0.9, 0.03, 0.03, 1200, 0.7, 0, 0.9, 0.35, 2.0}, {{1.5, 0.35}, {1.99, 0.2}});
    case Voice::WarDrum: return Drum(n, rate, rng, {0.28, 0.45, 0.04, 400, 0.7, 0, 1.0, 0.5, 0.9});
    case Voice::Snare:
      return Drum(n, rate, rng, {0.05, 0.1, 0.09, 2800, 0.6, 2, 0.35, 0.8, 0.45}, {{1.6, 0.4}});
    case Voice::Tom: return Drum(n, rate, rng, {0.22, 0.25, 0.03, 800, 0.7, 0, 0.9, 0.3, 0.8});
    case Voice::Shaker: return Drum(n, rate, rng, {0.01, 0, 0.035, 6000, 0.7, 2, 0, 0.5, 0.15});
    case Voice::Tambourine:
      return Drum(n, rate, rng, {0.12, 0, 0.1, 7000, 2.5, 1, 0.08, 0.7, 0.35}, {{1.36, 1}, {1.77, 1}});
    case Voice::FrameDrum: return Drum(n, rate, rng, {0.18, 0.2, 0.03, 300, 1, 1, 0.9, 0.5, 0.6});
    case Voice::Crash: return Metal(n, gate, rate, rng, false);
    case Voice::Swell: return Metal(n, gate, rate, rng, true);
  }
  return {};
}

// Any voice not named here, such as Ostinato or PluckBass, gets the default of 0.15.
double ReverbSend(Voice voice) {
  switch (voice) {
    case Voice::Strings:
    case Voice::Flute:
    case Voice::Celesta: return 0.55;
    case Voice::Brass:
    case Voice::Timpani:
    case Voice::Crash:
    case Voice::Swell: return 0.45;
    case Voice::Lute:
    case Voice::LowStrings:
    case Voice::Snare:
    case Voice::Tom:
    case Voice::Tambourine: return 0.3;
    default: return 0.15;
  }
}

}  // namespace music
