// Speed of the blitters: a full-screen frame and a screen of 240 32 x 32 tiles
// per drawing operation, the whole-frame remap, and a plain memcpy of the
// frame as the yardstick; and a whole battle frame (field, mini-map, HUD).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_records.h"
#include "battle/battle_view.h"
#include "battle/units.h"
#include "battle/war_setup.h"
#include "engine/input_snapshot.h"
#include "gfx/archive.h"
#include "gfx/draw.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "gfx/v12.h"
#include "player/record.h"
#include "services/game_folders.h"

namespace {

constexpr int W = 640, H = 480, TILE = 32, TILES_ACROSS = 20, TILES_DOWN = 12;

void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

// A one-frame bank of a w x h picture; opaque(x, y) decides the runs.
template <class Opaque>
std::vector<uint8_t> OneFrameBank(int w, int h, Opaque opaque) {
  std::vector<uint8_t> b(8 + 4 + 768, 0);
  b[6] = 1;
  const uint32_t offset = static_cast<uint32_t>(b.size());
  for (int i = 0; i < 4; ++i) b[8 + i] = static_cast<uint8_t>(offset >> (8 * i));
  std::vector<uint8_t> header(16, 0);
  header[4] = static_cast<uint8_t>(w), header[5] = static_cast<uint8_t>(w >> 8);
  header[6] = static_cast<uint8_t>(h), header[7] = static_cast<uint8_t>(h >> 8);
  b.insert(b.end(), header.begin(), header.end());
  for (int y = 0; y < h; ++y) {
    std::vector<uint8_t> body;
    int x = 0, gap = 0;
    while (x < w && !opaque(x, y)) ++x, ++gap;
    Put16(body, gap);
    while (x < w) {
      const size_t at = body.size();
      Put16(body, 0);
      int n = 0;
      for (; x < w && opaque(x, y); ++x, ++n) body.push_back(static_cast<uint8_t>(16 + (x * 3 + y) % 224));
      body[at] = static_cast<uint8_t>(n), body[at + 1] = static_cast<uint8_t>(n >> 8);
      for (gap = 0; x < w && !opaque(x, y); ++x) ++gap;
      Put16(body, gap);
    }
    Put16(b, static_cast<uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
  }
  return b;
}

void Attach(CV12& bank, const std::vector<uint8_t>& image) {
  auto* block = static_cast<uint8_t*>(std::malloc(image.size()));
  std::memcpy(block, image.data(), image.size());
  bank.Attach(block, static_cast<int32_t>(image.size()));
}

struct Scene {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(W * H, COLOUR_BLACK);
  std::vector<uint8_t> copy = std::vector<uint8_t>(W * H, 0);
  Surface target{pixels.data(), 0, 0, W, H, W};
  CV12 background, tile;

  Scene() {
    BuildColourTables();
    Attach(background, OneFrameBank(W, H, [](int, int) { return true; }));
    // A round sprite: transparent corners, two runs on some rows.
    Attach(tile, OneFrameBank(TILE, TILE, [](int x, int y) {
      const int dx = 2 * x - 31, dy = 2 * y - 31;
      const int r = dx * dx + dy * dy;
      return r < 31 * 31 && !(r < 9 * 9 && y > 16);
    }));
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

enum class Op { Draw, Mapped, Fast, Shadow, Scaled };

void DrawWith(Op op, const CV12& bank, const Surface* t, int x, int y, int w, int h) {
  switch (op) {
    case Op::Draw: bank.Draw(t, t, x, y, 0); break;
    case Op::Mapped: bank.DrawMapped(t, t, x, y, 0, ShadeTable[5]); break;
    case Op::Fast: bank.DrawFast(t, x, y, 0); break;
    case Op::Shadow: bank.DrawShadow(t, t, x, y, 0, ShadeTable[8]); break;
    case Op::Scaled: bank.DrawScaled(w, h, t, x, y, 0); break;
  }
}

void FullScreen(benchmark::State& state, Op op) {
  Scene& s = TheScene();
  for (auto _ : state) {
    DrawWith(op, s.background, &s.target, 0, 0, W, H);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * W * H);
}

void Tiles(benchmark::State& state, Op op) {
  Scene& s = TheScene();
  for (auto _ : state) {
    for (int j = 0; j < TILES_DOWN; ++j)
      for (int i = 0; i < TILES_ACROSS; ++i) DrawWith(op, s.tile, &s.target, i * TILE, j * TILE, TILE, TILE);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * TILES_ACROSS * TILES_DOWN);
}

void Memcpy(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    std::memcpy(s.copy.data(), s.pixels.data(), W * H);
    benchmark::DoNotOptimize(s.copy.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * W * H);
}

void RemapFrame(benchmark::State& state) {
  Scene& s = TheScene();
  for (auto _ : state) {
    RemapRect(&s.target, 0, 0, W, H, ShadeTable[1]);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * W * H);
}

}  // namespace

BENCHMARK(Memcpy);
BENCHMARK_CAPTURE(FullScreen, Draw, Op::Draw);
BENCHMARK_CAPTURE(FullScreen, DrawMapped, Op::Mapped);
BENCHMARK_CAPTURE(FullScreen, DrawFast, Op::Fast);
BENCHMARK_CAPTURE(FullScreen, DrawShadow, Op::Shadow);
BENCHMARK_CAPTURE(FullScreen, DrawScaled, Op::Scaled);
BENCHMARK_CAPTURE(Tiles, Draw, Op::Draw);
BENCHMARK_CAPTURE(Tiles, DrawMapped, Op::Mapped);
BENCHMARK_CAPTURE(Tiles, DrawFast, Op::Fast);
BENCHMARK_CAPTURE(Tiles, DrawShadow, Op::Shadow);
BENCHMARK_CAPTURE(Tiles, DrawScaled, Op::Scaled);
BENCHMARK(RemapFrame);

// ---------------------------------------------------------------------------
// A battle frame as the war draws it, with the game's own banks: the field
// view, the mini-map and the HUD.


#ifndef KORVEL_DATA_PAC_PATH
#define KORVEL_DATA_PAC_PATH ""
#endif

namespace {

// Loads the banks of the built data.pac into the game's banks; false when the
// build made none.
bool LoadWarBanks() {
  static int loaded = -1;
  if (loaded >= 0) return loaded == 1;
  std::string pac = KORVEL_DATA_PAC_PATH;
  size_t slash = pac.rfind('/');
  if (pac.empty() || slash == std::string::npos) return (loaded = 0) == 1;
  std::string folder = pac.substr(0, slash + 1);
  std::snprintf(ProgramDir, sizeof ProgramDir, "%s", folder.c_str());
  std::snprintf(DataRootDir, sizeof DataRootDir, "%s", folder.c_str());
  bool ok = LoadSystemBanks() == 0 && LoadGameBanks() == 0;
  if (ok) {
    MeasureGlyphWidths(BankFontN, GlyphWidths[FONT_NORMAL]);
    MeasureGlyphWidths(BankFontS, GlyphWidths[FONT_SMALL]);
  }
  loaded = ok ? 1 : 0;
  return ok;
}

// A war set up by the game, then the view round the player packed: a soldier
// of one side or the other in every cell, every tenth lunging, every seventh
// walking, every fifth an archer with an arrow in flight, woods on every third
// cell, and Ctrl held so that every hit-point bar shows.
void PackedWar() {
  Scene& s = TheScene();
  FrameBuffer = Surface{s.pixels.data(), 0, 0, W, H, W};
  FieldClip = Surface{FrameBuffer.pixels, FIELD_CLIP_LEFT, FIELD_CLIP_TOP, FIELD_CLIP_WIDTH, FIELD_CLIP_HEIGHT, W};
  NewGame();
  PlayerRecord record = Player;
  record.warCount = 2;
  MakeWar(record, 4242);
  const int vx = PlayerUnit.x - 10, vy = PlayerUnit.y - 6;
  int n = 0;
  for (int j = -1; j <= 12; ++j)
    for (int i = -1; i <= 20; ++i, ++n) {
      int x = vx + i, y = vy + j;
      if (!InField(x, y)) continue;
      GridCell& cell = CellAt(x, y);
      if (n % 3 == 0) cell.cellFlags |= CELL_WOODS;
      if (cell.unit != 0 || Battle.unitCount >= UNIT_TABLE_SIZE) continue;
      int index = Battle.unitCount++;
      Unit& u = UnitTable[index];
      MakeUnit((n % 5 == 0) ? (n % 2 ? UT_KORVEL_ARCHER : UT_ENEMD_ARCHER) : (n % 2 ? UT_KORVEL_SOLDIER : UT_ENEMD_SOLDIER),
               &u);
      u.squad = 3;
      u.poseFacing = static_cast<uint8_t>((n % 8) << 4);
      if (n % 10 == 0) u.action = static_cast<int8_t>(ACTION_ATTACK + n % 8);
      if (n % 7 == 0) u.action = static_cast<int8_t>(ACTION_MOVE + n % 8), u.step = static_cast<uint8_t>(n % 4);
      if (n % 5 == 0) {
        u.arrowDir = static_cast<uint8_t>(1 + n % 8);
        u.arrowX = static_cast<uint8_t>(x);
        u.arrowY = static_cast<uint8_t>(y);
      }
      PlaceUnit(x, y, index);
    }
  Input.keys = KEY_CTRL;
}

void DrawBattleFrame(benchmark::State& state) {
  if (!LoadWarBanks()) {
    state.SkipWithError("this build made no data.pac");
    return;
  }
  PackedWar();
  for (auto _ : state) {
    DrawBattle(false);
    benchmark::ClobberMemory();
  }
  Input.keys = 0;
}

}  // namespace

BENCHMARK(DrawBattleFrame)->Unit(benchmark::kMicrosecond);
