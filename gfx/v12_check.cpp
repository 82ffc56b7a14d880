// The one look a .v12 image gets before it becomes a bank: every offset, row
// and run must lie inside its bytes and every row must add up to its width.
#include "gfx/archive.h"
#include "gfx/v12.h"
#include "gfx/bytes.h"

namespace {

// A row body: a gap, then runs of (count, pixels, gap), using exactly length
// bytes and covering exactly width columns.
bool RowBodySound(const uint8_t* body, uint32_t length, uint32_t width) {
  if (length == 0) return true;
  if (length < 2) return false;
  uint32_t column = Read16(body);
  uint32_t pos = 2;
  while (pos < length && column <= width) {
    if (length - pos < 2) return false;
    uint32_t count = Read16(body + pos);
    pos += 2;
    if (length - pos < count) return false;
    pos += count;
    if (length - pos < 2) return false;
    column += count + Read16(body + pos);
    pos += 2;
  }
  return pos == length && column == width;
}

bool FrameSound(const uint8_t* image, uint32_t bytes, uint32_t offset, uint32_t palettesStart) {
  if (offset > bytes || bytes - offset < V12_FRAME_HEADER_SIZE) return false;
  const uint8_t* record = image + offset;
  uint32_t width = Read16(record + 4);
  uint32_t height = Read16(record + 6);
  uint32_t palette = Read16(record + 8);
  uint32_t top = record[11];
  uint32_t bottom = record[12];
  uint64_t paletteEnd = palettesStart + static_cast<uint64_t>(V12_PALETTE_SIZE) * (palette + 1);
  if (paletteEnd > bytes) return false;
  if (top + bottom > height) return false;
  uint32_t pos = offset + V12_FRAME_HEADER_SIZE;
  for (uint32_t row = top + bottom; row < height; ++row) {
    if (bytes - pos < 2) return false;
    uint32_t length = Read16(image + pos);
    pos += 2;
    if (bytes - pos < length) return false;
    if (!RowBodySound(image + pos, length, width)) return false;
    pos += length;
  }
  return true;
}
}  // namespace

bool V12IsSound(const uint8_t* image, uint32_t bytes) {
  if (!image || bytes < V12_HEADER_SIZE) return false;
  uint32_t frames = Read16(image + 6);
  uint64_t palettesStart = V12_HEADER_SIZE + 4ull * frames;
  if (palettesStart > bytes) return false;
  for (uint32_t f = 0; f < frames; ++f) {
    uint32_t offset = Read32(image + V12_HEADER_SIZE + 4 * f);
    if (!FrameSound(image, bytes, offset, static_cast<uint32_t>(palettesStart))) return false;
  }
  return true;
}
