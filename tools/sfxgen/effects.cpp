// Recipes of the seventeen effects: each one short, built for its use in the
// game, from tones, bells, plucked strings, filtered noise and thumps.
#include "tools/sfxgen/effects.h"

#include <algorithm>
#include <cmath>

#include "sound/sound.h"
#include "tools/musicgen/dsp.h"

namespace sfx {
namespace {

using Samples = std::vector<float>;
using dsp::MidiToHz;

Samples Blank(int rate, double seconds) { return Samples(static_cast<size_t>(rate * seconds)); }

size_t At(int rate, double seconds) { return static_cast<size_t>(std::max(0.0, seconds) * rate); }

// A struck tone made of partials: {ratio to f0, amplitude, decay time}.
struct Partial {
  double ratio, amp, tau;
};

void AddStruck(Samples& out, int rate, double start, double f0, std::initializer_list<Partial> partials,
               double gain, double attack = 0.002) {
  for (const Partial& p : partials) {
    double hz = f0 * p.ratio;
    if (hz >= rate * 0.45) continue;  // nothing above what the file can hold
    dsp::Osc osc;
    for (size_t i = At(rate, start); i < out.size(); ++i) {
      double t = static_cast<double>(i) / rate - start;
      double env = dsp::Strike(t, attack, p.tau);
      if (t > attack && env < 1e-5) break;
      out[i] += static_cast<float>(gain * p.amp * env * osc.Sine(hz, rate));
    }
  }
}

// A bell-like note: fundamental, octave and a little twelfth.
void AddChime(Samples& out, int rate, double start, double note, double tau, double gain) {
  AddStruck(out, rate, start, MidiToHz(note), {{1, 1, tau}, {2, 0.35, tau * 0.6}, {3, 0.12, tau * 0.4}}, gain);
}

// Filtered noise with a strike envelope. mode 0 low-pass, 1 band-pass, 2 high-pass.
void AddNoise(Samples& out, int rate, double start, double tau, double hz, double q, int mode, double gain,
              dsp::Rng& rng, double attack = 0.001) {
  dsp::Svf f;
  f.Set(hz, q, rate);
  for (size_t i = At(rate, start); i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate - start;
    double env = dsp::Strike(t, attack, tau);
    if (t > attack && env < 1e-5) break;
    f.Run(rng.Signed());
    double v = mode == 0 ? f.low : mode == 1 ? f.band : f.high;
    out[i] += static_cast<float>(gain * env * v);
  }
}

// A thump whose pitch falls from hz to endHz.
void AddThump(Samples& out, int rate, double start, double hz, double endHz, double tau, double gain) {
  dsp::Osc osc;
  for (size_t i = At(rate, start); i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate - start;
    double env = dsp::Strike(t, 0.002, tau);
    if (t > 0.002 && env < 1e-5) break;
    double f = endHz + (hz - endHz) * std::exp(-t / (tau * 0.6));
    out[i] += static_cast<float>(gain * env * osc.Sine(f, rate));
  }
}

// A plucked string (Karplus-Strong with a fractional delay).
void AddPluck(Samples& out, int rate, double start, double note, double seconds, double gain, dsp::Rng& rng) {
  double delay = rate / MidiToHz(note) - 0.5;
  size_t whole = static_cast<size_t>(delay);
  double frac = delay - static_cast<double>(whole);
  size_t count = At(rate, seconds);
  std::vector<double> y(count);
  dsp::OnePole soften;
  soften.Set(rate * 0.18, rate);
  for (size_t i = 0; i < count; ++i) {
    double excite = i <= whole ? soften.Low(rng.Signed()) : 0;
    auto tap = [&](size_t back) { return i >= back ? y[i - back] : 0.0; };
    double a = (1 - frac) * tap(whole) + frac * tap(whole + 1);
    double b = (1 - frac) * tap(whole + 1) + frac * tap(whole + 2);
    y[i] = excite + 0.997 * 0.5 * (a + b);
  }
  size_t from = At(rate, start);
  for (size_t i = 0; i < count && from + i < out.size(); ++i) {
    double fade = i + 200 > count ? static_cast<double>(count - i) / 200 : 1;
    out[from + i] += static_cast<float>(gain * fade * y[i]);
  }
}

// A brass-like voice: saw through a filter that opens with the note.
void AddBrass(Samples& out, int rate, double start, double note, double length, double gain, double bright = 1) {
  dsp::Osc a, b;
  dsp::Svf f;
  double hz = MidiToHz(note);
  for (size_t i = At(rate, start); i < out.size(); ++i) {
    double t = static_cast<double>(i) / rate - start;
    double env = dsp::Adsr(t, length, 0.025, 0.2, 0.75, 0.12);
    if (t > length && env <= 0) break;
    double cutoff = 500 + 2600 * bright * dsp::Adsr(t, length, 0.04, 0.15, 0.45, 0.1);
    f.Set(cutoff, 0.9, rate);
    double scoop = 1 - 0.02 * std::exp(-t / 0.03);
    double v = 0.6 * a.Saw(hz * scoop, rate) + 0.4 * b.Saw(hz * scoop * 1.004, rate);
    out[i] += static_cast<float>(gain * env * f.Low(v));
  }
}

// Fades at both ends, so no effect starts or stops with a click; the
// closing one is long enough to sound like the ring dying away.
void Edges(Samples& s, int rate) {
  size_t in = At(rate, 0.0015), out = std::min(At(rate, 0.06), s.size() / 4);
  for (size_t i = 0; i < in && i < s.size(); ++i) s[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < out && i < s.size(); ++i) {
    double x = static_cast<double>(i) / out;
    s[s.size() - 1 - i] *= static_cast<float>(x * x);
  }
}

Samples Finish(Samples s, int rate) {
  Edges(s, rate);
  return s;
}

// --- the effects -------------------------------------------------------------

// 0: menu confirm, a bright rising two-note chime.
Samples Confirm(int rate) {
  Samples s = Blank(rate, 0.36);
  AddChime(s, rate, 0.0, 81, 0.08, 0.7);   // A5
  AddChime(s, rate, 0.055, 88, 0.11, 0.8);  // E6
  return Finish(s, rate);
}

// 1: cancel and opening a screen, a short unfurling swish over a soft falling tone.
Samples Open(int rate) {
  Samples s = Blank(rate, 0.42);
  dsp::Rng rng(101);
  dsp::Svf f;
  dsp::Osc tone;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double sweep = 600 * std::pow(4.5, std::min(t / 0.2, 1.0));
    f.Set(sweep, 1.8, rate);
    double swish = t < 0.24 ? std::sin(dsp::PI * t / 0.24) : 0;
    double glide = 392 - 98 * std::min(t / 0.25, 1.0);
    double toneEnv = dsp::Strike(t, 0.01, 0.12);
    s[i] = static_cast<float>(0.5 * swish * swish * f.Band(rng.Signed()) + 0.35 * toneEnv * tone.Triangle(glide, rate));
  }
  return Finish(s, rate);
}

// 2: the pointer moving onto a button, a tiny high tick.
Samples Tick(int rate) {
  Samples s = Blank(rate, 0.05);
  dsp::Rng rng(202);
  AddStruck(s, rate, 0, 2400, {{1, 1, 0.006}, {1.5, 0.3, 0.004}}, 0.8, 0.0005);
  AddNoise(s, rate, 0, 0.002, 5000, 0.7, 2, 0.3, rng);
  return Finish(s, rate);
}

// 3: the player's sword striking, a metallic clang.
Samples SwordHit(int rate) {
  Samples s = Blank(rate, 0.8);
  dsp::Rng rng(303);
  AddStruck(s, rate, 0, 640,
            {{1, 1, 0.2}, {2.31, 0.7, 0.15}, {3.89, 0.5, 0.11}, {5.41, 0.35, 0.08}, {6.93, 0.25, 0.06}},
            0.35, 0.001);
  AddNoise(s, rate, 0, 0.012, 2500, 0.7, 2, 0.9, rng);
  AddThump(s, rate, 0, 180, 120, 0.03, 0.35);
  return Finish(s, rate);
}

// 4: the player hurt by a blow, a body thud and a short grunt.
Samples Hurt(int rate) {
  Samples s = Blank(rate, 0.4);
  AddThump(s, rate, 0, 120, 55, 0.07, 0.9);
  dsp::Osc voice;
  dsp::Svf f1, f2;
  f1.Set(650, 3, rate);
  f2.Set(1100, 4, rate);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate - 0.015;
    double env = dsp::Adsr(t, 0.15, 0.012, 0.1, 0.6, 0.08);
    if (env <= 0) continue;
    double v = voice.Saw(175 - 55 * std::min(std::max(t, 0.0) / 0.2, 1.0), rate);
    s[i] += static_cast<float>(env * (0.9 * f1.Band(v) + 0.5 * f2.Band(v)));
  }
  return Finish(s, rate);
}

// 5: a miss, and a refusal in the shop: a dull double buzz.
Samples Refuse(int rate) {
  Samples s = Blank(rate, 0.3);
  for (double start : {0.0, 0.12}) {
    dsp::Osc buzz;
    dsp::Svf f;
    f.Set(1100, 0.8, rate);
    for (size_t i = At(rate, start); i < s.size(); ++i) {
      double t = static_cast<double>(i) / rate - start;
      double env = dsp::Adsr(t, 0.08, 0.005, 0.05, 0.7, 0.025);
      if (t > 0.08 && env <= 0) break;
      s[i] += static_cast<float>(0.6 * env * f.Low(buzz.Square(155, rate)));
    }
  }
  return Finish(s, rate);
}

// 6: the player's death, a dark falling phrase over a rumble.
Samples PlayerDeath(int rate) {
  Samples s = Blank(rate, 1.6);
  dsp::Rng rng(606);
  const double notes[] = {57, 53, 50, 45};  // A3 F3 D3 A2
  for (int n = 0; n < 4; ++n) {
    double start = 0.3 * n;
    double length = n == 3 ? 0.7 : 0.28;
    dsp::Osc a, b, trem;
    dsp::Svf f;
    for (size_t i = At(rate, start); i < s.size(); ++i) {
      double t = static_cast<double>(i) / rate - start;
      double env = dsp::Adsr(t, length, 0.02, 0.3, 0.6, 0.25);
      if (t > length && env <= 0) break;
      f.Set(900 - 120 * n - 300 * std::min(t, 1.0), 0.8, rate);
      double hz = MidiToHz(notes[n]);
      double v = 0.55 * a.Saw(hz, rate) + 0.45 * b.Saw(hz * 1.006, rate);
      double tremolo = 1 - 0.25 * (0.5 + 0.5 * trem.Sine(6, rate));
      s[i] += static_cast<float>(0.45 * env * tremolo * f.Low(v));
    }
  }
  AddNoise(s, rate, 0, 0.6, 140, 0.7, 0, 1.1, rng, 0.2);
  return Finish(s, rate);
}

// 7: Korvel's general falls, a single low bell toll.
Samples KorvelGeneralDeath(int rate) {
  Samples s = Blank(rate, 1.5);
  AddStruck(s, rate, 0, 196,
            {{0.5, 0.5, 1.1}, {1, 1, 0.85}, {1.19, 0.4, 0.65}, {1.5, 0.35, 0.55}, {2, 0.3, 0.45}, {2.52, 0.15, 0.3},
             {3.01, 0.1, 0.22}},
            0.3, 0.003);
  return Finish(s, rate);
}

// 8: Enemd's general falls, a crash and a bright brass stab.
Samples EnemdGeneralDeath(int rate) {
  Samples s = Blank(rate, 0.95);
  dsp::Rng rng(808);
  AddNoise(s, rate, 0, 0.06, 1500, 0.7, 0, 0.8, rng);
  AddThump(s, rate, 0, 90, 60, 0.12, 0.7);
  for (double note : {72.0, 79.0, 84.0}) AddBrass(s, rate, 0.05, note, 0.35, 0.22);
  return Finish(s, rate);
}

// 9: arriving in the town, a rising arpeggio on a plucked string.
Samples TownArrival(int rate) {
  Samples s = Blank(rate, 1.0);
  dsp::Rng rng(909);
  const double notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
  for (int n = 0; n < 4; ++n) AddPluck(s, rate, 0.08 * n, notes[n], 0.9 - 0.08 * n, 0.45, rng);
  return Finish(s, rate);
}

// 10: leaving the town for a war, a horn call on G with its fifth.
Samples DepartureHorn(int rate) {
  Samples s = Blank(rate, 1.4);
  const double voices[][2] = {{196.0, 1.0}, {293.7, 0.5}};
  for (const auto& voice : voices) {
    dsp::Osc saw, vib;
    dsp::Svf f;
    for (size_t i = 0; i < s.size(); ++i) {
      double t = static_cast<double>(i) / rate;
      double env = dsp::Adsr(t, 1.0, 0.08, 0.3, 0.8, 0.3);
      double scoop = 1 - 0.055 * std::exp(-t / 0.05);
      double vibrato = 1 + (t > 0.35 ? 0.004 * vib.Sine(5, rate) : 0);
      f.Set(400 + 1000 * env, 0.8, rate);
      s[i] += static_cast<float>(0.5 * voice[1] * env * f.Low(saw.Saw(voice[0] * scoop * vibrato, rate)));
    }
  }
  return Finish(s, rate);
}

// 11: the war fanfare, a brass triplet call landing on the tonic with a drum.
Samples Fanfare(int rate) {
  Samples s = Blank(rate, 1.3);
  dsp::Rng rng(1111);
  const double starts[] = {0, 0.11, 0.22, 0.33};
  const double lengths[] = {0.08, 0.08, 0.08, 0.65};
  const double lead[] = {67, 67, 67, 72};     // G4 G4 G4 C5
  const double harmony[] = {62, 62, 62, 67};  // D4 D4 D4 G4
  for (int n = 0; n < 4; ++n) {
    AddBrass(s, rate, starts[n], lead[n], lengths[n], 0.4);
    AddBrass(s, rate, starts[n], harmony[n], lengths[n], 0.25, 0.7);
  }
  AddThump(s, rate, 0.33, 110, 92, 0.35, 0.5);
  AddNoise(s, rate, 0.33, 0.05, 700, 0.7, 1, 0.4, rng);
  return Finish(s, rate);
}

// 12: a completed trade, the ring of a coin.
Samples Coin(int rate) {
  Samples s = Blank(rate, 0.4);
  dsp::Osc a, b, ring;
  dsp::Svf f;
  f.Set(6000, 0.7, rate);
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    double v;
    if (t < 0.07) {
      v = 0.5 * a.Square(987.8, rate, 0.25) * dsp::Adsr(t, 0.065, 0.002, 0.1, 0.9, 0.005);
    } else {
      double u = t - 0.07;
      double env = dsp::Strike(u, 0.002, 0.12);
      v = 0.5 * env * b.Square(1318.5, rate, 0.25) + 0.15 * env * ring.Sine(1318.5 * 2.76, rate);
    }
    s[i] = static_cast<float>(f.Low(v));
  }
  return Finish(s, rate);
}

// 13: never played by the game, but part of the set: a plain blip.
Samples Blip(int rate) {
  Samples s = Blank(rate, 0.18);
  dsp::Osc osc;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate;
    s[i] = static_cast<float>(0.5 * dsp::Adsr(t, 0.12, 0.005, 0.1, 0.8, 0.04) * osc.Sine(660, rate));
  }
  return Finish(s, rate);
}

// 14: the player fells an enemy, a heavy strike and the body hitting the ground.
Samples EnemyFelled(int rate) {
  Samples s = Blank(rate, 0.6);
  dsp::Rng rng(1414);
  AddNoise(s, rate, 0, 0.04, 900, 0.8, 1, 1.0, rng);
  AddThump(s, rate, 0, 95, 50, 0.09, 0.8);
  AddStruck(s, rate, 0, 420, {{1, 1, 0.12}, {2.7, 0.5, 0.07}}, 0.2);
  AddNoise(s, rate, 0.22, 0.05, 300, 0.7, 0, 0.9, rng, 0.004);
  AddThump(s, rate, 0.22, 75, 55, 0.06, 0.5);
  return Finish(s, rate);
}

// 15: an arrow hits the player: a sharp crack, a woody thunk, a quivering shaft.
Samples ArrowHit(int rate) {
  Samples s = Blank(rate, 0.35);
  dsp::Rng rng(1515);
  AddNoise(s, rate, 0, 0.003, 3000, 0.7, 2, 0.9, rng, 0.0003);
  AddNoise(s, rate, 0.002, 0.03, 600, 2, 1, 1.2, rng);
  dsp::Osc shaft, wobble;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = static_cast<double>(i) / rate - 0.01;
    if (t < 0) continue;
    double quiver = std::fabs(wobble.Sine(28, rate));
    s[i] += static_cast<float>(0.35 * dsp::Strike(t, 0.003, 0.1) * quiver * shaft.Sine(190, rate));
  }
  return Finish(s, rate);
}

// 16: a popup closing and the town's little signals: a soft falling chime.
Samples CloseChime(int rate) {
  Samples s = Blank(rate, 0.34);
  AddChime(s, rate, 0.0, 88, 0.07, 0.6);   // E6
  AddChime(s, rate, 0.07, 83, 0.11, 0.7);  // B5
  return Finish(s, rate);
}

}  // namespace

const std::vector<EffectRecipe>& Recipes() {
  // Loudness is matched on each effect's loudest 50 ms; the hover tick sits
  // lower because it sounds on every pointer move, the unused blip too.
  static const std::vector<EffectRecipe> recipes = {
      {SE_CONFIRM, "menu confirm", 22050, false, -14, Confirm},
      {SE_OPEN, "cancel and screen open", 22050, false, -15, Open},
      {SE_CURSOR, "pointer onto a button", 22050, false, -22, Tick},
      {SE_SWORD_HIT, "sword hit", 22050, false, -13, SwordHit},
      {SE_PLAYER_HURT, "player hurt", 22050, false, -13, Hurt},
      {SE_REFUSE, "miss and refusal", 22050, false, -15, Refuse},
      {SE_PLAYER_DEATH, "player's death", 22050, true, -13, PlayerDeath},
      {SE_KORVEL_GENERAL_DEATH, "Korvel general's death", 11025, true, -13, KorvelGeneralDeath},
      {SE_ENEMD_GENERAL_DEATH, "Enemd general's death", 22050, false, -13, EnemdGeneralDeath},
      {SE_TOWN_ARRIVAL, "town arrival", 22050, false, -14, TownArrival},
      {SE_DEPARTURE, "departure horn", 11025, true, -14, DepartureHorn},
      {SE_FANFARE, "war fanfare", 22050, false, -13, Fanfare},
      {SE_TRADE, "coin of a trade", 22050, false, -15, Coin},
      {SE_UNUSED, "not played", 22050, false, -18, Blip},
      {SE_ENEMY_FELLED, "enemy felled", 22050, false, -13, EnemyFelled},
      {SE_ARROW_HIT, "arrow hit", 22050, false, -13, ArrowHit},
      {SE_CHIME, "popup close and town chime", 22050, false, -16, CloseChime},
  };
  return recipes;
}

}  // namespace sfx
