// Note and chord names, melodies as text, accompaniment figures.
#include "tools/musicgen/score.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace music {
namespace {

// Pitch class of a letter with its accidentals; *used gets the characters read.
int PitchClass(const char* s, int* used) {
  // Indexed by the upper-cased letter minus 'A'; sharps and flats can push the sum outside 0-11,
  // so it is wrapped on return.
  static const int letters[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  if (c < 'A' || c > 'G') {
    *used = 0;
    return -1;
  }
  int pc = letters[c - 'A'];
  int i = 1;
  // Any run of accidentals is taken, each '#' adding one and each 'b' taking one away, so "Cb"
  // sums to -1 and returns 11.
  while (s[i] == '#' || s[i] == 'b') {
    pc += s[i] == '#' ? 1 : -1;
    ++i;
  }
  *used = i;
  return (pc + 12) % 12;
}

// Every parse error ends the whole program with status 1 after naming the offending text.
[[noreturn]] void Fail(const char* what, const char* text) {
  std::fprintf(stderr, "musicgen: bad %s \"%s\"\n", what, text);
  std::exit(1);
}

// Spaces and '|' both end a word, and empty words are dropped, so "A4 | B4" gives just two words.
std::vector<std::string> Words(const char* text) {
  std::vector<std::string> words;
  std::string word;
  for (const char* p = text;; ++p) {
    // "|" only marks a bar line for the reader.
    if (*p == 0 || *p == '|' || std::isspace(static_cast<unsigned char>(*p))) {
      if (!word.empty()) words.push_back(word);
      word.clear();
      if (*p == 0) break;
    } else {
      word += *p;
    }
  }
  return words;
}

// Splits "name:beats"; beats is fallback when no length is given.
std::string NameAndLength(const std::string& word, double fallback, double* beats) {
  size_t colon = word.find(':');
  *beats = colon == std::string::npos ? fallback : std::atof(word.c_str() + colon + 1);
  if (*beats <= 0) Fail("length", word.c_str());
  return word.substr(0, colon);
}

// The pitch of class pc nearest above or at floor.
int AtOrAbove(int pc, int floor) {
  // The inner % can be negative in C++, hence the +12 and second %. Example: pc 2 with floor 56
  // gives (2-8)%12 = -6, then 6, so 62.
  int p = floor + ((pc - floor % 12) % 12 + 12) % 12;
  return p;
}

}  // namespace

double Pitch(const char* name) {
  int used = 0;
  int pc = PitchClass(name, &used);
  // The octave digits must follow the letter and accidentals directly, so "C4" reads octave 4 and
  // gives 12*5+0 = 60.
  if (pc < 0 || !std::isdigit(static_cast<unsigned char>(name[used]))) return -1;
  int octave = std::atoi(name + used);
  // B#/Cb cross the octave line: spell them by sound, not by letter.
  int letterPc = PitchClass(std::string(1, name[0]).c_str(), &used);
  int shift = pc - letterPc;
  if (shift > 6) shift -= 12;
  if (shift < -6) shift += 12;
  return 12 * (octave + 1) + letterPc + shift;
}

Chord ParseChord(const char* name) {
  int used = 0;
  int root = PitchClass(name, &used);
  if (root < 0) Fail("chord", name);
  std::string rest = name + used;
  Chord chord;
  chord.bass = root;
  // The quality lookup below sees only the text before the slash, so "C/E" is a major triad on 0
  // with bass 4.
  size_t slash = rest.find('/');
  if (slash != std::string::npos) {
    int bassUsed = 0;
    chord.bass = PitchClass(rest.c_str() + slash + 1, &bassUsed);
    if (chord.bass < 0) Fail("chord bass", name);
    rest = rest.substr(0, slash);
  }
  std::vector<int> intervals;
  if (rest.empty()) intervals = {0, 4, 7};
  else if (rest == "m") intervals = {0, 3, 7};
  else if (rest == "7") intervals = {0, 4, 7, 10};
  else if (rest == "m7") intervals = {0, 3, 7, 10};
  else if (rest == "dim") intervals = {0, 3, 6};
  else if (rest == "sus4") intervals = {0, 5, 7};
  else if (rest == "5") intervals = {0, 7};
  else Fail("chord", name);
  for (int i : intervals) chord.tones.push_back((root + i) % 12);
  return chord;
}

std::vector<ChordSpan> Progression(const char* text, double firstBeat, int beatsPerBar) {
  std::vector<ChordSpan> spans;
  double beat = firstBeat;
  for (const std::string& word : Words(text)) {
    double beats = 0;
    // A chord without a length fills one bar, and each span starts where the previous one ended.
    std::string name = NameAndLength(word, beatsPerBar, &beats);
    spans.push_back({ParseChord(name.c_str()), beat, beats});
    beat += beats;
  }
  return spans;
}

double Melody(Song& song, Voice voice, double beat, const char* text, double velocity, double pan, double legato,
              double transpose) {
  for (const std::string& word : Words(text)) {
    double beats = 0;
    std::string name = NameAndLength(word, 1, &beats);
    // "r" only moves the beat on; legato shortens a note's length but never its start.
    if (name != "r") {
      double pitch = Pitch(name.c_str());
      if (pitch < 0) Fail("note", word.c_str());
      song.notes.push_back({beat, beats * legato, pitch + transpose, velocity, voice, pan});
    }
    beat += beats;
  }
  return beat;
}

void Pad(Song& song, Voice voice, const std::vector<ChordSpan>& chords, int centre, double velocity, double pan) {
  for (const ChordSpan& span : chords) {
    for (size_t k = 0; k < span.chord.tones.size(); ++k) {
      // Each tone lands in centre-6 .. centre+5; the pan offsets run -0.25, 0, 0.25, 0.5 for tones
      // 0-3.
      int pitch = AtOrAbove(span.chord.tones[k], centre - 6);
      // Spread the voices a little across the stereo field.
      double side = (static_cast<double>(k) - 1) * 0.25;
      song.notes.push_back({span.beat, span.beats * 0.98, static_cast<double>(pitch), velocity, voice, pan + side});
    }
  }
}

void Bass(Song& song, Voice voice, const std::vector<ChordSpan>& chords, int octaveBase, double step,
          double velocity, double pan, double legato) {
  for (const ChordSpan& span : chords) {
    int pitch = AtOrAbove(span.chord.bass, octaveBase);
    // The 1e-9 stops rounding from adding a sliver note at the span's end. Span 4 with step 1.5
    // gives notes at 0, 1.5 and 3, the last cut to 1 beat; only the first is at full velocity.
    for (double b = 0; b < span.beats - 1e-9; b += step)
      song.notes.push_back({span.beat + b, std::min(step, span.beats - b) * legato, static_cast<double>(pitch),
                            velocity * (b == 0 ? 1.0 : 0.85), voice, pan});
  }
}

void Arpeggio(Song& song, Voice voice, const std::vector<ChordSpan>& chords, int lowest, double step,
              double velocity, double pan) {
  for (const ChordSpan& span : chords) {
    std::vector<int> up;
    int floor = lowest;
    // Two passes, each tone strictly above the last: C major from 60 gives 60 64 67 72 76 79.
    for (int round = 0; round < 2; ++round)
      for (int pc : span.chord.tones) {
        int p = AtOrAbove(pc, floor);
        up.push_back(p);
        floor = p + 1;
      }
    // Up the chord and back down, without repeating the top.
    std::vector<int> figure = up;
    // This walks i from size-2 down to 1, adding 76 72 67 64 in that example, so the ten-note
    // figure repeats without doubling either end.
    for (size_t i = up.size() - 1; i-- > 1;) figure.push_back(up[i]);
    size_t k = 0;
    for (double b = 0; b < span.beats - 1e-9; b += step, ++k) {
      double accent = k == 0 ? 1.0 : 0.8;
      // Notes last one and a half steps, so each overlaps the next.
      song.notes.push_back({span.beat + b, step * 1.5, static_cast<double>(figure[k % figure.size()]),
                            velocity * accent, voice, pan});
    }
  }
}

void Hit(Song& song, Voice voice, double beat, double pitch, double velocity, double pan, double beats) {
  song.notes.push_back({beat, beats, pitch, velocity, voice, pan});
}

}  // namespace music
