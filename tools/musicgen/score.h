// Writing music down: note and chord names, melodies as text, and the usual
// accompaniment figures, all placed on a song's beat grid.
#pragma once
#include <vector>

#include "tools/musicgen/song.h"

namespace music {

// "C4" is 60; "F#3", "Bb5"; -1 for anything else.
double Pitch(const char* name);

// A chord by name ("Dm", "Bb", "F#dim", "D7", "Esus4", "C/E") as pitch
// classes, root first; the bass (0-11) is the root unless a slash names one.
struct Chord {
  std::vector<int> tones;
  int bass = 0;
};
Chord ParseChord(const char* name);

// One chord over a stretch of beats.
struct ChordSpan {
  Chord chord;
  double beat = 0;
  double beats = 0;
};

// "Dm Bb F C" is one chord a bar; "Am:2 F:2" gives beats explicitly.
std::vector<ChordSpan> Progression(const char* text, double firstBeat, int beatsPerBar);

// "D4:1.5 A4:0.5 r:1": notes and rests with lengths in beats, from beat on.
// Returns the beat after the last one. legato < 1 shortens every note.
double Melody(Song& song, Voice voice, double beat, const char* text, double velocity, double pan,
              double legato = 0.95, double transpose = 0);

// The chord held for the whole span, voiced close around centre.
void Pad(Song& song, Voice voice, const std::vector<ChordSpan>& chords, int centre, double velocity, double pan);
// The bass note of each chord, split into notes of step beats.
void Bass(Song& song, Voice voice, const std::vector<ChordSpan>& chords, int octaveBase, double step,
          double velocity, double pan, double legato = 0.9);
// Chord tones going up and down in notes of step beats.
void Arpeggio(Song& song, Voice voice, const std::vector<ChordSpan>& chords, int lowest, double step,
              double velocity, double pan);
// One hit of a drum (pitch tunes it).
void Hit(Song& song, Voice voice, double beat, double pitch, double velocity, double pan = 0, double beats = 0.5);

}  // namespace music
