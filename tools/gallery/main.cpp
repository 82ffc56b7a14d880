// gallery: composes the game's main screens from the built banks with the
// game's own blitters and text, and writes them as PNGs beside a contact sheet
// of every frame of every bank, so the art can be judged as a player sees it.
//
//   gallery <stage Data folder> <output folder>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "gfx/archive.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "gfx/v12.h"
#include "tools/gallery/gallery.h"
#include "tools/toolkit/toolkit.h"

namespace gallery {

// Builds "<stage>/<name>.v12" and reads the whole file through the toolkit. It turns away any file
// V12IsSound rejects, then gives the bank its own malloc'd copy of the bytes with their size.
// Every failure except the allocation prints the path and the reason.
bool LoadStageBank(const std::string& stage, const char* name, CV12* bank) {
  std::string path = stage + "/" + name + ".v12", error;
  toolkit::Bytes bytes;
  if (!toolkit::ReadFile(path, &bytes, &error)) {
    std::fprintf(stderr, "gallery: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  if (!V12IsSound(bytes.data(), static_cast<uint32_t>(bytes.size()))) {
    std::fprintf(stderr, "gallery: %s: not a sound .v12 bank\n", path.c_str());
    return false;
  }
  auto* block = static_cast<uint8_t*>(std::malloc(bytes.size()));
  if (!block) return false;
  std::memcpy(block, bytes.data(), bytes.size());
  // The copy is needed because the local bytes vector is freed when this function returns, while
  // the bank keeps using the block it was given.
  bank->Attach(block, static_cast<int32_t>(bytes.size()));
  return true;
}

// Copies width × height bytes in one run from picture.pixels, so the surface's rows must follow
// each other with no gap; FrameBuffer qualifies, being 640 wide with a 640 pitch.
bool SavePng(const std::string& path, const Surface& picture) {
  toolkit::IndexedImage image;
  image.width = picture.width;
  image.height = picture.height;
  image.pixels.assign(picture.pixels, picture.pixels + static_cast<size_t>(picture.width) * picture.height);
  // The PNG takes whichever 256 RGB triples are in PaletteRGB at the time of the call.
  std::memcpy(image.palette.data(), PaletteRGB, 768);
  std::string error;
  if (!toolkit::WriteIndexedPng(path, image, &error)) {
    std::fprintf(stderr, "gallery: %s: %s\n", path.c_str(), error.c_str());
    return false;
  }
  return true;
}

}  // namespace gallery

using namespace gallery;

// Exit status is 2 for a wrong argument count and 1 if any bank fails to load or any picture fails
// to save; otherwise it is 0.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: gallery <stage Data folder> <output folder>\n");
    return 2;
  }
  std::string stage = argv[1], out = argv[2];
  std::filesystem::create_directories(out);
  // The buffer is static, so it outlives every compose call, and FrameBuffer and ViewArea both
  // cover the whole 640 × 480 area.
  static uint8_t pixels[640 * 480];
  FrameBuffer = Surface{pixels, 0, 0, 640, 480, 640};
  ViewArea = FrameBuffer;

  // && stops at the first bank that fails to load, and that load has already printed its own
  // message.
  bool ok = LoadStageBank(stage, "sys", &BankSys) && LoadStageBank(stage, "font_n", &BankFontN) &&
            LoadStageBank(stage, "font_s", &BankFontS) && LoadStageBank(stage, "num_n", &BankNumN) &&
            LoadStageBank(stage, "title", &BankMain);
  if (!ok) return 1;
  // The palette as the game makes it: the system bank's colours, then the
  // fixed green ramp.
  std::memcpy(PaletteRGB, BankSys.Palette(BankSys.FrameInfo(0).palette), 768);
  // Must follow the memcpy, or copying the system bank's palette would overwrite the green ramp.
  SetGreenRamp();
  BuildColourTables();
  // Glyph widths are measured before any screen draws text.
  MeasureGlyphWidths(BankFontN, GlyphWidths[FONT_NORMAL]);
  MeasureGlyphWidths(BankFontS, GlyphWidths[FONT_SMALL]);

  // The title is drawn while BankMain still holds "title"; the load just below replaces it with
  // "mainBG", so this order cannot be swapped.
  ComposeTitle();
  // The save is on the left of && so every picture is still attempted after an earlier failure. A
  // failed title save still makes the check below return 1.
  ok = SavePng(out + "/title.png", FrameBuffer) && ok;
  ok = LoadStageBank(stage, "mainBG", &BankMain) && LoadStageBank(stage, "chr", &BankChr) &&
       LoadStageBank(stage, "chrH", &BankChrH) && LoadStageBank(stage, "bg", &BankBg) &&
       LoadStageBank(stage, "ya", &BankYa) && LoadStageBank(stage, "form", &BankForm) &&
       LoadStageBank(stage, "en", &BankEn) && ok;
  if (!ok) return 1;
  ComposeTown();
  ok = SavePng(out + "/town.png", FrameBuffer) && ok;
  ComposeBattle(true, false);
  ok = SavePng(out + "/briefing.png", FrameBuffer) && ok;
  ComposeBattle(false, false);
  ok = SavePng(out + "/battle.png", FrameBuffer) && ok;
  ComposeBattle(false, true);
  ok = SavePng(out + "/formation.png", FrameBuffer) && ok;
  // Each name is matched by position to the outcome values 0 to 3 passed to ComposeEnd.
  const char* const ends[4] = {"draw", "player_died", "general_died", "victory"};
  for (int outcome = 0; outcome < 4; ++outcome) {
    ComposeEnd(outcome, false);
    ok = SavePng(out + "/banner_" + ends[outcome] + ".png", FrameBuffer) && ok;
  }
  ComposeUnitsOnGround();
  ok = SavePng(out + "/units_on_ground.png", FrameBuffer) && ok;
  // Outcome 3 is the one named "victory" above, and outcome 0 the one named "draw".
  ComposeEnd(3, true);
  ok = SavePng(out + "/results.png", FrameBuffer) && ok;
  ComposeEnd(0, true);
  ok = SavePng(out + "/results_draw.png", FrameBuffer) && ok;
  // The contact sheet loads every bank again on its own, so it does not depend on what the globals
  // hold at this point.
  ok = SaveContactSheet(out + "/contact_sheet.png", stage) && ok;
  if (ok) std::printf("gallery: pictures in %s\n", out.c_str());
  return ok ? 0 : 1;
}
