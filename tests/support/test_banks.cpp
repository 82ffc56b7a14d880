// Test fonts, test banks and the test frame buffer.
#include "tests/support/test_banks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "gfx/v12.h"

namespace testbanks {
namespace {
// A function-local static keeps the storage alive between calls, so FrameBuffer can keep pointing
// into it. It holds one byte per pixel.
std::vector<uint8_t>& Pixels() {
  static std::vector<uint8_t> pixels(SCREEN_WIDTH * SCREEN_HEIGHT);
  return pixels;
}
}  // namespace

void UseTestFrameBuffer(uint8_t fill) {
  std::vector<uint8_t>& pixels = Pixels();
  std::memset(pixels.data(), fill, pixels.size());
  // The pitch equals the width, and ViewArea is set to cover the whole screen as well.
  FrameBuffer = Surface{pixels.data(), 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH};
  ViewArea = FrameBuffer;
}

toolkit::V12Frame Solid(int w, int h, uint8_t colour) {
  toolkit::V12Frame f;
  f.width = w;
  f.height = h;
  // The count is formed in size_t so that w * h is not computed in int.
  f.pixels.assign(static_cast<size_t>(w) * h, colour);
  return f;
}

toolkit::V12Frame Dot(int w, int h, int x, int y, uint8_t colour) {
  toolkit::V12Frame f = Solid(w, h, 0);
  // There is no bounds check, so the caller keeps 0 <= x < w and 0 <= y < h.
  f.pixels[static_cast<size_t>(y) * w + x] = colour;
  return f;
}

void AttachFrames(CV12& bank, const std::vector<toolkit::V12Frame>& frames) {
  toolkit::Palette palette{};
  toolkit::Bytes image;
  std::string error;
  ASSERT_TRUE(toolkit::BuildV12(frames, {palette}, 0, &image, &error)) << error;
  // The bank is handed a malloc copy, because image is freed on return. If the build fails,
  // ASSERT_TRUE returns early and the bank is left without frames.
  auto* copy = static_cast<uint8_t*>(std::malloc(image.size()));
  std::memcpy(copy, image.data(), image.size());
  bank.Attach(copy, static_cast<int32_t>(image.size()));
}

void LoadTestFonts() {
  std::vector<toolkit::V12Frame> digits;
  // Frame d gets colour 100 + d, so frame 12 is 112, which is SMALL_DIGIT + 2.
  for (int d = 0; d < 20; ++d) digits.push_back(Solid(1, 1, static_cast<uint8_t>(NORMAL_DIGIT + d)));
  AttachFrames(BankNumN, digits);
  std::vector<toolkit::V12Frame> normal;
  std::vector<toolkit::V12Frame> small;
  for (int g = 0; g < GLYPH_COUNT; ++g) {
    normal.push_back(Solid(1, 1, static_cast<uint8_t>(NORMAL_GLYPH + g)));
    small.push_back(Solid(1, 1, SMALL_GLYPH));
  }
  AttachFrames(BankFontN, normal);
  AttachFrames(BankFontS, small);
  // Sets every byte of GlyphWidths to GLYPH_WIDTH.
  std::memset(GlyphWidths, GLYPH_WIDTH, sizeof GlyphWidths);
}

void UseTestColourTables() { BuildColourTables(); }

// Row-major indexing with the width as the pitch, and no bounds check.
uint8_t Pixel(int x, int y) { return FrameBuffer.pixels[y * FrameBuffer.width + x]; }

int CountColour(int x, int y, int w, int h, uint8_t colour) {
  int n = 0;
  // Covers columns x..x+w-1 and rows y..y+h-1. For example, (2, 3, 2, 1) checks (2,3) and (3,3); a
  // width or height of zero or less gives 0.
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) n += Pixel(col, row) == colour;
  return n;
}

}  // namespace testbanks
