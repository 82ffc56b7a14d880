// The cost of one war frame as the player's machine pays it: the war logic
// (squads' decisions, every unit's step), the battle view with its HUD drawn
// into the frame, and the frame presented in the window. Built for the
// desktop and for the browser from this one file, so bench/web/web_bench.sh
// can put the two side by side in one run.
//
//   war_frame_cost <folder holding data.pac>
// (in the browser the page puts data.pac in /korvel/share/korvel/).
//
// Prints the median and the 90th percentile of the frame times over 600
// frames of a war with the largest armies, after 300 frames of warm-up. The
// median leaves out the frames where the browser took its turn.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "battle/battle_records.h"
#include "battle/battle_view.h"
#include "battle/war_frame.h"
#include "battle/war_seams.h"
#include "battle/war_setup.h"
#include "engine/input_snapshot.h"
#include "engine/random.h"
#include "gfx/archive.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "gfx/v12.h"
#include "platform/platform.h"
#include "player/options.h"
#include "player/record.h"
#include "services/game_folders.h"
#include "bench/full_war.h"

namespace {
constexpr int WARM_UP_FRAMES = 300;
constexpr int MEASURED_FRAMES = 600;

// One frame: the idle player's input, the logic, the view, the present.
void OneFrame() {
  CellPoint r = PlayerReferencePoint();
  Input.x = r.x;
  Input.y = r.y;
  AimPointer();
  WarFrame(0);
  DrawBattle(false);
  plat::Present(FrameBuffer.pixels, FrameBuffer.width, FrameBuffer.height, FrameBuffer.pitch, PaletteRGB);
  plat::PollEvents();
}

double At(std::vector<double> values, double q) {
  std::sort(values.begin(), values.end());
  return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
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

  uint32_t seed = 7;
  SetUpFullWar(seed);
  Battle.hudOn = 1;
  std::vector<double> times;
  for (int frame = 0; frame < WARM_UP_FRAMES + MEASURED_FRAMES; ++frame) {
    if (FullWarEnded) {
      SetUpFullWar(++seed);
      Battle.hudOn = 1;  // the frame drawn is the one a player sees, bars and all
    }
    auto start = std::chrono::steady_clock::now();
    OneFrame();
    auto end = std::chrono::steady_clock::now();
    if (frame >= WARM_UP_FRAMES) times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
  }
  plat::CloseWindow();
  std::printf("war frame: median %.3f ms, p90 %.3f ms over %d frames (%d units)\n", At(times, 0.5), At(times, 0.9),
              MEASURED_FRAMES, Battle.unitCount);
  return 0;
}
