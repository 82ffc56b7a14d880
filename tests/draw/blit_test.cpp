// The six CV12 drawing operations against a pixel-by-pixel reference: clip
// cases per operation, identity mapping, scaling, and damaged banks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gfx/v12.h"
#include "tests/draw/bank_builder.h"
#include "tests/draw/guarded_target.h"

namespace {

constexpr int TW = 40, TH = 30;

// Rows of the test frame: a blank top row, runs that straddle every clip edge
// of the cases below, a run of one pixel, colour 0 inside a run, and a blank
// row at the bottom.
TestPicture ClipFrame() {
  return PictureFromRows({
      "............",
      "..abc...de..",
      "abcdefghijkl",
      "a..........l",
      ".....0f.....",
      "..gh....ijk.",
      "...0.abc.d..",
      "k.k.k.k.k.k.",
      "............",
  });
}

enum class Op { Draw, Mapped, Shadow, Fast, Scaled1To1 };
const char* OpName(Op op) {
  switch (op) {
    case Op::Draw: return "Draw";
    case Op::Mapped: return "DrawMapped";
    case Op::Shadow: return "DrawShadow";
    case Op::Fast: return "DrawFast";
    case Op::Scaled1To1: return "DrawScaled";
  }
  return "?";
}

uint8_t MapTable(uint8_t c) { return static_cast<uint8_t>(c * 7 + 3); }

// What an operation must leave in the target, worked out per pixel of the
// picture with the clip rectangle cut to the target.
void Reference(Op op, const TestPicture& p, GuardedTarget& t, int x, int y, int L, int T, int W, int H) {
  const int l = std::max(L, 0), tp = std::max(T, 0), r = std::min(L + W, TW), b = std::min(T + H, TH);
  for (int j = 0; j < p.h; ++j)
    for (int i = 0; i < p.w; ++i) {
      const int v = p.At(i, j), tx = x + i, ty = y + j;
      if (v < 0 || tx < l || tx >= r || ty < tp || ty >= b) continue;
      uint8_t& out = t.At(tx, ty);
      switch (op) {
        case Op::Mapped: out = MapTable(static_cast<uint8_t>(v)); break;
        case Op::Shadow: out = MapTable(out); break;
        default: out = static_cast<uint8_t>(v); break;
      }
    }
}

struct ClipCase {
  const char* name;
  int x, y;
  int L, T, W, H;  // the clip rectangle
};

// The frame is 12 x 9; the clip is the whole target or the box (8, 6, 20, 15).
const ClipCase CLIP_CASES[] = {
    {"inside", 10, 10, 0, 0, TW, TH},
    {"straddles left edge", -5, 10, 0, 0, TW, TH},
    {"straddles right edge", 33, 10, 0, 0, TW, TH},
    {"straddles top edge", 10, -4, 0, 0, TW, TH},
    {"straddles bottom edge", 10, 25, 0, 0, TW, TH},
    {"straddles top-left corner", -7, -6, 0, 0, TW, TH},
    {"straddles bottom-right corner", 35, 26, 0, 0, TW, TH},
    {"fully left", -12, 10, 0, 0, TW, TH},
    {"fully right", TW, 10, 0, 0, TW, TH},
    {"fully above", 10, -8, 0, 0, TW, TH},
    {"fully below", 10, TH - 1, 0, 0, TW, TH},
    {"box: straddles left", 4, 8, 8, 6, 20, 15},
    {"box: straddles right", 22, 8, 8, 6, 20, 15},
    {"box: straddles top", 12, 2, 8, 6, 20, 15},
    {"box: straddles bottom", 12, 17, 8, 6, 20, 15},
    {"box: run ends at left edge", 3, 8, 8, 6, 20, 15},
    {"box: fully left", -4, 8, 8, 6, 20, 15},
    {"box: fully right", 28, 8, 8, 6, 20, 15},
    {"box: fully above", 12, -3, 8, 6, 20, 15},
    {"box: fully below", 12, 20, 8, 6, 20, 15},
    {"clip larger than target", -3, -2, -10, -10, 100, 100},
    {"empty clip", 10, 10, 12, 12, 0, 5},
};

class BlitClip : public ::testing::TestWithParam<Op> {
 protected:
  void SetUp() override {
    picture = ClipFrame();
    AttachBank(bank, EncodeBank(std::vector<TestPicture>{picture}));
    for (int c = 0; c < 256; ++c) table[c] = MapTable(static_cast<uint8_t>(c));
  }
  void Run(Op op, const Surface* target, const Surface* clip, int x, int y) {
    switch (op) {
      case Op::Draw: bank.Draw(target, clip, x, y, 0); break;
      case Op::Mapped: bank.DrawMapped(target, clip, x, y, 0, table); break;
      case Op::Shadow: bank.DrawShadow(target, clip, x, y, 0, table); break;
      case Op::Fast: bank.DrawFast(target, x, y, 0); break;
      case Op::Scaled1To1: bank.DrawScaled(picture.w, picture.h, target, x, y, 0); break;
    }
  }
  CV12 bank;
  TestPicture picture;
  uint8_t table[256];
};

TEST_P(BlitClip, MatchesReferenceAndStaysInsideTarget) {
  const Op op = GetParam();
  // The unclipped and the scaled operations clip to the target only.
  const bool targetOnly = op == Op::Fast || op == Op::Scaled1To1;
  for (const ClipCase& c : CLIP_CASES) {
    SCOPED_TRACE(std::string(OpName(op)) + ": " + c.name);
    GuardedTarget got, want;
    const Surface clip{got.surface.pixels, c.L, c.T, c.W, c.H, TW};
    Run(op, &got.surface, &clip, c.x, c.y);
    if (targetOnly)
      Reference(op, picture, want, c.x, c.y, 0, 0, TW, TH);
    else
      Reference(op, picture, want, c.x, c.y, c.L, c.T, c.W, c.H);
    EXPECT_EQ(got.block, want.block);
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, BlitClip,
                         ::testing::Values(Op::Draw, Op::Mapped, Op::Shadow, Op::Fast, Op::Scaled1To1),
                         [](const auto& info) { return std::string(OpName(info.param)); });

TEST(Blit, RunEndingAtClipLeftEdgeDrawsNothingAndStraddlingRunStartsAtEdge) {
  CV12 bank;
  // Row: run at columns 1..3, gap, run at 6..9.
  AttachBank(bank, EncodeBank(std::vector<TestPicture>{PictureFromRows({".abc..defg"})}));
  GuardedTarget t;
  const GuardedTarget before;
  const Surface clip{t.surface.pixels, 14, 0, 10, TH, TW};
  bank.Draw(&t.surface, &clip, 10, 5, 0);  // first run ends at column 13, clip starts at 14
  for (int x = 0; x < TW; ++x) {
    SCOPED_TRACE(x);
    const int expected = x == 16 ? 103 : x == 17 ? 104 : x == 18 ? 105 : x == 19 ? 106 : -1;
    EXPECT_EQ(t.At(x, 5), expected < 0 ? before.At(x, 5) : expected);
  }
  GuardedTarget u;
  const Surface cut{u.surface.pixels, 17, 0, 10, TH, TW};
  bank.Draw(&u.surface, &cut, 10, 5, 0);  // the second run straddles the edge
  EXPECT_EQ(u.At(16, 5), before.At(16, 5));
  EXPECT_EQ(u.At(17, 5), 104);
  EXPECT_EQ(u.At(19, 5), 106);
}

TEST(Blit, MappedWithIdentityOrNoTableEqualsDraw) {
  CV12 bank;
  AttachBank(bank, EncodeBank(std::vector<TestPicture>{ClipFrame()}));
  uint8_t identity[256];
  for (int c = 0; c < 256; ++c) identity[c] = static_cast<uint8_t>(c);
  for (const ClipCase& c : CLIP_CASES) {
    SCOPED_TRACE(c.name);
    GuardedTarget plain, mapped, none;
    const Surface clip{nullptr, c.L, c.T, c.W, c.H, TW};
    bank.Draw(&plain.surface, &clip, c.x, c.y, 0);
    bank.DrawMapped(&mapped.surface, &clip, c.x, c.y, 0, identity);
    bank.DrawMapped(&none.surface, &clip, c.x, c.y, 0, nullptr);
    EXPECT_EQ(mapped.block, plain.block);
    EXPECT_EQ(none.block, plain.block);
  }
}

TEST(Blit, ScaledToHalfSizeDropsEverySecondPixelAndEndsOddRunsAtThePen) {
  CV12 bank;
  // 10 x 2: the second row is the one a half-height draw keeps.
  AttachBank(bank, EncodeBank(std::vector<TestPicture>{PictureFromRows({"..abcde...", "..abcde..."}, 1)}));
  GuardedTarget t;
  const GuardedTarget before;
  bank.DrawScaled(5, 1, &t.surface, 10, 4, 0);
  // Gap 2 moves the pen one pixel; of the run 1..5 pixels 2 and 4 land, and
  // the odd run's last pixel 5 is written where the pen stopped.
  GuardedTarget want;
  want.At(11, 4) = 2;
  want.At(12, 4) = 4;
  want.At(13, 4) = 5;
  EXPECT_EQ(t.block, want.block);
}

TEST(Blit, ScaledCentredOffsetsByHalfTheSizeChangeTowardZero) {
  CV12 bank;
  AttachBank(bank, EncodeBank(std::vector<TestPicture>{ClipFrame()}));
  struct Size {
    int w, h;
  };
  // 12 x 9 frame: shrinking and growing, odd differences truncate toward zero.
  for (Size s : {Size{6, 4}, Size{7, 5}, Size{15, 12}, Size{13, 10}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    GuardedTarget centred, placed;
    bank.DrawScaledCentred(s.w, s.h, &centred.surface, 10, 8, 0);
    bank.DrawScaled(s.w, s.h, &placed.surface, 10 + (12 - s.w) / 2, 8 + (9 - s.h) / 2, 0);
    EXPECT_EQ(centred.block, placed.block);
  }
}

// Clipping a scaled frame to the target gives the same pixels as cutting them
// out of the same frame drawn whole into a larger picture.
TEST(Blit, ScaledClippedEqualsCropOfUnclipped) {
  CV12 bank;
  AttachBank(bank, EncodeBank(std::vector<TestPicture>{ClipFrame()}));
  struct Place {
    int w, h, x, y;
  };
  constexpr int BW = 400, BH = 300, OX = 150, OY = 120;
  for (Place p : {Place{120, 90, -5, -3}, Place{100, 100, 10, -5}, Place{25, 19, -10, 10}, Place{3, 2, 38, 28},
                  Place{12, 9, -11, 25}, Place{40, 12, 20, -5}}) {
    SCOPED_TRACE(std::to_string(p.w) + "x" + std::to_string(p.h) + " at " + std::to_string(p.x) + "," +
                 std::to_string(p.y));
    GuardedTarget t;
    bank.DrawScaled(p.w, p.h, &t.surface, p.x, p.y, 0);
    GuardedTarget big(BW, BH);
    bank.DrawScaled(p.w, p.h, &big.surface, p.x + OX, p.y + OY, 0);
    const GuardedTarget fresh, freshBig(BW, BH);
    int changed = 0;
    for (int y = 0; y < TH; ++y)
      for (int x = 0; x < TW; ++x) {
        const bool drawn = big.At(x + OX, y + OY) != freshBig.At(x + OX, y + OY);
        EXPECT_EQ(t.At(x, y), drawn ? big.At(x + OX, y + OY) : fresh.At(x, y)) << x << "," << y;
        changed += drawn;
      }
    EXPECT_GT(changed, 0);
    EXPECT_TRUE(t.GuardsIntact());
  }
}

// Frames that draw nothing: out of range, no stored rows, all rows empty.
TEST(Blit, FramesThatDrawNothing) {
  CV12 empty;
  AttachBank(empty, EncodeBank(std::vector<TestPicture>{}));
  CV12 bank;
  RawFrame allEmptyRows{8, 4, 1, 0, {{}, {}, {}}};
  AttachBank(bank, EncodeBank(std::vector<RawFrame>{EncodeFrame(PictureFromRows({"....", "...."})), allEmptyRows}));
  CV12 unloaded;
  uint8_t table[256] = {};
  struct Case {
    const char* name;
    const CV12* bank;
    int frame;
  };
  for (Case c : {Case{"bank without frames", &empty, 0}, Case{"index past the end", &bank, 2},
                 Case{"negative index", &bank, -1}, Case{"top equals height", &bank, 0},
                 Case{"every row empty", &bank, 1}, Case{"nothing loaded", &unloaded, 0}}) {
    SCOPED_TRACE(c.name);
    GuardedTarget t;
    const GuardedTarget before;
    c.bank->Draw(&t.surface, &t.surface, 2, 2, c.frame);
    c.bank->DrawMapped(&t.surface, &t.surface, 2, 2, c.frame, table);
    c.bank->DrawShadow(&t.surface, &t.surface, 2, 2, c.frame, table);
    c.bank->DrawFast(&t.surface, 2, 2, c.frame);
    c.bank->DrawScaled(20, 20, &t.surface, 2, 2, c.frame);
    c.bank->DrawScaledCentred(20, 20, &t.surface, 2, 2, c.frame);
    EXPECT_EQ(t.block, before.block);
  }
  const V12FrameInfo info = bank.FrameInfo(1);
  EXPECT_EQ(info.width, 8);
  EXPECT_EQ(info.height, 4);
}

TEST(Blit, OneStoredRowLandsAtTop) {
  CV12 bank;
  AttachBank(bank, EncodeBank(std::vector<TestPicture>{PictureFromRows({"...", "...", ".a.", "..."})}));
  GuardedTarget t;
  bank.DrawFast(&t.surface, 5, 5, 0);
  EXPECT_EQ(t.At(6, 7), 100);
  EXPECT_EQ(t.At(6, 6), GuardedTarget().At(6, 6));
  EXPECT_EQ(t.At(6, 8), GuardedTarget().At(6, 8));
}

// Banks are not checked on load: rows that break the format must neither
// read past the bank nor write outside the frame's place in the target.
TEST(Blit, DamagedRowsStayInsideFrameAndTarget) {
  auto body = [](std::vector<int> words_and_bytes) {
    std::vector<uint8_t> b;
    for (int v : words_and_bytes) b.push_back(static_cast<uint8_t>(v));
    return b;
  };
  const std::vector<RawFrame> frames = {
      // gaps and counts add up to more than the width
      RawFrame{6, 1, 0, 0, {body({2, 0, 9, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0})}},
      // a count that runs past the row body
      RawFrame{6, 1, 0, 0, {body({1, 0, 50, 0, 7, 7})}},
      // a first gap already past the width, then a run
      RawFrame{6, 1, 0, 0, {body({40, 0, 2, 0, 5, 5, 0, 0})}},
      // a body of one byte
      RawFrame{6, 1, 0, 0, {body({1})}},
      // more stored rows claimed than stored
      RawFrame{6, 40, 0, 0, {body({0, 0, 6, 0, 1, 1, 1, 1, 1, 1, 0, 0})}},
      // two more whose offsets are bent below
      RawFrame{6, 1, 0, 0, {}},
      RawFrame{6, 1, 0, 0, {}},
  };
  std::vector<uint8_t> image = EncodeBank(frames);
  auto setOffset = [&image](int frame, size_t offset) {
    for (int b = 0; b < 4; ++b) image[8 + 4 * frame + b] = static_cast<uint8_t>(offset >> (8 * b));
  };
  setOffset(5, image.size() + 100);  // a record past the end of the bank
  setOffset(6, image.size() - 10);   // a record cut short by the end
  CV12 bank;
  AttachBank(bank, image);
  uint8_t table[256];
  for (int c = 0; c < 256; ++c) table[c] = static_cast<uint8_t>(c + 1);
  for (int f = 0; f < 7; ++f) {
    SCOPED_TRACE(f);
    for (int x : {-3, 10, 37}) {
      GuardedTarget t;
      const GuardedTarget before;
      bank.Draw(&t.surface, &t.surface, x, 4, f);
      bank.DrawMapped(&t.surface, &t.surface, x, 4, f, table);
      bank.DrawShadow(&t.surface, &t.surface, x, 4, f, table);
      bank.DrawFast(&t.surface, x, 4, f);
      bank.DrawScaled(12, 2, &t.surface, x, 4, f);
      for (int ty = 0; ty < TH; ++ty)
        for (int tx = 0; tx < TW; ++tx)
          if (ty < 4 || tx < x || tx >= x + 6 * 2) {
            EXPECT_EQ(t.At(tx, ty), before.At(tx, ty));
          }
      EXPECT_TRUE(t.GuardsIntact());
    }
  }
}

}  // namespace
