// A small target picture inside a larger block: a write outside the target
// changes a guard byte or a pixel the reference leaves alone.
#pragma once
#include <cstdint>
#include <vector>

#include "gfx/surface.h"

struct GuardedTarget {
  static constexpr int GUARD = 64;
  int w, h;
  std::vector<uint8_t> block;
  Surface surface;

  explicit GuardedTarget(int width = 40, int height = 30) : w(width), h(height), block(GUARD + width * height + GUARD) {
    for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(200 + i % 37);
    surface = Surface{block.data() + GUARD, 0, 0, w, h, w};
  }
  GuardedTarget(const GuardedTarget&) = delete;
  GuardedTarget& operator=(const GuardedTarget&) = delete;
  uint8_t& At(int x, int y) { return block[GUARD + y * w + x]; }
  uint8_t At(int x, int y) const { return block[GUARD + y * w + x]; }
  bool GuardsIntact() const {
    const GuardedTarget fresh(w, h);
    for (int i = 0; i < GUARD; ++i)
      if (block[i] != fresh.block[i] || block[block.size() - 1 - i] != fresh.block[block.size() - 1 - i]) return false;
    return true;
  }
};
