// The BMP writer of the canvas: a slot as an 8-bit BMP.
#include "gfx/screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "services/gamefile.h"
#include "gfx/framebuffer.h"

namespace {

enum : uint32_t { BMP_FILE_HEADER = 14, BMP_INFO_HEADER = 40, BMP_COLOURS = 256 };

void Put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, v);
  Put16(p + 2, v >> 16);
}

}  // namespace

// The whole file is built in memory and written at once. A file that cannot
// be written whole is removed rather than left as a broken picture.
int DibCanvas::SaveSlotAsBmp(int index, const char* path, const uint8_t* rgb) const {
  if (index < 0 || index >= slotCount || !slots || !path || !rgb) return -1;
  const DibSlot& slot = slots[index];
  if (!slot.hasBitmap || !slot.bits || slot.width <= 0 || slot.height <= 0 || slot.pitch < slot.width) return -1;
  const uint32_t pitch = static_cast<uint32_t>(slot.pitch);
  const uint32_t height = static_cast<uint32_t>(slot.height);
  const uint32_t image = pitch * height;
  const uint32_t total = BMP_HEADER_BYTES + image;

  uint8_t* file = static_cast<uint8_t*>(std::calloc(total, 1));
  if (!file) return -1;
  uint8_t* h = file;
  h[0] = 'B';
  h[1] = 'M';
  Put32(h + 2, total);
  Put32(h + 10, BMP_HEADER_BYTES);
  uint8_t* info = h + BMP_FILE_HEADER;
  Put32(info + 0, BMP_INFO_HEADER);
  Put32(info + 4, static_cast<uint32_t>(slot.width));
  Put32(info + 8, height);  // positive: rows bottom-up
  Put16(info + 12, 1);
  Put16(info + 14, 8);
  Put32(info + 20, image);
  Put32(info + 32, BMP_COLOURS);
  uint8_t* colours = info + BMP_INFO_HEADER;
  for (uint32_t i = 0; i < BMP_COLOURS; ++i) {
    colours[4 * i + 0] = rgb[3 * i + 2];
    colours[4 * i + 1] = rgb[3 * i + 1];
    colours[4 * i + 2] = rgb[3 * i + 0];
  }
  uint8_t* out = file + BMP_HEADER_BYTES;
  for (uint32_t row = 0; row < height; ++row)
    std::memcpy(out + row * pitch, slot.bits + (height - 1 - row) * pitch, pitch);

  int result = -1;
  {
    GameFile f;
    if (f.Open(path, FILE_WRITE) == 0) {
      result = f.Write(file, total) == 1 ? 0 : -1;
      f.Close();
      if (result != 0) std::remove(path);
    }
  }
  std::free(file);
  return result;
}
