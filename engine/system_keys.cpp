// Ctrl+V (version box) and Ctrl+S (the frame as an 8-bit BMP).
#include "engine/system_keys.h"

#include <cstdio>

#include "engine/input_snapshot.h"
#include "services/edition.h"
#include "services/language.h"
#include "services/messagebox.h"
#include "engine/tasks.h"
#include "gfx/framebuffer.h"

namespace {
constexpr const char* VERSION_FORMAT = PlayerTextMark(
    "Game Version : %s\n\n初期バージョン公開日：2001年3月\n最新版：2010年12月\n"
    "制作：Halvoren");
constexpr char SCREENSHOT_FILE[] = "scr_shot.bmp";
}  // namespace

int FormatVersionText(char* out, size_t size, const char* version) {
  return std::snprintf(out, size, PlayerFormat(VERSION_FORMAT), version ? version : "");
}

int SystemKeys(int32_t) {
  // The snapshot holds V and S only together with Ctrl.
  if (Input.keys & KEY_VERSION) {
    char text[256];
    FormatVersionText(text, sizeof text, CurrentEdition().version);
    ShowMessage(plat::BOX_OK, text, "KORVEL");
    // The keys that opened the box must not act on the screen behind it.
    ResetInput();
    return TASK_NEXT;
  }
  if (Input.keys & KEY_SCREENSHOT) GameCanvas.SaveSlotAsBmp(0, SCREENSHOT_FILE, PaletteRGB);
  return TASK_NEXT;
}
