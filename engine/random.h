// The one random source of the game: results 0..32767, seeded from the clock.
#pragma once
#include <cstdint>

class GameRandomSource {
 public:
  GameRandomSource();
  void Seed();
  void SeedWith(uint32_t value);
  int32_t Next();
  int32_t Below(int32_t n);
  int32_t Between(int32_t a, int32_t b);
  uint32_t SeedValue() const { return seed; }
  uint32_t Draws() const { return draws; }

 private:
  uint32_t seed = 0;
  uint32_t draws = 0;
  uint32_t state = 0;
};

extern GameRandomSource GameRandom;
