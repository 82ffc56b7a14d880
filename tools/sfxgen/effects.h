// The game's seventeen sound effects as synthesis recipes.
#pragma once
#include <cstdint>
#include <vector>

namespace sfx {

struct EffectRecipe {
  int number;
  const char* use;   // what the game plays it for
  int rate;          // samples per second of the file
  bool adpcm;        // stored as Microsoft ADPCM
  double loudness;   // dBFS of its loudest 50 ms, before the peak limit
  std::vector<float> (*render)(int rate);
};

// All seventeen, in number order.
const std::vector<EffectRecipe>& Recipes();

}  // namespace sfx
