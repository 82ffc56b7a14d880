// FreeType rasterising of DejaVu into palette colours. Glyph cells are all of
// one size; ink starts at column 1 so that the width the game measures (the
// last painted column + 1) leaves one clear column before the next letter, and
// a drop shadow to the lower right keeps text readable on any picture.
#include "tools/artgen/fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

#include "tools/artgen/palette.h"

namespace art {
namespace {

// Handle shared by OpenFonts, RenderText and CloseFonts; RenderText needs OpenFonts to have
// succeeded first.
FT_Library Library = nullptr;
// Faces and FaceFiles are indexed by the Face enum, so the file order must follow SANS, SANS_BOLD,
// SERIF_BOLD, SANS_CONDENSED_BOLD.
FT_Face Faces[FACE_COUNT] = {};
const char* const FaceFiles[FACE_COUNT] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSerif-Bold.ttf",
                                           "DejaVuSansCondensed-Bold.ttf"};

// The two text fonts: face, pixel size, cell height and baseline row.
struct FontSpec {
  Face face;
  int pixels;
  int cellH;
  // cellH is the cell height in rows, and baseline is the cell row the text's baseline lands on.
  int baseline;
};
constexpr FontSpec NormalFont{SANS_BOLD, 13, 17, 13};
constexpr FontSpec SmallFont{SANS_BOLD, 11, 15, 11};

// Their order sets the frame numbers after the 52 letters: '!' is frame 52 and '_' is frame 67.
const char* const Symbols = "!%&'()=[]?/+-.:_";

// The colour depends only on the row inside the cell; the second argument is unused.
uint8_t NormalInk(int row, int) {
  // Cream letters, whitest at the top.
  if (row <= 5) return C(GREY, 15);
  if (row <= 9) return C(SAND, 15);
  return C(SAND, 14);
}

uint8_t SmallInk(int row, int) { return row <= 6 ? C(GREY, 15) : C(GREY, 14); }

// Renders one glyph into a cell: ink from column 1, baseline at spec.baseline.
Canvas GlyphCell(const FontSpec& spec, const std::string& ch, int cellW, int xOffset) {
  Mask m = RenderText(spec.face, spec.pixels, ch, false);
  Canvas cell(cellW, spec.cellH);
  // Find the ink's first column so every glyph starts at the same place.
  int first = m.w;
  // Scans columns left to right and stops at the first one with coverage of at least 96. A glyph
  // with no such column uses offset 0.
  for (int x = 0; x < m.w && first == m.w; ++x)
    for (int y = 0; y < m.h; ++y)
      if (m.At(x, y) >= 96) {
        first = x;
        break;
      }
  if (first == m.w) first = 0;
  // Shifts the mask so its first ink column lands on xOffset and its baseline on spec.baseline.
  int ox = xOffset - first;
  int oy = spec.baseline - m.baseline;
  // Sizes of 13 pixels or more take the cream NormalInk; smaller sizes take SmallInk.
  uint8_t (*ink)(int, int) = spec.pixels >= 13 ? NormalInk : SmallInk;
  for (int y = 0; y < m.h; ++y)
    for (int x = 0; x < m.w; ++x) {
      uint8_t a = m.At(x, y);
      int cy = y + oy;
      // Coverage of 150 and up gets the full ink, 70-149 gets the ink five steps darker to soften
      // the edge, and anything below 70 is dropped.
      if (a >= 150) {
        cell.Put(x + ox, cy, ink(cy, spec.cellH));
      } else if (a >= 70) {
        cell.Put(x + ox, cy, Shift(ink(cy, spec.cellH), -5));
      }
    }
  // Drop shadow: lower right, never over ink.
  Canvas src = cell;
  // The shadow is read from a copy, so it stays one pixel wide: a clear pixel darkens when its
  // left, upper or upper-left neighbour holds ink.
  for (int y = 0; y < cell.h; ++y)
    for (int x = 0; x < cell.w; ++x)
      if (!src.At(x, y) && (src.At(x - 1, y - 1) || src.At(x - 1, y) || src.At(x, y - 1))) cell.Put(x, y, OUTLINE);
  return cell;
}

}  // namespace

// Stops at the first face that fails to open and returns -1. Faces opened before it stay open
// until CloseFonts releases them.
int OpenFonts(const std::string& dir) {
  if (FT_Init_FreeType(&Library)) {
    std::fprintf(stderr, "artgen: FreeType cannot start\n");
    return -1;
  }
  for (int i = 0; i < FACE_COUNT; ++i) {
    std::string path = dir + "/" + FaceFiles[i];
    if (FT_New_Face(Library, path.c_str(), 0, &Faces[i])) {
      std::fprintf(stderr, "artgen: %s: cannot open the font (install fonts-dejavu-core)\n", path.c_str());
      return -1;
    }
  }
  return 0;
}

// Releases only handles that are set and then nulls them, so it also works after a partial
// OpenFonts or a second call.
void CloseFonts() {
  for (FT_Face& f : Faces)
    if (f) {
      FT_Done_Face(f);
      f = nullptr;
    }
  if (Library) FT_Done_FreeType(Library);
  Library = nullptr;
}

Mask RenderText(Face face, int pixels, const std::string& text, bool mono) {
  FT_Face f = Faces[face];
  FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixels));
  // Metrics are 26.6 fixed point; adding 63 before shifting by 6 rounds ascent and descent up to
  // whole pixels.
  int ascent = static_cast<int>((f->size->metrics.ascender + 63) >> 6);
  int descent = static_cast<int>((-f->size->metrics.descender + 63) >> 6);
  FT_Int32 flags = FT_LOAD_RENDER | (mono ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL);
  // First pass: the width.
  int penMax = 0, pen = 0;
  FT_UInt prev = 0;
  for (unsigned char ch : text) {
    FT_UInt gi = FT_Get_Char_Index(f, ch);
    if (prev && gi && FT_HAS_KERNING(f)) {
      FT_Vector k;
      FT_Get_Kerning(f, prev, gi, FT_KERNING_DEFAULT, &k);
      pen += static_cast<int>(k.x >> 6);
    }
    // A glyph that fails to load is skipped without moving the pen or becoming prev for kerning.
    if (FT_Load_Glyph(f, gi, flags)) continue;
    penMax = std::max(penMax, pen + f->glyph->bitmap_left + static_cast<int>(f->glyph->bitmap.width));
    pen += static_cast<int>(f->glyph->advance.x >> 6);
    prev = gi;
  }
  Mask m;
  // Leaves one spare column on each side (drawing starts at pen = 1) and one spare row above and
  // below; empty text still gives width 3.
  m.w = std::max(std::max(pen, penMax), 1) + 2;
  m.h = ascent + descent + 2;
  m.baseline = ascent + 1;
  m.a.assign(static_cast<size_t>(m.w) * m.h, 0);
  pen = 1;
  prev = 0;
  for (unsigned char ch : text) {
    FT_UInt gi = FT_Get_Char_Index(f, ch);
    if (prev && gi && FT_HAS_KERNING(f)) {
      FT_Vector k;
      FT_Get_Kerning(f, prev, gi, FT_KERNING_DEFAULT, &k);
      pen += static_cast<int>(k.x >> 6);
    }
    if (FT_Load_Glyph(f, gi, flags)) continue;
    const FT_Bitmap& b = f->glyph->bitmap;
    int gx = pen + f->glyph->bitmap_left, gy = m.baseline - f->glyph->bitmap_top;
    for (unsigned y = 0; y < b.rows; ++y)
      for (unsigned x = 0; x < b.width; ++x) {
        uint8_t v;
        // In mono bitmaps each byte holds eight pixels, the leftmost in the top bit. They expand
        // to 0 or 255 so thresholds work as they do for grey coverage.
        if (b.pixel_mode == FT_PIXEL_MODE_MONO)
          v = (b.buffer[y * b.pitch + (x >> 3)] & (0x80 >> (x & 7))) ? 255 : 0;
        else
          v = b.buffer[y * b.pitch + x];
        int px = gx + static_cast<int>(x), py = gy + static_cast<int>(y);
        if (px >= 0 && py >= 0 && px < m.w && py < m.h) {
          uint8_t& d = m.a[static_cast<size_t>(py) * m.w + px];
          // Overlapping glyphs keep the larger coverage instead of adding, so values stay within
          // 0-255.
          d = std::max(d, v);
        }
      }
    pen += static_cast<int>(f->glyph->advance.x >> 6);
    prev = gi;
  }
  return m;
}

void PaintMask(Canvas& c, const Mask& m, int x, int y, int threshold, uint8_t (*ink)(int row, int rows), uint8_t rim,
               bool shadowOnly) {
  // The layer is one pixel larger on every side so the rim can reach past the mask; blitting at
  // (x-1, y-1) puts mask pixel (0,0) at (x, y).
  Canvas layer(m.w + 2, m.h + 2);
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i)
      if (m.At(i, j) >= threshold) layer.Put(i + 1, j + 1, ink(j, m.h));
  // Rim colour 0 would be transparent, so 0 means no rim.
  if (rim) {
    Canvas src = layer;
    for (int j = 0; j < layer.h; ++j)
      for (int i = 0; i < layer.w; ++i) {
        if (src.At(i, j)) continue;
        // shadowOnly rims a clear pixel only when ink is to its left, above or upper left, which
        // gives a one-pixel shadow to the lower right; otherwise any of the eight neighbours
        // counts. Reading from src keeps the rim one pixel thick.
        bool near = shadowOnly ? (src.At(i - 1, j - 1) || src.At(i - 1, j) || src.At(i, j - 1))
                               : (src.At(i - 1, j) || src.At(i + 1, j) || src.At(i, j - 1) || src.At(i, j + 1) ||
                                  src.At(i - 1, j - 1) || src.At(i + 1, j - 1) || src.At(i - 1, j + 1) ||
                                  src.At(i + 1, j + 1));
        if (near) layer.Put(i, j, rim);
      }
  }
  Blit(c, layer, x - 1, y - 1);
}

std::vector<Canvas> PaintFont(bool small) {
  const FontSpec& spec = small ? SmallFont : NormalFont;
  std::vector<std::string> chars;
  // 26 capitals, 26 small letters and the 16 symbols make 68 frames.
  for (char ch = 'A'; ch <= 'Z'; ++ch) chars.emplace_back(1, ch);
  for (char ch = 'a'; ch <= 'z'; ++ch) chars.emplace_back(1, ch);
  for (const char* s = Symbols; *s; ++s) chars.emplace_back(1, *s);
  // One cell size for all: the widest glyph with its shadow, and one clear
  // column to spare.
  std::vector<Canvas> frames;
  int right = 0;
  for (const std::string& ch : chars) {
    // Each glyph is first drawn in a 32-wide cell with ink from column 1, and right tracks the
    // rightmost painted pixel over all glyphs.
    frames.push_back(GlyphCell(spec, ch, 32, 1));
    const Canvas& g = frames.back();
    for (int y = 0; y < g.h; ++y)
      for (int x = 0; x < g.w; ++x)
        if (g.At(x, y)) right = std::max(right, x);
  }
  // Every frame is cut to right+2 columns, leaving one clear column past the widest glyph; for
  // example, right = 14 gives cells 16 wide.
  for (Canvas& g : frames) g = Crop(g, 0, 0, right + 2, g.h);
  return frames;
}

std::vector<Canvas> PaintDigits() {
  std::vector<Canvas> frames;
  for (int pass = 0; pass < 2; ++pass) {
    const FontSpec& spec = pass == 0 ? NormalFont : SmallFont;
    // Normal digits are 10 wide and small ones 8; the first pass makes frames 0-9 and the second
    // makes 10-19.
    int advance = pass == 0 ? 10 : 8;
    for (char d = '0'; d <= '9'; ++d) {
      // The probe is drawn 4 columns wider than the advance at offset 0, so the digit and its
      // shadow are measured without clipping.
      Canvas probe = GlyphCell(spec, std::string(1, d), advance + 4, 0);
      int last = -1;
      for (int x = 0; x < probe.w; ++x)
        for (int y = 0; y < probe.h; ++y)
          if (probe.At(x, y)) last = std::max(last, x);
      // Centre the digit (with its shadow) in the fixed advance.
      int inkW = last + 1;
      // For example, advance 10 and last ink column 7 give inkW 8 and offset 1. A digit wider than
      // the advance gets offset 0, and the narrower cell drops its right columns.
      int offset = std::max(0, (advance - inkW) / 2);
      frames.push_back(GlyphCell(spec, std::string(1, d), advance, offset));
    }
  }
  return frames;
}

}  // namespace art
