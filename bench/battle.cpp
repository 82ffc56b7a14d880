// The cost of the war logic: one frame of the squads' decisions and every
// unit's update with full armies in the middle of a war, and whole wars from
// their set-up to their end.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "battle/battle_records.h"
#include "battle/behaviour.h"
#include "battle/combat.h"
#include "battle/unit_update.h"
#include "battle/war_frame.h"
#include "battle/war_setup.h"
#include "bench/full_war.h"
#include "engine/random.h"
#include "player/record.h"

namespace {

// Everything a frame of war logic reads or writes: the war, the player
// record and the random source.
struct Snapshot {
  War war;
  PlayerRecord player;
  GameRandomSource random;
  void Take() {
    war = CurrentWar;
    player = Player;
    random = GameRandom;
  }
  void Restore() const {
    CurrentWar = war;
    Player = player;
    GameRandom = random;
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
    for (int i = 0; i < 400; ++i) {
      if (StepWar(IdleInput()).result == STEP_ENDED) break;
    }
    mid->Take();
  }
  mid->Restore();
  state.counters["units"] = Battle.liveKorvel + Battle.liveEnemd;
  std::vector<double> frameUs;
  frameUs.reserve(1 << 16);
  static WarCues cues;
  bool ended = false;
  int sinceRestore = 0;
  for (auto _ : state) {
    if (ended || sinceRestore == 200) {
      mid->Restore();
      ended = false;
      sinceRestore = 0;
    }
    ++Battle.warClock;
    cues.count = 0;
    auto t0 = std::chrono::steady_clock::now();
    RunSquadAI();
    ended = UpdateUnits(cues) != WAR_GOES_ON;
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
    for (bool ended = false; !ended;) {
      ended = StepWar(IdleInput()).result == STEP_ENDED;
      ++frames;
    }
    ++wars;
  }
  state.counters["frames_per_war"] = static_cast<double>(frames) / static_cast<double>(std::max(wars, 1L));
}
BENCHMARK(BM_WholeWar)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

}  // namespace
