// ScreenTest and its helpers.
#include "tests/battle_screen/screen_fixture.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "battle/battle_view.h"
#include "engine/input_snapshot.h"
#include "engine/tick.h"
#include "front/buttons.h"
#include "gfx/archive.h"
#include "gfx/draw.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "gfx/v12.h"
#include "platform/headless/headless.h"
#include "player/record.h"
#include "tests/support/field_fixture.h"
#include "tests/support/test_banks.h"
#include "tests/support/game_run.h"
#include "services/game_folders.h"

// Before each test, returns the headless machine, tasks, buttons, input, frame counter, player
// record and field to a fresh start, then installs the test buffer, colour tables and fonts; every
// picture bank is unloaded, so a test draws only the frames it attaches itself.
void ScreenTest::SetUp() {
  headless::Reset();
  GameTasks.Destroy();
  GameButtons.Clear();
  ResetInput();
  Input = InputState{};
  RawInput = RawInputState{};
  FrameCount = 0;
  ResetPlayerState();
  battle_test::ClearField(11);
  testbanks::UseTestFrameBuffer(0);
  testbanks::UseTestColourTables();
  testbanks::LoadTestFonts();
  screen_test::DrawTextOver(nullptr);
  for (CV12* bank : {&BankMain, &BankChr, &BankChrH, &BankBg, &BankYa, &BankForm, &BankEn, &BankSys}) bank->Unload();
  // FieldClip takes its pixels from the frame buffer just installed, so tests that install a new
  // buffer also reset FieldClip.pixels.
  FieldClip = Surface{FrameBuffer.pixels, FIELD_CLIP_LEFT, FIELD_CLIP_TOP, FIELD_CLIP_WIDTH, FIELD_CLIP_HEIGHT, 640};
}

void ScreenTest::TearDown() {
  // Forgetting the picture underneath here lets the next test's ReadRow read every pixel.
  screen_test::DrawTextOver(nullptr);
  GameTasks.Destroy();
  GameButtons.Clear();
}

namespace screen_test {

namespace {
// Where DrawTextOver found text (1); empty when ReadRow reads everything.
std::vector<uint8_t> Underneath;
}  // namespace


std::string ReadRow(int y, int x0, int x1) {
  static const char SYMBOLS[] = "!%&'()=[]?/+-.:_";
  const int digit = testbanks::NORMAL_DIGIT, glyph = testbanks::NORMAL_GLYPH, glyphs = GLYPH_COUNT;
  std::string text;
  for (int x = x0; x < x1; ++x) {
    int c = testbanks::Pixel(x, y);
    // The mask is indexed y * 640 + x; a pixel the text did not change is skipped.
    if (!Underneath.empty() && !Underneath[static_cast<size_t>(y) * 640 + x]) continue;
    // Twenty colours hold both fonts' digits, and % 10 gives the value: c = digit + 13 reads '3'.
    if (c >= digit && c < digit + 20) {
      text += static_cast<char>('0' + (c - digit) % 10);
    } else if (c >= glyph && c < glyph + glyphs) {
      // g 0–25 reads 'A'–'Z', 26–51 'a'–'z', and from 52 on SYMBOLS (g = 54 reads '&'); past the
      // last symbol nothing is added.
      int g = c - glyph;
      if (g < 26) text += static_cast<char>('A' + g);
      else if (g < 52) text += static_cast<char>('a' + g - 26);
      else if (g - 52 < static_cast<int>(sizeof SYMBOLS) - 1) text += SYMBOLS[g - 52];
    } else if (c == testbanks::SMALL_GLYPH) {
      text += '*';
    }
  }
  return text;
}

void DrawTextOver(const std::function<void()>& draw) {
  // Cleared first, so a null draw leaves ReadRow reading everything.
  Underneath.clear();
  if (!draw) return;
  // Two backgrounds: a letter may happen to have the colour its window's
  // tint gives one of them, never both.
  std::vector<uint8_t> text(640 * 480, 0);
  // Pixels that differ between the drawing without fonts and the drawing with them are OR-ed in
  // from both fills.
  for (uint8_t fill : {uint8_t{216}, uint8_t{0}}) {
    testbanks::UseTestFrameBuffer(fill);
    BankFontN.Unload();
    BankFontS.Unload();
    BankNumN.Unload();
    draw();
    std::vector<uint8_t> plain(FrameBuffer.pixels, FrameBuffer.pixels + 640 * 480);
    // Refilling with the same colour gives the second draw the same background as the first.
    testbanks::LoadTestFonts();
    testbanks::UseTestFrameBuffer(fill);
    draw();
    for (size_t i = 0; i < plain.size(); ++i) text[i] |= plain[i] != FrameBuffer.pixels[i];
  }
  Underneath = std::move(text);
}

std::string ReadDigits(int y, int x0, int x1) {
  std::string digits;
  for (char c : ReadRow(y, x0, x1))
    if (c >= '0' && c <= '9') digits += c;
  return digits;
}

// A 10×10 rectangle with 97 pixels of colour gives 3.
int CountNot(int x, int y, int w, int h, uint8_t colour) { return w * h - testbanks::CountColour(x, y, w, h, colour); }

bool LoadBuiltWarBanks() {
  if (!testing_support::BuiltArchiveExists()) return false;
  std::string folder = std::filesystem::path(testing_support::BuiltArchivePath()).parent_path().string() + "/";
  std::snprintf(ProgramDir, sizeof ProgramDir, "%s", folder.c_str());
  std::snprintf(DataRootDir, sizeof DataRootDir, "%s", folder.c_str());
  // The sys bank is loaded only when LoadGameBanks returns 0.
  return LoadGameBanks() == 0 && LoadBank("Data\\sys.v12", &BankSys) == 0;
}

}  // namespace screen_test
