// The game's four pieces: the stately title theme, the town's lilting dance,
// the driving war music and the short victory fanfare.
#include <cmath>

#include "tools/musicgen/score.h"
#include "tools/musicgen/song.h"

namespace music {
namespace {

// The first beat of bar n (counted from 1).
double Bar(const Song& s, int n) { return static_cast<double>((n - 1) * s.beatsPerBar); }

bool ChordHas(const Chord& chord, double pitch) {
  int pc = static_cast<int>(pitch) % 12;
  for (int t : chord.tones)
    if (t == pc) return true;
  return false;
}

// Timpani tuned to two drums, low and high: each chord is struck on the drum
// that belongs to it, and left alone when neither does.
void TimpaniOnBars(Song& s, const std::vector<ChordSpan>& chords, double low, double high,
                   std::initializer_list<double> offsets, double velocity) {
  for (const ChordSpan& c : chords) {
    double pitch = ChordHas(c.chord, low) ? low : ChordHas(c.chord, high) ? high : -1;
    if (pitch < 0) continue;
    for (double o : offsets) Hit(s, Voice::Timpani, c.beat + o, pitch, velocity * (o == 0 ? 1.0 : 0.8));
  }
}

// Sixteenths on one drum, growing from v0 to v1.
void Roll(Song& s, Voice voice, double from, double beats, double pitch, double v0, double v1) {
  int count = static_cast<int>(beats * 4);
  for (int i = 0; i < count; ++i) {
    double x = count > 1 ? static_cast<double>(i) / (count - 1) : 1;
    Hit(s, voice, from + i * 0.25, pitch, v0 + (v1 - v0) * x);
  }
}

}  // namespace

// D minor, 84 beats a minute, 24 bars: a horn call over strings and timpani,
// the full brass with a marching snare, then a quiet flute and celesta
// passage whose last bar turns back to the top.
Song TitleTheme() {
  Song s;
  s.title = "KORVEL - Title";
  s.bpm = 84;
  s.beatsPerBar = 4;
  s.bars = 24;
  s.reverb = 0.32;
  s.loudness = -18;
  s.seed = 0x0101;

  auto a = Progression("Dm Bb F C Dm Bb Gm A", Bar(s, 1), 4);
  auto b = Progression("Dm Gm C F Bb Gm A A", Bar(s, 9), 4);
  auto c = Progression("F C/E Dm Bb Gm Dm/F Bb A", Bar(s, 17), 4);

  Pad(s, Voice::Strings, a, 62, 0.5, 0);
  Pad(s, Voice::Strings, b, 65, 0.7, 0);
  Pad(s, Voice::Strings, c, 62, 0.45, 0);
  Bass(s, Voice::LowStrings, a, 38, 4, 0.7, -0.1);
  Bass(s, Voice::LowStrings, b, 38, 2, 0.8, -0.1);
  Bass(s, Voice::LowStrings, c, 38, 4, 0.55, -0.1);

  Melody(s, Voice::Brass, Bar(s, 1),
         "D4:1.5 A4:0.5 A4:2 | Bb4:1.5 A4:0.5 G4:1 F4:1 | A4:1.5 C5:0.5 C5:2 | Bb4:1 A4:1 G4:2 |"
         "D5:1.5 C5:0.5 A4:2 | Bb4:1 D5:1 F5:2 | E5:1 D5:1 Bb4:1 G4:1 | A4:3 r:1",
         0.65, -0.2);
  Melody(s, Voice::Brass, Bar(s, 9),
         "F5:1.5 E5:0.5 D5:1 A4:1 | Bb4:1.5 C5:0.5 D5:1 G5:1 | E5:1.5 F5:0.5 G5:1 E5:1 | F5:2 C5:1 A4:1 |"
         "D5:1.5 F5:0.5 Bb5:2 | A5:1 G5:1 D5:1 Bb4:1 | C#5:1.5 D5:0.5 E5:2 | A4:3 r:1",
         0.85, -0.15);
  Melody(s, Voice::Brass, Bar(s, 9),
         "D4:4 | D4:4 | C4:2 E4:2 | F4:4 | F4:4 | D4:4 | E4:4 | C#4:2 E4:2", 0.45, 0.35);
  Melody(s, Voice::Flute, Bar(s, 17),
         "C5:2 A4:1 F4:1 | G4:2 E4:1 C5:1 | D5:2 F5:1 E5:1 | D5:3 r:1 | Bb4:1.5 A4:0.5 G4:1 D5:1 |"
         "F5:2 E5:1 D5:1 | D5:1 F5:1 Bb5:1 A5:1 | A5:2 E5:1 C#5:1",
         0.7, 0.2, 0.97, 12);
  Arpeggio(s, Voice::Celesta, c, 74, 0.5, 0.35, 0.45);

  // Timpani on D2 and A2.
  TimpaniOnBars(s, a, 38, 45, {0}, 0.7);
  TimpaniOnBars(s, b, 38, 45, {0, 2}, 0.8);
  Hit(s, Voice::Timpani, Bar(s, 17), 41, 0.5);
  Hit(s, Voice::Timpani, Bar(s, 21), 43, 0.5);
  Roll(s, Voice::Timpani, Bar(s, 8) + 2, 2, 45, 0.3, 0.7);
  Roll(s, Voice::Timpani, Bar(s, 16) + 1, 3, 45, 0.3, 0.85);
  Roll(s, Voice::Timpani, Bar(s, 24) + 2, 2, 45, 0.25, 0.6);

  // The march under the full brass.
  for (int bar = 9; bar <= 16; ++bar) {
    for (double o : {0.0, 0.75, 1.0, 2.0, 2.75, 3.0}) {
      double accent = (o == 0.0 || o == 2.0) ? 0.55 : 0.35;
      Hit(s, Voice::Snare, Bar(s, bar) + o, 50, accent, 0.15);
    }
  }
  Hit(s, Voice::Crash, Bar(s, 9), 60, 0.7, 0.3, 4);
  Hit(s, Voice::Swell, Bar(s, 24) + 1, 60, 0.45, -0.3, 3);
  return s;
}

// G major in three, 120 beats a minute, 40 bars: a flute tune over a lute's
// rolling chords, a plucked bass and a frame drum with tambourine; a string
// interlude, and a last phrase whose dominant seventh leads back to the top.
Song TownTheme() {
  Song s;
  s.title = "KORVEL - Town";
  s.bpm = 120;
  s.beatsPerBar = 3;
  s.bars = 40;
  s.reverb = 0.22;
  s.loudness = -19;
  s.seed = 0x0202;

  auto a = Progression("G C G D Em C D G", Bar(s, 1), 3);
  auto b = Progression("Em Bm C G Am D G D", Bar(s, 9), 3);
  auto a2 = Progression("G C G D Em C D G", Bar(s, 17), 3);
  auto c = Progression("C D Bm Em Am D G G", Bar(s, 25), 3);
  auto d = Progression("G Em C D G C D D7", Bar(s, 33), 3);

  for (const auto* part : {&a, &b, &a2, &c, &d}) {
    Arpeggio(s, Voice::Lute, *part, 50, 0.5, 0.5, -0.35);
    Bass(s, Voice::PluckBass, *part, 36, part == &b || part == &d ? 1.5 : 3, 0.75, 0.05);
  }
  Pad(s, Voice::Strings, b, 62, 0.28, 0.1);
  Pad(s, Voice::Strings, c, 60, 0.3, 0.1);
  Pad(s, Voice::Strings, d, 62, 0.25, 0.1);

  const double fluteLegato = 0.92;
  Melody(s, Voice::Flute, Bar(s, 1),
         "B4:1 D5:1 G5:1 | E5:2 D5:0.5 C5:0.5 | B4:1 G4:1 B4:1 | A4:3 | G4:1 B4:1 E5:1 |"
         "E5:1.5 D5:0.5 C5:1 | B4:1 A4:1 F#4:1 | G4:3",
         0.7, 0.2, fluteLegato);
  Melody(s, Voice::Flute, Bar(s, 9),
         "E5:1 F#5:1 G5:1 | F#5:2 D5:1 | E5:1 D5:1 C5:1 | D5:2 B4:1 | C5:1 B4:1 A4:1 |"
         "F#4:1 A4:1 D5:1 | B4:1.5 A4:0.5 G4:1 | A4:2 r:1",
         0.7, 0.2, fluteLegato);
  Melody(s, Voice::Flute, Bar(s, 17),
         "B4:0.5 C5:0.5 D5:1 G5:1 | E5:2 D5:0.5 C5:0.5 | B4:1 G4:1 B4:1 | A4:2 D5:1 | G5:1 E5:1 B4:1 |"
         "C5:1.5 D5:0.5 E5:1 | D5:1 C5:1 A4:1 | G4:2 B4:1",
         0.72, 0.2, fluteLegato);
  Melody(s, Voice::Strings, Bar(s, 25),
         "G5:1.5 E5:0.5 C5:1 | F#5:1.5 D5:0.5 A4:1 | D5:1 B4:1 F#4:1 | G4:2 B4:1 | A4:1 C5:1 E5:1 |"
         "D5:1 C5:1 A4:1 | B4:3 | G4:2 r:1",
         0.6, 0.25);
  Melody(s, Voice::Flute, Bar(s, 33),
         "D5:1 B4:1 G4:1 | E5:1 G5:1 E5:1 | C5:1 E5:1 G5:1 | F#5:2 E5:0.5 F#5:0.5 | G5:1 D5:1 B4:1 |"
         "C5:1 E5:1 C5:1 | A4:1 B4:1 C5:1 | D5:2 C5:1",
         0.72, 0.2, fluteLegato);

  for (int bar = 1; bar <= s.bars; ++bar) {
    double top = Bar(s, bar);
    bool interlude = bar >= 25 && bar <= 32;
    Hit(s, Voice::FrameDrum, top, 45, interlude ? 0.35 : 0.55, -0.1);
    if (interlude || (bar >= 9 && bar <= 16)) {
      for (int e = 0; e < 6; ++e) Hit(s, Voice::Shaker, top + 0.5 * e, 60, e % 2 == 0 ? 0.3 : 0.18, 0.4);
    } else {
      Hit(s, Voice::Tambourine, top + 1, 60, 0.28, 0.45);
      Hit(s, Voice::Tambourine, top + 2, 60, 0.22, 0.45);
    }
  }
  return s;
}

// E minor, 144 beats a minute, 40 bars: a low-string ostinato and war drums
// throughout, brass calls, a string lament over the same pulse, the call
// again an octave up, and a stamping break whose last bars drive back in.
Song WarTheme() {
  Song s;
  s.title = "KORVEL - War";
  s.bpm = 144;
  s.beatsPerBar = 4;
  s.bars = 40;
  s.reverb = 0.2;
  s.loudness = -17;
  s.seed = 0x0303;

  auto a = Progression("Em Em C D Em Em C B", Bar(s, 1), 4);
  auto b = Progression("Em G D Em C D B B", Bar(s, 9), 4);
  auto c = Progression("Am Em Am B Am Em C B", Bar(s, 17), 4);
  auto d = Progression("Em C G D Em C D B", Bar(s, 25), 4);
  auto e = Progression("Em Em C C Am Am B B", Bar(s, 33), 4);

  // The ostinato: root, root, octave, root … eighths on every chord.
  const int figure[] = {0, 0, 12, 0, 0, 12, 0, 7};
  for (const auto* part : {&a, &b, &c, &d, &e}) {
    for (const ChordSpan& span : *part) {
      int root = 35 + ((span.chord.bass - 35 % 12) % 12 + 12) % 12;
      for (int k = 0; k < 8; ++k)
        Hit(s, Voice::Ostinato, span.beat + 0.5 * k, root + figure[k], k % 4 == 0 ? 0.85 : 0.6, -0.15, 0.4);
    }
  }
  Pad(s, Voice::Strings, a, 64, 0.3, 0.1);
  Pad(s, Voice::Strings, b, 64, 0.4, 0.1);
  Pad(s, Voice::Strings, c, 62, 0.5, 0.1);
  Pad(s, Voice::Strings, d, 67, 0.55, 0.1);
  Pad(s, Voice::Strings, e, 64, 0.35, 0.1);

  Melody(s, Voice::Brass, Bar(s, 9),
         "E4:1.5 G4:0.5 B4:2 | D5:1.5 B4:0.5 G4:2 | A4:1 F#4:1 D4:1 F#4:1 | E4:3 r:1 | G4:1.5 A4:0.5 C5:2 |"
         "B4:1 A4:1 F#4:1 A4:1 | B4:2 D#5:2 | F#5:3 r:1",
         0.8, -0.2, 0.9);
  Melody(s, Voice::Strings, Bar(s, 17),
         "A4:2 C5:2 | B4:2 G4:2 | A4:1 C5:1 E5:2 | D#5:4 | C5:2 E5:2 | B4:2 E5:2 | E5:1 D5:1 C5:1 B4:1 | B4:3 r:1",
         0.75, 0.25, 0.97, 12);
  const char* call =
      "E5:1.5 F#5:0.5 G5:2 | E5:1.5 D5:0.5 C5:2 | D5:1 B4:1 G4:1 B4:1 | A4:2 D5:2 | G5:1.5 F#5:0.5 E5:2 |"
      "G5:1 A5:1 G5:1 E5:1 | F#5:2 A5:2 | B5:3 r:1";
  Melody(s, Voice::Brass, Bar(s, 25), call, 0.85, -0.2, 0.9);
  Melody(s, Voice::Brass, Bar(s, 25), call, 0.55, 0.3, 0.9, -12);

  // Brass stabs over the break.
  for (const ChordSpan& span : e)
    for (double o : {0.0, 1.5, 3.0})
      for (int pc : span.chord.tones) {
        int pitch = 52 + ((pc - 52 % 12) % 12 + 12) % 12;
        Hit(s, Voice::Brass, span.beat + o, pitch, o == 0.0 ? 0.75 : 0.6, 0.1, 0.45);
      }
  for (const ChordSpan& span : a)
    if (span.beat >= Bar(s, 5))
      for (int pc : span.chord.tones) Hit(s, Voice::Brass, span.beat, 52 + ((pc - 4) % 12 + 12) % 12, 0.6, 0.1, 0.6);

  for (int bar = 1; bar <= s.bars; ++bar) {
    double top = Bar(s, bar);
    Hit(s, Voice::WarDrum, top, 40, 0.95);
    Hit(s, Voice::WarDrum, top + 1.5, 40, 0.6);
    Hit(s, Voice::WarDrum, top + 2, 40, 0.85);
    if (bar > 4) {
      Hit(s, Voice::Snare, top + 1, 50, 0.6, 0.15);
      Hit(s, Voice::Snare, top + 3, 50, 0.6, 0.15);
      Hit(s, Voice::Snare, top + 3.75, 50, 0.22, 0.15);
    }
    if (bar % 4 == 0 && bar < 39) {
      const double toms[] = {52, 48, 45, 41};
      for (int k = 0; k < 4; ++k) Hit(s, Voice::Tom, top + 3 + 0.25 * k, toms[k], 0.7, -0.4 + 0.25 * k);
    }
  }
  Roll(s, Voice::Snare, Bar(s, 39), 8, 50, 0.2, 0.75);
  for (int bar : {9, 25, 33}) Hit(s, Voice::Crash, Bar(s, bar), 60, 0.7, 0.35, 4);
  Hit(s, Voice::Crash, Bar(s, 17), 60, 0.45, -0.35, 4);
  return s;
}

// C major, 112 beats a minute: a trumpet call in triplets, a rising answer,
// and a held final chord that rings out; played once.
Song VictoryTheme() {
  Song s;
  s.title = "KORVEL - Victory";
  s.bpm = 112;
  s.beatsPerBar = 4;
  s.bars = 7;
  s.loops = false;
  s.tailSeconds = 3.0;
  s.reverb = 0.35;
  s.loudness = -17;
  s.seed = 0x0404;

  auto chords = Progression("C F C/G G Am:2 F:2 G C", Bar(s, 1), 4);
  Pad(s, Voice::Strings, chords, 64, 0.6, 0);
  Bass(s, Voice::LowStrings, chords, 36, 2, 0.75, -0.1);
  Melody(s, Voice::Brass, Bar(s, 1),
         "G4:0.333 G4:0.333 G4:0.334 C5:1 E5:1 G5:1 | A5:1.5 G5:0.5 F5:1 A5:1 | G5:1.5 E5:0.5 C5:1 E5:1 |"
         "D5:1 E5:0.5 F5:0.5 G5:1 B4:1 | C5:1 E5:1 A5:1 F5:1 | G5:1 F5:0.5 D5:0.5 B4:2 | C5:4",
         0.85, -0.15, 0.9);
  Melody(s, Voice::Brass, Bar(s, 1),
         "E4:0.333 E4:0.333 E4:0.334 E4:1 G4:1 C5:1 | C5:1.5 C5:0.5 A4:1 C5:1 | C5:2 G4:2 | B4:2 D5:2 |"
         "A4:2 C5:2 | B4:2 G4:2 | E4:4",
         0.55, 0.3, 0.9);
  Arpeggio(s, Voice::Celesta, Progression("C/G G Am:2 F:2 G", Bar(s, 3), 4), 72, 0.5, 0.35, 0.45);

  Roll(s, Voice::Snare, Bar(s, 1), 1, 50, 0.3, 0.6);
  Roll(s, Voice::Timpani, Bar(s, 1), 1, 36, 0.3, 0.7);
  TimpaniOnBars(s, Progression("C F C/G G Am:2 F:2 G", Bar(s, 1), 4), 36, 43, {0}, 0.75);
  Roll(s, Voice::Timpani, Bar(s, 6) + 2, 2, 43, 0.3, 0.8);
  Hit(s, Voice::Timpani, Bar(s, 7), 36, 0.95);
  Hit(s, Voice::Crash, Bar(s, 2), 60, 0.55, 0.35, 4);
  Hit(s, Voice::Crash, Bar(s, 7), 60, 0.8, -0.3, 4);
  return s;
}

}  // namespace music
