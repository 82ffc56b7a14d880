// A piece of music as the generator holds it: notes on a beat grid, each
// played by one of the synthesised instruments, and the rendered stereo
// result.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace music {

enum class Voice {
  Strings,     // bowed ensemble, slow to speak
  LowStrings,  // cellos and basses under the harmony
  Brass,       // horns and trumpets
  Flute,
  Lute,        // plucked, for arpeggios
  PluckBass,   // plucked low string
  Ostinato,    // short driving low strings
  Celesta,     // small bells
  Timpani,
  WarDrum,     // big bass drum
  Snare,
  Tom,
  Shaker,
  Tambourine,
  FrameDrum,
  Crash,
  Swell,  // a cymbal rising into the next bar
};

struct Note {
  double beat = 0;    // start, in beats from the top
  double beats = 1;   // held length
  double pitch = 60;  // MIDI note number (drums use it to tune)
  double velocity = 0.8;
  Voice voice = Voice::Strings;
  double pan = 0;  // -1 left … 1 right
};

struct Song {
  std::string title;
  double bpm = 120;
  int beatsPerBar = 4;
  int bars = 8;
  // A looping song wraps every sound that rings past its end onto its
  // start, so the last sample runs into the first without a seam.
  bool loops = true;
  double tailSeconds = 0;  // extra ring-out after the last bar (once-only songs)
  double reverb = 0.25;    // wet level of the hall
  double loudness = -17;   // RMS target in dBFS
  uint64_t seed = 1;
  std::vector<Note> notes;
};

struct Stereo {
  int rate = 44100;
  std::vector<float> left, right;
};

// Samples of one beat at 44.1 kHz, rounded: the songs choose tempos that
// make it whole, so bars line up with samples exactly.
double SamplesPerBeat(const Song& song, int rate);

Stereo Render(const Song& song);

// The four songs of the game.
Song TitleTheme();
Song TownTheme();
Song WarTheme();
Song VictoryTheme();

}  // namespace music
