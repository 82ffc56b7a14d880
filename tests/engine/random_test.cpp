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

// A test states the draws a rule will see instead of searching for a seed
// that gives them: scripted values come first, each counted as a draw, and
// then the generator goes on exactly where it stood.
TEST(GameRandomTest, ScriptedDrawsComeFirstThenTheGeneratorGoesOn) {
  GameRandomSource plain, scripted;
  plain.SeedWith(42);
  scripted.SeedWith(42);
  scripted.Script({99, 0, 32767});
  EXPECT_EQ(scripted.ScriptLeft(), 3);
  EXPECT_EQ(scripted.Below(100), 99);
  EXPECT_EQ(scripted.Between(5, 8), 5);
  EXPECT_EQ(scripted.Next(), 32767);
  EXPECT_EQ(scripted.Draws(), 3u);
  EXPECT_EQ(scripted.ScriptLeft(), 0);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(scripted.Next(), plain.Next()) << i;
  // Below(0) takes no draw, scripted or not.
  scripted.Script({7});
  EXPECT_EQ(scripted.Below(0), 0);
  EXPECT_EQ(scripted.ScriptLeft(), 1);
  // A new script replaces what is left; seeding forgets it.
  scripted.Script({1, 2});
  EXPECT_EQ(scripted.Next(), 1);
  scripted.SeedWith(42);
  EXPECT_EQ(scripted.ScriptLeft(), 0);
  GameRandomSource again;
  again.SeedWith(42);
  EXPECT_EQ(scripted.Next(), again.Next());
}
