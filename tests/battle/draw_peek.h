// Looking ahead in the random source, so a test can pick the draws a rule
// will see instead of hoping for them.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/random.h"

namespace battle_test {

// The first seed from 1 on whose draws satisfy `wanted`.
inline uint32_t SeedWhere(const std::function<bool(GameRandomSource&)>& wanted) {
  for (uint32_t seed = 1; seed < 1000000; ++seed) {
    GameRandomSource r;
    r.SeedWith(seed);
    if (wanted(r)) return seed;
  }
  ADD_FAILURE() << "no seed gives the draws asked for";
  return 0;
}

// Seeds the game's random source with the first seed whose draws satisfy `wanted`.
inline void SeedFor(const std::function<bool(GameRandomSource&)>& wanted) { GameRandom.SeedWith(SeedWhere(wanted)); }

// The next n draws the game's random source will make, without making them.
inline std::vector<int> PeekDraws(int n) {
  GameRandomSource copy = GameRandom;
  std::vector<int> draws;
  for (int i = 0; i < n; ++i) draws.push_back(copy.Next());
  return draws;
}

}  // namespace battle_test
