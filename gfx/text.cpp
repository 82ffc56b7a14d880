// Proportional ASCII text from the font banks, numbers from the digit bank,
// glyph widths measured from the font pictures, and centred message boxes.
#include "gfx/text.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "gfx/framebuffer.h"
#include "gfx/v12.h"

// Maps bytes to glyph frames and measures each font's glyphs once into GlyphWidths. MeasureText
// and DrawText then advance the pen step for step alike, so a measured string ends where it is
// drawn. Digits use the digit bank with a fixed advance, and CentreMessageBox sizes its box from
// MeasureText.
uint8_t GlyphWidths[2][GLYPH_COUNT];

namespace {

// A symbol's frame is 52 plus its place here, so '(' at place 4 is frame 56 and '_' at place 15 is
// frame 67, the table's last.
constexpr char SYMBOLS[] = "!%&'()=[]?/+-.:_";
enum : int {
  GLYPH_FIRST_SYMBOL = 52,
  // A space is as wide as the font's 'c'.
  GLYPH_SPACE_WIDTH = 28,
};
// Digits step a fixed 10 pixels in the normal font and 8 in the small one.
constexpr int DIGIT_ADVANCE[2] = {10, 8};

// Fonts other than the small one are the normal font.
int FontSlot(int font) { return font == FONT_SMALL ? 1 : 0; }
const CV12& FontBank(int slot) { return slot == 1 ? BankFontS : BankFontN; }
// The digit bank holds ten frames per font, so a small-font 7 is frame 17.
int DigitFrame(int slot, int digit) { return slot * 10 + digit; }

}  // namespace

int GlyphIndex(uint8_t byte) {
  if (byte >= 'A' && byte <= 'Z') return byte - 'A';
  if (byte >= 'a' && byte <= 'z') return byte - 'a' + 26;
  // Needed because strchr finds the terminator for byte 0, which would give frame 68, past the
  // table.
  if (byte == 0) return -1;
  const char* symbol = std::strchr(SYMBOLS, byte);
  return symbol ? GLYPH_FIRST_SYMBOL + static_cast<int>(symbol - SYMBOLS) : -1;
}

int MeasureGlyphWidths(const CV12& bank, uint8_t* widths) {
  // Frames beyond the table have no byte to map to them; frames the bank
  // lacks measure as empty.
  std::memset(widths, 0, GLYPH_COUNT);
  const V12FrameInfo cell = bank.FrameInfo(0);
  PixelBuffer scratch;
  if (scratch.Create(cell.width, cell.height) != 0) return -1;
  Surface surface;
  scratch.GetSurface(&surface);
  const int frames = std::min<int>(bank.NumFrames(), GLYPH_COUNT);
  for (int i = 0; i < frames; ++i) {
    scratch.Fill(0);
    bank.DrawFast(&surface, 0, 0, i);
    // Scans columns from the right; the width is the last inked column plus one, so a blank frame
    // measures 0.
    int column = surface.width - 1;
    for (; column >= 0; --column) {
      bool ink = false;
      for (int row = 0; row < surface.height && !ink; ++row) ink = surface.pixels[row * surface.width + column] != 0;
      if (ink) break;
    }
    widths[i] = static_cast<uint8_t>(column + 1);
  }
  return 0;
}

int MeasureText(const char* text, int font) {
  const int slot = FontSlot(font);
  const uint8_t* widths = GlyphWidths[slot];
  int width = 0;
  for (const char* p = text ? text : ""; *p; ++p) {
    const uint8_t byte = static_cast<uint8_t>(*p);
    const int g = GlyphIndex(byte);
    // A symbol adds 2 for the pixel of air DrawText puts on each side; bytes with no glyph that
    // are neither a space nor a digit add nothing.
    if (g >= GLYPH_FIRST_SYMBOL)
      width += widths[g] + 2;
    else if (g >= 0)
      width += widths[g];
    else if (byte == ' ')
      width += widths[GLYPH_SPACE_WIDTH];
    else if (byte >= '0' && byte <= '9')
      width += DIGIT_ADVANCE[slot];
  }
  return width;
}

int DrawText(const Surface* target, int x, int y, const char* text, int font) {
  const int slot = FontSlot(font);
  const CV12& bank = FontBank(slot);
  const uint8_t* widths = GlyphWidths[slot];
  int pen = x;
  for (const char* p = text ? text : ""; *p; ++p) {
    const uint8_t byte = static_cast<uint8_t>(*p);
    const int g = GlyphIndex(byte);
    if (g >= GLYPH_FIRST_SYMBOL) {
      // Symbols are narrow; they get a pixel of air on either side.
      pen += 1;
      bank.Draw(target, target, pen, y, g);
      pen += 1 + widths[g];
    } else if (g >= 0) {
      bank.Draw(target, target, pen, y, g);
      pen += widths[g];
    } else if (byte == ' ') {
      pen += widths[GLYPH_SPACE_WIDTH];
    } else if (byte >= '0' && byte <= '9') {
      BankNumN.Draw(target, target, pen, y, DigitFrame(slot, byte - '0'));
      pen += DIGIT_ADVANCE[slot];
    }
  }
  return pen;
}

int DrawNumber(const Surface* target, int x, int y, int32_t value, int font, int alignment) {
  const int slot = FontSlot(font);
  char digits[16];
  // snprintf returns the character count, sign included, so -42 gives n 3 and the minus takes a
  // digit's advance.
  const int n = std::snprintf(digits, sizeof digits, "%d", static_cast<int>(value));
  const int advance = DIGIT_ADVANCE[slot];
  int pen = x;
  // Centred 123 in the normal font at x 100 starts at 100 - 30 / 2 = 85.
  if (alignment == ALIGN_CENTRE)
    pen = x - n * advance / 2;
  else if (alignment == ALIGN_RIGHT)
    pen = x - n * advance;
  for (int i = 0; i < n; ++i) {
    // The digit bank has no minus, so it comes from the font bank.
    if (digits[i] == '-')
      DrawText(target, pen, y, "-", font);
    else
      BankNumN.Draw(target, target, pen, y, DigitFrame(slot, digits[i] - '0'));
    pen += advance;
  }
  return pen;
}

int CentreMessageBox(const char* text, BoxRect* out) {
  const int w = MeasureText(text, FONT_NORMAL);
  // The box is the text plus 14 pixels each side and 40 high, centred in ViewArea; text 100 wide
  // in a 640 x 480 view gives left 256, top 220, width 128.
  out->left = (ViewArea.width - (w + 28)) / 2 + ViewArea.left;
  out->top = (ViewArea.height - 40) / 2 + ViewArea.top;
  out->width = w + 28;
  out->height = 40;
  return w;
}
