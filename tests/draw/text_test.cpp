// Glyph lookup, measured glyph widths, text and number drawing, and centred
// message boxes.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "gfx/v12.h"
#include "tests/draw/bank_builder.h"

namespace {

// Every glyph and digit frame is 12 x 10 and carries a colour of its own at
// its top-left pixel, so a drawn frame is found by that colour in its row.
// Glyph g of the normal font has ink up to column InkWidth(g) - 1.
constexpr int NORMAL_BASE = 20, SMALL_BASE = 100, DIGIT_BASE = 180;
constexpr int EMPTY_GLYPH = 67;  // '_' has no ink at all
// Gives ink widths from 1 to 11, varying with glyph and font, and 0 for glyph 67. For example,
// normal-font g=0 gives 1, g=1 gives 6, g=2 gives 11 and g=28 gives 9.
int InkWidth(int g, int font) { return g == EMPTY_GLYPH ? 0 : 1 + (g * 5 + font * 3) % 11; }

// Only pixel (0,0) gets the colour on row 0, so the top row holds exactly one marker. Row 1 is
// filled from column 1 to ink-1, which puts the rightmost ink at ink-1. An ink of 0 returns the
// untouched solid picture.
TestPicture Glyph(int colour, int ink) {
  TestPicture p = SolidPicture(12, 10, -1);
  if (ink == 0) return p;
  p.px[0] = colour;
  for (int x = 1; x < ink; ++x) p.px[12 + x] = colour;  // row 1
  return p;
}

class Text : public ::testing::Test {
 protected:
  // Both fonts get GLYPH_COUNT frames with markers NORMAL_BASE+g or SMALL_BASE+g. The digit bank
  // holds 20 frames, where 0-9 are read as normal digits and 10-19 as small ones. The widths are
  // measured from these banks into GlyphWidths.
  void SetUp() override {
    for (int font = 0; font < 2; ++font) {
      std::vector<TestPicture> glyphs;
      for (int g = 0; g < GLYPH_COUNT; ++g) glyphs.push_back(Glyph((font ? SMALL_BASE : NORMAL_BASE) + g, InkWidth(g, font)));
      AttachBank(font ? BankFontS : BankFontN, EncodeBank(glyphs));
    }
    std::vector<TestPicture> digits;
    for (int d = 0; d < 20; ++d) digits.push_back(Glyph(DIGIT_BASE + d, 5));
    AttachBank(BankNumN, EncodeBank(digits));
    ASSERT_EQ(MeasureGlyphWidths(BankFontN, GlyphWidths[FONT_NORMAL]), 0);
    ASSERT_EQ(MeasureGlyphWidths(BankFontS, GlyphWidths[FONT_SMALL]), 0);
    pixels.assign(640 * 40, 0);
    target = Surface{pixels.data(), 0, 0, 640, 40, 640};
  }
  // Unloads the banks so no other test sees these frames.
  void TearDown() override {
    BankFontN.Unload();
    BankFontS.Unload();
    BankNumN.Unload();
  }
  // (x, colour) of every frame drawn with its top at row y: the top row of a
  // frame holds nothing but its marker.
  std::vector<std::pair<int, int>> Drawn(int y) const {
    // Scanning left to right returns the frames in x order. Colour 0 is the cleared background, so
    // any nonzero pixel on row y is a marker.
    std::vector<std::pair<int, int>> found;
    for (int x = 0; x < 640; ++x)
      if (pixels[y * 640 + x] != 0) found.emplace_back(x, pixels[y * 640 + x]);
    return found;
  }
  int W(int g, int font = FONT_NORMAL) const { return GlyphWidths[font][g]; }

  std::vector<uint8_t> pixels;
  Surface target;
};

// A-Z map to 0-25, a-z to 26-51, and the sixteen symbols to 52-67 in their listed order, so '-' is
// 64 and '_' is 67. Every other byte maps to -1.
TEST(GlyphIndex, LettersSymbolsAndEverythingElse) {
  const char* symbols = "!%&'()=[]?/+-.:_";
  for (int c = 0; c < 256; ++c) {
    SCOPED_TRACE(c);
    int want = -1;
    if (c >= 'A' && c <= 'Z') want = c - 'A';
    if (c >= 'a' && c <= 'z') want = 26 + c - 'a';
    for (int i = 0; symbols[i]; ++i)
      if (c == static_cast<uint8_t>(symbols[i])) want = 52 + i;
    EXPECT_EQ(GlyphIndex(static_cast<uint8_t>(c)), want);
  }
  EXPECT_EQ(GlyphIndex('!'), 52);
  EXPECT_EQ(GlyphIndex('\''), 55);
  EXPECT_EQ(GlyphIndex('_'), 67);
}

TEST_F(Text, WidthsAreMeasuredFromTheRightmostInk) {
  for (int font = 0; font < 2; ++font)
    for (int g = 0; g < GLYPH_COUNT; ++g) EXPECT_EQ(W(g, font), InkWidth(g, font)) << font << " " << g;
  EXPECT_EQ(W(EMPTY_GLYPH), 0);
}

// Frames here are 10x4. Ink in column 6 gives width 7, and the empty frame 0 gives 0. Entry 2 was
// prefilled with 0xEE yet must read 0, so entries past the last frame are written too.
TEST_F(Text, GlyphWithInkInColumnSixIsSevenWide) {
  CV12 bank;
  TestPicture wide = SolidPicture(10, 4, -1);
  wide.px[10 * 3 + 6] = 9;  // bottom row, column 6
  wide.px[0] = 9;
  AttachBank(bank, EncodeBank(std::vector<TestPicture>{SolidPicture(10, 4, -1), wide}));
  uint8_t widths[GLYPH_COUNT];
  std::fill(widths, widths + GLYPH_COUNT, 0xEE);
  ASSERT_EQ(MeasureGlyphWidths(bank, widths), 0);
  EXPECT_EQ(widths[0], 0);
  EXPECT_EQ(widths[1], 7);
  EXPECT_EQ(widths[2], 0);  // no such frame
}

// Rules the cases show: a space advances by the width of glyph 28 ('c'); '!' gets one pixel before
// and after it; unmapped bytes draw and advance nothing. Digits use frame d, 10 wide, in the
// normal font, and frame 10+d, 8 wide, in the small font. Any font value other than small draws as
// normal.
TEST_F(Text, DrawTextPlacesEveryGlyph) {
  struct Case {
    const char* name;
    const char* text;
    int font;
    // frames expected, as (glyph g or digit 100 + d, pen offset from x)
    std::vector<std::pair<int, int>> frames;
    int advance;
  };
  const int a = W(0), b = W(1), c = W(28), bang = W(52), sa = W(0, 1), sb = W(27, 1), sc = W(28, 1);
  const std::vector<Case> cases = {
      {"empty", "", FONT_NORMAL, {}, 0},
      {"AB", "AB", FONT_NORMAL, {{0, 0}, {1, a}}, a + b},
      {"A B", "A B", FONT_NORMAL, {{0, 0}, {1, a + c}}, a + c + b},
      {"A!", "A!", FONT_NORMAL, {{0, 0}, {52, a + 1}}, a + 2 + bang},
      {"skipped bytes", "A\x82\xa0#\tB", FONT_NORMAL, {{0, 0}, {1, a}}, a + b},
      {"digits", "A10", FONT_NORMAL, {{0, 0}, {101, a}, {100, a + 10}}, a + 20},
      {"small", "Ab 2", FONT_SMALL, {{0, 0}, {27, sa}, {102, sa + sb + sc}}, sa + sb + sc + 8},
      {"other font values are normal", "A1", 5, {{0, 0}, {101, a}}, a + 10},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::fill(pixels.begin(), pixels.end(), 0);
    const int x = 30;
    // DrawText returns the pen position after the text, and MeasureText gives the same advance
    // without drawing.
    EXPECT_EQ(DrawText(&target, x, 5, k.text, k.font), x + k.advance);
    EXPECT_EQ(MeasureText(k.text, k.font), k.advance);
    std::vector<std::pair<int, int>> want;
    const int base = k.font == FONT_SMALL ? SMALL_BASE : NORMAL_BASE;
    for (auto [frame, offset] : k.frames) {
      const int colour = frame >= 100 ? DIGIT_BASE + (k.font == FONT_SMALL ? 10 : 0) + frame - 100 : base + frame;
      want.emplace_back(x + offset, colour);
    }
    EXPECT_EQ(Drawn(5), want);
  }
}

// Right alignment ends at x and returns x, so 1234 fills 60 to 99. Centring starts at x minus half
// the width, so 123 (30 wide) starts at 85 and returns 115. Frame -1 is glyph 64, the '-' of the
// font.
TEST_F(Text, DrawNumberAlignments) {
  struct Case {
    const char* name;
    int32_t value;
    int font, align, x;
    std::vector<std::pair<int, int>> frames;  // (x, digit frame or -1 for the minus sign)
    int result;
  };
  const std::vector<Case> cases = {
      {"1234 right", 1234, FONT_NORMAL, ALIGN_RIGHT, 100, {{60, 1}, {70, 2}, {80, 3}, {90, 4}}, 100},
      {"-5 small centred", -5, FONT_SMALL, ALIGN_CENTRE, 50, {{43, -1}, {50, 15}}, 58},
      {"0 normal", 0, FONT_NORMAL, ALIGN_LEFT, 10, {{10, 0}}, 20},
      {"0 small", 0, FONT_SMALL, ALIGN_LEFT, 10, {{10, 10}}, 18},
      {"centred odd count", 123, FONT_NORMAL, ALIGN_CENTRE, 100, {{85, 1}, {95, 2}, {105, 3}}, 115},
      {"unknown alignment is left", 7, FONT_NORMAL, 9, 10, {{10, 7}}, 20},
      {"-12 right", -12, FONT_NORMAL, ALIGN_RIGHT, 60, {{31, -1}, {40, 1}, {50, 2}}, 60},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::fill(pixels.begin(), pixels.end(), 0);
    EXPECT_EQ(DrawNumber(&target, k.x, 5, k.value, k.font, k.align), k.result);
    std::vector<std::pair<int, int>> want;
    for (auto [x, frame] : k.frames)
      want.emplace_back(x, frame < 0 ? (k.font == FONT_SMALL ? SMALL_BASE : NORMAL_BASE) + 64 : DIGIT_BASE + frame);
    EXPECT_EQ(Drawn(5), want);
  }
}

// All ten digits and the sign of INT32_MIN are drawn, 11 frames in all.
TEST_F(Text, DrawNumberOfTheSmallestValue) {
  EXPECT_EQ(DrawNumber(&target, 0, 5, INT32_MIN, FONT_NORMAL, ALIGN_LEFT), 110);
  EXPECT_EQ(Drawn(5).size(), 11u);
}

// Glyph A is 1 wide and B is 6, so C starts at 637 and its row 1 reaches column 639 before the
// cut. The number starts above and left of the target, and six small digits of 8 each give -5 + 48
// = 43.
TEST_F(Text, TextOffTheTargetIsCut) {
  EXPECT_EQ(DrawText(&target, 630, 35, "ABCDEFG", FONT_NORMAL), 630 + MeasureText("ABCDEFG", FONT_NORMAL));
  EXPECT_EQ(DrawNumber(&target, -5, -5, 987654, FONT_SMALL, ALIGN_LEFT), 43);
  EXPECT_EQ(pixels[35 * 640 + 630], NORMAL_BASE);
  EXPECT_EQ(pixels[36 * 640 + 639], NORMAL_BASE + 2);  // C, eleven wide, cut at the edge
}

// Text 100 wide gives a 128 x 40 box in both views. Full screen: left (640-128)/2 = 256, top
// (480-40)/2 = 220. Offset view: left 32 + (576-128)/2 = 256, top 16 + (320-40)/2 = 156. ViewArea
// is restored afterwards.
TEST_F(Text, CentreMessageBoxInBothViews) {
  const Surface saved = ViewArea;
  // Ten digits of the normal font: 100 pixels.
  const char* text = "0123456789";
  ASSERT_EQ(MeasureText(text, FONT_NORMAL), 100);
  struct Case {
    Surface view;
    BoxRect want;
  };
  for (const Case& c : {Case{Surface{nullptr, 0, 0, 640, 480, 640}, BoxRect{256, 220, 128, 40}},
                        Case{Surface{nullptr, 32, 16, 576, 320, 640}, BoxRect{256, 156, 128, 40}}}) {
    ViewArea = c.view;
    BoxRect got{};
    EXPECT_EQ(CentreMessageBox(text, &got), 100);
    EXPECT_EQ(got.left, c.want.left);
    EXPECT_EQ(got.top, c.want.top);
    EXPECT_EQ(got.width, c.want.width);
    EXPECT_EQ(got.height, c.want.height);
  }
  ViewArea = saved;
}

}  // namespace
