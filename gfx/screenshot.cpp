// Ctrl+V (version box) and Ctrl+S (the frame as an 8-bit BMP), and the BMP
// writer of the canvas.
#include "gfx/screenshot.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/edition.h"
#include "app/gamefile.h"
#include "app/messagebox.h"
#include "engine/input.h"
#include "engine/tasks.h"
#include "gfx/framebuffer.h"
#include "platform/messages.h"

namespace {

constexpr char VERSION_FORMAT[] =
    "Game Version : %s\n\n初期バージョン公開日：2001年3月\n最新版：2010年12月\n"
    "制作：Halvoren";
constexpr char SCREENSHOT_FILE[] = "scr_shot.bmp";
constexpr int VK_V = 'V';
constexpr int VK_S = 'S';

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

int FormatVersionText(char* out, size_t size, const char* version) {
  return std::snprintf(out, size, VERSION_FORMAT, version ? version : "");
}

int SystemKeys(int32_t) {
  if (!(Input.keys & KEY_CTRL)) return TASK_NEXT;
  if (KeyDown(VK_V) < 0) {
    char text[256];
    FormatVersionText(text, sizeof text, CurrentEdition().version);
    ShowMessage(MB_OK, text, "KORVEL");
    // The keys that opened the box must not act on the screen behind it.
    ResetInput();
    return TASK_NEXT;
  }
  if (KeyDown(VK_S) < 0) GameCanvas.SaveSlotAsBmp(0, SCREENSHOT_FILE, PaletteRGB);
  return TASK_NEXT;
}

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
