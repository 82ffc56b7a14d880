// The one random source of the game: results 0..32767, seeded from the clock.
#pragma once
#include <cstdint>
#include <initializer_list>

class GameRandomSource {
 public:
  GameRandomSource();
  void Seed();
  void SeedWith(uint32_t value);
  // Inline: the war draws a few thousand times a frame.
  int32_t Next() {
    ++draws;
    if (scriptNext != scriptEnd) [[unlikely]]
      return script[scriptNext++];
    state = state * 214013u + 2531011u;
    return static_cast<int32_t>((state >> 16) & 0x7FFF);
  }
  int32_t Below(int32_t n);
  int32_t Between(int32_t a, int32_t b);
  uint32_t SeedValue() const { return seed; }
  uint32_t Draws() const { return draws; }
  // For the tests: the next draws give these values (0..32767; at most
  // SCRIPT_MAX of them), in order, each counted as a draw; then the
  // generator goes on from where it stood. A new script replaces what is
  // left of the last; seeding forgets it.
  void Script(std::initializer_list<int32_t> values);
  // Scripted values not yet drawn.
  int ScriptLeft() const { return scriptEnd - scriptNext; }

  enum : int { SCRIPT_MAX = 16 };

 private:
  uint32_t seed = 0;
  uint32_t draws = 0;
  uint32_t state = 0;
  int32_t script[SCRIPT_MAX] = {};
  uint8_t scriptNext = 0, scriptEnd = 0;
};

extern GameRandomSource GameRandom;
