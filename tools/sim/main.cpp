// korvel-sim: runs whole wars on the game's own war logic, with no window and
// no sound, and checks the war's invariants after every frame. It shows the
// balance of the war (who wins, how long it lasts, who kills whom) and its
// speed, and is the soak test of the war logic.
//
//   korvel-sim [--wars N] [--seed S]
//              [--save FILE | --level L --territory T --war-count W --soldiers N --archers N]
//              [--player idle|attack] [--slow] [--check every|N|off] [--json]
//
// --check says how often the invariants are checked: after every frame (the
// default, what the tests and the soak use), after every N-th frame, or only
// after set-up and at the end of each war (for measuring the war logic alone).
// The last frame of a war is always checked.
//
// War k of a run (k = 0, 1, ...) is made from the run's player record and
// the seed S + k (MakeWar: the player and his soldier as Continue resumes
// them, the random source seeded just before the war's set-up) and stepped
// to its end, so the same arguments always give the same wars.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "battle/battle_records.h"
#include "battle/settlement.h"
#include "battle/invariants.h"
#include "battle/war_frame.h"
#include "battle/war_setup.h"
#include "player/record.h"
#include "player/save_file.h"
#include "tools/sim/sim_player.h"

namespace {

const char* const USAGE =
    "usage: korvel-sim [--wars N] [--seed S] [--save FILE | --level L --territory T --war-count W "
    "--soldiers N --archers N] [--player idle|attack] [--slow] [--check every|N|off] [--json]";

// A war that has not ended after this many frames is a fault of the war logic.
constexpr int FRAME_LIMIT = 20000;

struct Options {
  long long wars = 1;
  uint32_t seed = 1;
  std::string save;
  bool recordFlags = false;
  long long level = -1, territory = -1, warCount = -1, soldiers = -1, archers = -1;
  bool attack = false;
  bool slow = false;
  bool json = false;
  // Frames of war logic between invariant checks; 0 checks only at the end.
  long long checkEvery = 1;
};

[[noreturn]] void Fail(const std::string& message) {
  std::fprintf(stderr, "korvel-sim: %s\n", message.c_str());
  std::exit(2);
}

long long ParseNumber(const char* flag, const char* text, long long lo, long long hi) {
  if (!text) Fail(std::string(flag) + " needs a value");
  char* end = nullptr;
  errno = 0;
  long long value = std::strtoll(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || value < lo || value > hi) {
    Fail(std::string("bad value for ") + flag + ": '" + text + "' (expected " + std::to_string(lo) + ".." +
         std::to_string(hi) + ")");
  }
  return value;
}

Options ParseArguments(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (flag == "--wars") {
      o.wars = ParseNumber("--wars", value, 1, 100000000);
      ++i;
    } else if (flag == "--seed") {
      o.seed = static_cast<uint32_t>(ParseNumber("--seed", value, 0, 4294967295LL));
      ++i;
    } else if (flag == "--save") {
      if (!value) Fail("--save needs a file");
      o.save = value;
      ++i;
    } else if (flag == "--level") {
      o.level = ParseNumber("--level", value, 1, MAX_LEVEL);
      o.recordFlags = true;
      ++i;
    } else if (flag == "--territory") {
      o.territory = ParseNumber("--territory", value, 0, 100);
      o.recordFlags = true;
      ++i;
    } else if (flag == "--war-count") {
      o.warCount = ParseNumber("--war-count", value, 0, 4294967295LL);
      o.recordFlags = true;
      ++i;
    } else if (flag == "--soldiers") {
      o.soldiers = ParseNumber("--soldiers", value, 0, MAX_HIRED);
      o.recordFlags = true;
      ++i;
    } else if (flag == "--archers") {
      o.archers = ParseNumber("--archers", value, 0, MAX_HIRED);
      o.recordFlags = true;
      ++i;
    } else if (flag == "--player") {
      if (!value) Fail("--player needs idle or attack");
      std::string mode = value;
      if (mode == "idle") {
        o.attack = false;
      } else if (mode == "attack") {
        o.attack = true;
      } else {
        Fail("bad value for --player: '" + mode + "' (expected idle or attack)");
      }
      ++i;
    } else if (flag == "--slow") {
      o.slow = true;
    } else if (flag == "--check") {
      if (!value) Fail("--check needs every, a number of frames or off");
      std::string how = value;
      if (how == "every") {
        o.checkEvery = 1;
      } else if (how == "off") {
        o.checkEvery = 0;
      } else {
        o.checkEvery = ParseNumber("--check", value, 1, FRAME_LIMIT);
      }
      ++i;
    } else if (flag == "--json") {
      o.json = true;
    } else if (flag == "--help" || flag == "-h") {
      std::puts(USAGE);
      std::exit(0);
    } else {
      Fail("unknown argument '" + flag + "'; " + USAGE);
    }
  }
  if (!o.save.empty() && o.recordFlags) Fail("--save cannot be combined with the record flags");
  return o;
}

// The record every war of the run starts from.
PlayerRecord StartRecord(const Options& o) {
  NewGame();
  if (!o.save.empty()) {
    // Exactly the saves the game itself would load.
    PlayerRecord loaded;
    switch (ReadSaveFile(o.save.c_str(), &loaded)) {
      case SAVE_MISSING:
        Fail("cannot open save file '" + o.save + "'");
      case SAVE_DAMAGED:
        Fail("save file '" + o.save + "' is damaged (not " + std::to_string(RECORD_SIZE) +
             " bytes, or it fails its checksum)");
      case SAVE_OUT_OF_REACH:
        Fail("save file '" + o.save + "' holds values no play can reach");
      case SAVE_GOOD:
        break;
    }
    return loaded;
  }
  if (o.level >= 0) Player.level = static_cast<uint16_t>(o.level);
  if (o.territory >= 0) Player.territory = static_cast<int16_t>(o.territory);
  if (o.warCount >= 0) Player.warCount = static_cast<uint32_t>(o.warCount);
  if (o.soldiers >= 0) Player.soldiersHired = static_cast<uint8_t>(o.soldiers);
  if (o.archers >= 0) Player.archersHired = static_cast<uint8_t>(o.archers);
  return Player;
}

const char* OutcomeName(int outcome) {
  switch (outcome) {
    case WAR_DRAW:
      return "draw";
    case WAR_PLAYER_DIED:
      return "player_died";
    case WAR_GENERAL_DIED:
      return "general_died";
    case WAR_VICTORY:
      return "victory";
  }
  return "unknown";
}

double Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  size_t k = static_cast<size_t>(std::ceil(q * static_cast<double>(values.size()))) - 1;
  k = std::min(k, values.size() - 1);
  std::nth_element(values.begin(), values.begin() + static_cast<long>(k), values.end());
  return values[k];
}

struct WarResult {
  uint32_t seed;
  const char* layout;
  int squads, korvelStart, enemdStart, woods;
  int outcome;
  long frames;
  int playerKills, mercenaryKills, korvelLeft, enemdLeft;
  double median, p99;
  int bonusGold, bonusExp, bonusTerritory;
};

void PrintWar(const Options& o, long long k, const WarResult& w) {
  if (o.json) {
    std::printf(
        "{\"war\":%lld,\"seed\":%u,\"layout\":\"%s\",\"squads\":%d,\"korvel_start\":%d,\"enemd_start\":%d,"
        "\"woods\":%d,\"outcome\":\"%s\",\"frames\":%ld,\"player_kills\":%d,\"mercenary_kills\":%d,"
        "\"korvel_left\":%d,\"enemd_left\":%d,\"frame_us_median\":%.2f,\"frame_us_p99\":%.2f,"
        "\"bonus_gold\":%d,\"bonus_exp\":%d,\"bonus_territory\":%d}\n",
        k, w.seed, w.layout, w.squads, w.korvelStart, w.enemdStart, w.woods, OutcomeName(w.outcome), w.frames,
        w.playerKills, w.mercenaryKills, w.korvelLeft, w.enemdLeft, w.median, w.p99, w.bonusGold, w.bonusExp,
        w.bonusTerritory);
  } else {
    std::printf(
        "war %lld seed %u %s, %d squads, Korvel %d Enemd %d, %d woods: %s after %ld frames; kills player %d "
        "mercenaries %d; left Korvel %d Enemd %d; frame %.2f us median, %.2f us p99; bonus gold %d exp %d territory "
        "%d\n",
        k, w.seed, w.layout, w.squads, w.korvelStart, w.enemdStart, w.woods, OutcomeName(w.outcome), w.frames,
        w.playerKills, w.mercenaryKills, w.korvelLeft, w.enemdLeft, w.median, w.p99, w.bonusGold, w.bonusExp,
        w.bonusTerritory);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = ParseArguments(argc, argv);
  const PlayerRecord start = StartRecord(o);

  long outcomes[4] = {};
  long long totalFrames = 0, totalPlayerKills = 0, totalMercenaryKills = 0;
  std::vector<double> allFrames;
  using Clock = std::chrono::steady_clock;

  for (long long k = 0; k < o.wars; ++k) {
    const uint32_t seed = o.seed + static_cast<uint32_t>(k);
    if (MakeWar(start, seed) != 0) {
      std::fprintf(stderr, "korvel-sim: seed %u: the war could not be set up\n", seed);
      return 1;
    }
    const War& war = CurrentWar;

    WarResult w{};
    w.seed = seed;
    w.layout = war.layout == LAYOUT_NORTH_SOUTH ? "north-south" : "west-east";
    w.squads = war.battle.squadCount;
    w.korvelStart = war.battle.liveKorvel;
    w.enemdStart = war.battle.liveEnemd;
    for (const GridCell& cell : war.grid) w.woods += (cell.cellFlags & CELL_WOODS) ? 1 : 0;

    InvariantWatch watch;
    std::string broken = CheckWarInvariants(war, watch);
    if (!broken.empty()) {
      std::fprintf(stderr, "korvel-sim: seed %u frame 0 (after set-up): %s\n", seed, broken.c_str());
      return 1;
    }

    std::vector<double> frameUs;
    frameUs.reserve(o.slow ? 6100 : 3100);
    bool ended = false;
    long frames = 0;
    long long uncheckedFrames = 0;
    while (!ended) {
      if (frames >= FRAME_LIMIT) {
        std::fprintf(stderr, "korvel-sim: seed %u frame %ld: the war has not ended\n", seed, frames);
        return 1;
      }
      ++frames;
      WarInput input = SimulatedPlayerInput(o.attack);
      input.slow = o.slow;
      const int32_t clockBefore = war.battle.warClock;
      auto t0 = Clock::now();
      const WarStep step = StepWar(input);
      auto t1 = Clock::now();
      if (step.result == STEP_PAUSED) {
        std::fprintf(stderr, "korvel-sim: seed %u frame %ld: the war paused\n", seed, frames);
        return 1;
      }
      ended = step.result == STEP_ENDED;
      // Only frames that ran the war logic count toward its cost; the others
      // (the slow option's skipped frames) change nothing to check.
      if (war.battle.warClock == clockBefore && !ended) continue;
      frameUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      ++uncheckedFrames;
      if (!ended && (o.checkEvery == 0 || uncheckedFrames < o.checkEvery)) continue;
      uncheckedFrames = 0;
      broken = CheckWarInvariants(war, watch);
      if (!broken.empty()) {
        std::fprintf(stderr, "korvel-sim: seed %u frame %ld: %s\n", seed, frames, broken.c_str());
        return 1;
      }
    }

    const BattleState& b = war.battle;
    w.outcome = b.outcome;
    w.frames = frames;
    w.playerKills = b.playerKills;
    w.mercenaryKills = b.mercenaryKills;
    w.korvelLeft = b.liveKorvel;
    w.enemdLeft = b.liveEnemd;
    w.median = Percentile(frameUs, 0.5);
    w.p99 = Percentile(frameUs, 0.99);
    w.bonusGold = b.bonusGold;
    w.bonusExp = b.bonusExp;
    w.bonusTerritory = b.bonusTerritory;
    // The results screen's part: the rewards into the record (a death's
    // penalty was taken when he fell).
    if (w.outcome != WAR_PLAYER_DIED) ApplyRewardsToRecord(w.outcome);
    PrintWar(o, k, w);

    if (w.outcome >= 0 && w.outcome < 4) ++outcomes[w.outcome];
    totalFrames += frames;
    totalPlayerKills += w.playerKills;
    totalMercenaryKills += w.mercenaryKills;
    allFrames.insert(allFrames.end(), frameUs.begin(), frameUs.end());
  }

  const double median = Percentile(allFrames, 0.5), p99 = Percentile(allFrames, 0.99);
  if (o.json) {
    std::printf(
        "{\"totals\":true,\"wars\":%lld,\"seed\":%u,\"draw\":%ld,\"player_died\":%ld,\"general_died\":%ld,"
        "\"victory\":%ld,\"frames\":%lld,\"player_kills\":%lld,\"mercenary_kills\":%lld,"
        "\"frame_us_median\":%.2f,\"frame_us_p99\":%.2f}\n",
        o.wars, o.seed, outcomes[WAR_DRAW], outcomes[WAR_PLAYER_DIED], outcomes[WAR_GENERAL_DIED],
        outcomes[WAR_VICTORY], totalFrames, totalPlayerKills, totalMercenaryKills, median, p99);
  } else {
    std::printf(
        "total %lld wars: %ld victories, %ld generals lost, %ld players died, %ld draws; %lld frames; kills player "
        "%lld mercenaries %lld; frame %.2f us median, %.2f us p99\n",
        o.wars, outcomes[WAR_VICTORY], outcomes[WAR_GENERAL_DIED], outcomes[WAR_PLAYER_DIED], outcomes[WAR_DRAW],
        totalFrames, totalPlayerKills, totalMercenaryKills, median, p99);
  }
  return 0;
}
