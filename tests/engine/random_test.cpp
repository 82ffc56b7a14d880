// GameRandom: ranges and what counts as a draw.
#include <gtest/gtest.h>

#include <set>

#include "engine/random.h"

TEST(GameRandomTest, BelowZeroDrawsNothing) {
  GameRandomSource r;
  r.SeedWith(7);
  EXPECT_EQ(r.Below(0), 0);
  EXPECT_EQ(r.Draws(), 0u);
  EXPECT_EQ(r.Below(1), 0);
  EXPECT_EQ(r.Draws(), 1u);
}

TEST(GameRandomTest, ResultsStayInTheirRanges) {
  GameRandomSource r;
  r.SeedWith(12345);
  std::set<int> between;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Next();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
    int b = r.Between(5, 2);
    ASSERT_GE(b, 2);
    ASSERT_LE(b, 5);
    between.insert(b);
    ASSERT_EQ(r.Between(3, 3), 3);
  }
  EXPECT_EQ(between, (std::set<int>{2, 3, 4, 5}));
}

TEST(GameRandomTest, SameSeedSameSequence) {
  GameRandomSource a, b;
  a.SeedWith(99);
  b.SeedWith(99);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Next(), b.Next());
  EXPECT_EQ(a.Draws(), 100u);
  a.SeedWith(99);
  EXPECT_EQ(a.Draws(), 0u);
  EXPECT_EQ(a.SeedValue(), 99u);
}
