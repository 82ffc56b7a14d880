// GameRandom: a small linear congruential generator with results 0..32767.
#include "engine/random.h"

#include "platform/platform.h"

GameRandomSource GameRandom;

GameRandomSource::GameRandomSource() { Seed(); }

// The clock's seconds, so two starts within the same second draw the same values.
void GameRandomSource::Seed() { SeedWith(static_cast<uint32_t>(plat::SecondsNow())); }

void GameRandomSource::SeedWith(uint32_t value) {
  seed = value;
  draws = 0;
  state = value;
  scriptNext = scriptEnd = 0;
}

void GameRandomSource::Script(std::initializer_list<int32_t> values) {
  scriptNext = scriptEnd = 0;
  for (int32_t v : values) {
    if (scriptEnd == SCRIPT_MAX) break;
    // Kept to Next's 15-bit range: 40000 becomes 7232, and -1 becomes 32767.
    script[scriptEnd++] = v & 0x7FFF;
  }
}

int32_t GameRandomSource::Below(int32_t n) {
  // A zero n returns 0 without a draw, so Draws does not move.
  if (n == 0) return 0;
  // draws is counted by Next.
  return Next() % n;
}

int32_t GameRandomSource::Between(int32_t a, int32_t b) {
  // The ends may come in either order: Between(5, 2) gives 2 plus Below(4), so 2..5.
  int32_t lo = a < b ? a : b;
  int32_t hi = a < b ? b : a;
  return lo + Below(hi - lo + 1);
}
