// The cost of the war logic: one frame of the squads' decisions and every
// unit's update with full armies in the middle of a war, and whole wars from
// their set-up to their end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "battle/battle_records.h"
#include "battle/behaviour.h"
#include "battle/unit_update.h"
#include "battle/war_frame.h"
#include "battle/war_seams.h"
#include "battle/war_setup.h"
#include "engine/input_snapshot.h"
#include "engine/random.h"
#include "player/options.h"
#include "player/record.h"
#include "bench/full_war.h"

namespace {

// The idle player: the pointer on his own figure, no key.
void IdleInput() {
  CellPoint r = PlayerReferencePoint();
  Input.x = r.x;
  Input.y = r.y;
  AimPointer();
}

// Everything a frame of war logic reads or writes.
struct Snapshot {
  GridCell grid[GRID_CELLS];
  Unit units[UNIT_TABLE_SIZE];
  Squad squads[SQUAD_TABLE_SIZE];
  BattleState battle;
  PlayerRecord player;
  GameRandomSource random;
  void Take() {
    std::memcpy(grid, BattleGrid, sizeof grid);
    std::memcpy(units, UnitTable, sizeof units);
    std::memcpy(squads, SquadTable, sizeof squads);
    battle = Battle;
    player = Player;
    random = GameRandom;
  }
  void Restore() const {
    std::memcpy(BattleGrid, grid, sizeof grid);
    std::memcpy(UnitTable, units, sizeof units);
    std::memcpy(SquadTable, squads, sizeof squads);
    Battle = battle;
    Player = player;
    GameRandom = random;
    FullWarEnded = false;
  }
};

double Percentile(std::vector<double>& values, double q) {
  if (values.empty()) return 0;
  size_t k = static_cast<size_t>(q * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
  return values[k];
}

// One frame of war logic (RunSquadAI + UpdateUnits) with about 600 units on
// the field, the armies engaged: the war is run 400 frames in, then every
// frame measured starts again from a state of that stretch of the war.
void BM_WarLogicFrame(benchmark::State& state) {
  static Snapshot* mid = nullptr;
  if (!mid) {
    mid = new Snapshot;
    SetUpFullWar(7);
    for (int i = 0; i < 400 && !FullWarEnded; ++i) {
      IdleInput();
      WarFrame(0);
    }
    mid->Take();
  }
  mid->Restore();
  state.counters["units"] = Battle.liveKorvel + Battle.liveEnemd;
  std::vector<double> frameUs;
  frameUs.reserve(1 << 16);
  int sinceRestore = 0;
  for (auto _ : state) {
    if (FullWarEnded || sinceRestore == 200) {
      mid->Restore();
      sinceRestore = 0;
    }
    ++Battle.warClock;
    auto t0 = std::chrono::steady_clock::now();
    RunSquadAI();
    UpdateUnits();
    auto t1 = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(t1 - t0).count();
    state.SetIterationTime(seconds);
    frameUs.push_back(seconds * 1e6);
    ++sinceRestore;
  }
  state.counters["frame_us_median"] = Percentile(frameUs, 0.5);
  state.counters["frame_us_p99"] = Percentile(frameUs, 0.99);
}
BENCHMARK(BM_WarLogicFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ComputeStatistics("p99",
                        [](const std::vector<double>& v) {
                          std::vector<double> s = v;
                          std::sort(s.begin(), s.end());
                          return s[static_cast<size_t>(0.99 * static_cast<double>(s.size() - 1))];
                        })
    ->ReportAggregatesOnly(true);

// A whole war with full armies, from its set-up to its end (the idle player).
void BM_WholeWar(benchmark::State& state) {
  uint32_t seed = 100;
  long frames = 0, wars = 0;
  for (auto _ : state) {
    SetUpFullWar(seed++);
    while (!FullWarEnded) {
      IdleInput();
      WarFrame(0);
      ++frames;
    }
    ++wars;
  }
  state.counters["frames_per_war"] = static_cast<double>(frames) / static_cast<double>(std::max(wars, 1L));
}
BENCHMARK(BM_WholeWar)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

}  // namespace
