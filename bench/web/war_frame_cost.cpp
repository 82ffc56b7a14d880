// The cost of one war frame as the player's machine pays it, built for the
// desktop and for the browser from this one file, so bench/web/web_bench.sh
// can put the two side by side in one run:
// - the frame: the war logic (squads' decisions, every unit's step), the
//   battle view with its HUD drawn into the frame, and the frame expanded
//   through the palette into 32-bit pixels as a canvas takes them: the same
//   work on both sides, with no window system in it;
// - the expansion alone, and the present (the platform's own, expansion and
//   all: in the browser one putImageData onto the canvas, on the desktop a
//   texture upload and a draw through SDL), each on the frame as it stands.
//
//   war_frame_cost <folder holding data.pac>
// (in the browser the page puts data.pac in /korvel/share/korvel/).
//
// Prints medians and 90th percentiles over 600 frames of a war with the
// largest armies, after 300 frames of warm-up, then of 300 expansions and 300
// presents. The medians leave out the frames where the browser took its turn.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/battle_records.h"
#include "battle/battle_view.h"
#include "battle/war_frame.h"
#include "battle/war_setup.h"
#include "gfx/archive.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "gfx/v12.h"
#include "platform/common/palette_expand.h"
#include "platform/platform.h"
#include "player/record.h"
#include "services/game_folders.h"
#include "bench/full_war.h"

namespace {
constexpr int WARM_UP_FRAMES = 300;
constexpr int MEASURED_FRAMES = 600;
constexpr int MEASURED_PRESENTS = 300;

// The frame as a canvas's picture: red, green, blue, alpha bytes.
std::vector<uint32_t> rgba(static_cast<size_t>(640) * 480);

void Expand() {
  plat::ExpandFrame(FrameBuffer.pixels, FrameBuffer.width, FrameBuffer.height, FrameBuffer.pitch, PaletteRGB,
                    rgba.data(), FrameBuffer.width * 4, plat::PixelOrder::RGBA_BYTES);
}

// Whether the war being measured has ended (the next frame makes another).
bool warEnded = false;

// One frame: the idle player's input, the logic, the view, the expansion.
void OneFrame() {
  warEnded = StepWar(IdleInput()).result == STEP_ENDED;
  DrawBattle(false);
  Expand();
}

void Present() {
  plat::Present(FrameBuffer.pixels, FrameBuffer.width, FrameBuffer.height, FrameBuffer.pitch, PaletteRGB);
}

double At(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
}

template <typename Work>
double Milliseconds(Work work) {
  auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Report(const char* what, const std::vector<double>& times) {
  std::printf("%s: median %.3f ms, p90 %.3f ms over %zu\n", what, At(times, 0.5), At(times, 0.9), times.size());
}
}  // namespace

int main(int argc, char** argv) {
#ifdef __EMSCRIPTEN__
  (void)argc;
  (void)argv;
  std::string folder = "/korvel/share/korvel/";
#else
  std::string folder = argc > 1 ? argv[1] : "./";
#endif
  if (folder.back() != '/') folder += '/';
  std::snprintf(ProgramDir, sizeof ProgramDir, "%s", folder.c_str());
  std::snprintf(DataRootDir, sizeof DataRootDir, "%s", folder.c_str());
  // 1:1, as the browser's canvas holds the frame (the page scales it).
  plat::SetDisplayChoice(plat::DisplayChoice{1, false});
  if (CreateFramePictures() != 0 || !plat::OpenWindow("KORVEL war frame", 0, 0, 640, 480, true)) {
    std::fprintf(stderr, "war_frame_cost: no frame or no window\n");
    return 1;
  }
  BuildColourTables();
  if (LoadSystemBanks() != 0 || LoadGameBanks() != 0) {
    std::fprintf(stderr, "war_frame_cost: no data.pac in %s\n", folder.c_str());
    return 1;
  }
  MeasureGlyphWidths(BankFontN, GlyphWidths[FONT_NORMAL]);
  MeasureGlyphWidths(BankFontS, GlyphWidths[FONT_SMALL]);
  FieldClip = Surface{FrameBuffer.pixels, FIELD_CLIP_LEFT, FIELD_CLIP_TOP, FIELD_CLIP_WIDTH, FIELD_CLIP_HEIGHT,
                      FrameBuffer.pitch};

  // The frame drawn is the one a player sees, HUD and all.
  uint32_t seed = 7;
  SetUpFullWar(seed);
  std::vector<double> frames, expansions, presents;
  for (int frame = 0; frame < WARM_UP_FRAMES + MEASURED_FRAMES; ++frame) {
    if (warEnded) SetUpFullWar(++seed);
    double ms = Milliseconds(OneFrame);
    if (frame >= WARM_UP_FRAMES) frames.push_back(ms);
    // The window is shown now and then, as it would be, so that the page
    // gets its turns; those frames are not timed.
    if (frame % 30 == 0) {
      Present();
      plat::PollEvents();
    }
  }
  const int units = Battle.unitCount;
  for (int i = 0; i < MEASURED_PRESENTS; ++i) expansions.push_back(Milliseconds(Expand));
  for (int i = 0; i < MEASURED_PRESENTS; ++i) {
    presents.push_back(Milliseconds(Present));
    plat::PollEvents();
  }
  plat::CloseWindow();
  std::printf("war frame (logic, view, expansion to RGBA) with %d units:\n", units);
  Report("  frame", frames);
  Report("  expansion alone", expansions);
  Report("  present (expansion + the platform's own show)", presents);
  return 0;
}
