// Makes the recordings shipped in the tree (the replay fuzz target's seeds)
// from the game as it is now: each scripted game is played on the headless
// platform and recorded, replayed once to be sure it replays to its end, and
// only then written over the old recording. Run it through the build:
//
//   cmake --build <build folder> --target regenerate_recordings
//
// or name the recordings to make: make_seed_recordings <folder> war.krec
//
// The same game, data and program give the same bytes, so a recording only
// changes when the game's behaviour did.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/replay_session.h"
#include "services/edition.h"
#include "services/replay.h"
#include "battle/battle_records.h"
#include "battle/briefing.h"
#include "engine/tasks.h"
#include "engine/tick.h"
#include "front/town.h"
#include "platform/headless/headless.h"
#include "platform/headless/options_script.h"
#include "platform/key_codes.h"
#include "tests/support/e2e.h"
#include "tests/support/game_run.h"

namespace {
using namespace testing_support;

// The clock the recorded run starts at; it seeds the game's random numbers.
constexpr uint32_t RECORDED_SECONDS = 1234567;
// How long the seed game fights before the player closes the window.
constexpr uint32_t FIGHT_FRAMES = 240;

// A scripted game: its steps, given the director.
using SeedScript = void (*)(Director& d);

// Records the scripted game into path; true when every step was reached,
// with *recorded what the recorded run ended with.
bool PlaySeedGame(const std::string& path, SeedScript script, ReplaySummary* recorded) {
  ResetGameState();
  GameRun run(true);
  headless::ResetOptionsDialog();
  headless::SetSeconds(RECORDED_SECONDS);
  headless::SetTimeLimit(600000);
  std::string reason;
  ReplayRequest request;
  request.recordPath = path;
  if (!PrepareReplay(request, &reason)) return false;

  Director d;
  script(d);
  d.Install();
  run.Run();
  headless::OnPresent(nullptr);
  *recorded = LastReplaySummary();
  bool finished = d.Finished() && recorded->valid;
  ClearReplayRequest();
  return finished;
}

// Title, new game, the opening, a trade in the shop, to war, the briefing,
// a short fight of walking, clicking, a rush and a formation, then the close
// box.
void ShortFight(Director& d) {
  static uint32_t mark = 0;
  static uint32_t step = 0;
  step = 0;
  ThroughTheShop(d, mark);
  d.Then([] {
    Tap(KC_ENTER);  // off to war
    return true;
  });
  IntoTheFight(d, mark);
  d.Then([] {
    if (Battle.phase != PH_FIGHT) return false;
    if (FrameCount >= mark + FIGHT_FRAMES) {
      headless::PressCloseBox();
      return true;
    }
    if (FrameCount % 30 == 0) {
      switch (step++ % 5) {
        case 0: headless::HoldKey(KC_UP, 600); break;
        case 1: ClickAt(200 + 17 * (step % 13), 150 + 11 * (step % 7)); break;
        case 2: headless::HoldKey(KC_PAD3, 600); break;
        case 3: Tap(KC_SPACE); break;
        default:
          headless::MoveMouse(420, 260);
          headless::ButtonDown(true);
          headless::At(headless::Clock() + 70, [] { headless::ButtonUp(true); });
          break;
      }
    }
    return false;
  });
}

// Title, new game, the opening, a trade in the shop, to war: a whole war
// fought at the fast speed with the player keeping back, its results, the
// town again and its Quit, which saves.
void WholeWar(Director& d) {
  static uint32_t mark = 0;
  ThroughTheShop(d, mark);
  d.Then([] {
    Tap(KC_ENTER);  // off to war
    return true;
  });
  IntoTheFight(d, mark);
  d.Then([] {
    if (Battle.phase != PH_FIGHT) return false;
    headless::KeyDown(KC_SHIFT);
    headless::KeyDown(KC_DOWN);
    return true;
  });
  d.Then([] {
    if (Battle.phase == PH_FIGHT) return false;
    headless::KeyUp(KC_DOWN);
    headless::KeyUp(KC_SHIFT);
    return true;
  });
  // The banner and the results, each taken on by Enter, back to the town.
  d.Then([] {
    if (TownReady()) return true;
    if (FrameCount % 20 == 0) Tap(KC_ENTER);
    return false;
  });
  d.Then([] {
    Tap(KC_ESCAPE);  // Quit: the town saves and the game ends
    return true;
  });
}

struct SeedGame {
  const char* name;
  SeedScript script;
};
constexpr SeedGame SEED_GAMES[] = {
    {"game.krec", ShortFight},
    {"war.krec", WholeWar},
};

// Replays the recording as the game would; true when it ran to its end (every
// snapshot played, or the game ending itself where the recorded one did)
// with every checkpoint agreeing, to the recorded frames, state and save.
bool ReplaysToItsEnd(const std::string& path, const ReplaySummary& recorded) {
  ResetGameState();
  GameRun run(true);
  headless::ResetOptionsDialog();
  headless::SetTimeLimit(600000);
  std::string reason;
  ReplayRequest request;
  request.replayPath = path;
  request.fast = true;
  if (!PrepareReplay(request, &reason)) {
    std::fprintf(stderr, "make_seed_recordings: %s\n", reason.c_str());
    return false;
  }
  int code = run.Run();
  const ReplaySummary& replayed = LastReplaySummary();
  bool toItsEnd = replayed.ending == REPLAY_RAN_OUT || replayed.ending == REPLAY_RUNNING;
  bool same = replayed.frames == recorded.frames && replayed.checksum == recorded.checksum &&
              replayed.haveSave == recorded.haveSave && replayed.saveCrc == recorded.saveCrc;
  ClearReplayRequest();
  return code == 0 && toItsEnd && same;
}

// Makes one recording of the folder; 0, or 1 after saying why not.
int MakeSeedRecording(const std::string& folder, const SeedGame& game) {
  std::string target = folder + "/" + game.name;
  std::string fresh = target + ".new";
  ReplaySummary recorded;
  bool played = PlaySeedGame(fresh, game.script, &recorded);
  if (!played) std::fprintf(stderr, "make_seed_recordings: %s: the script did not reach its last step\n", game.name);
  if (!played || !ReplaysToItsEnd(fresh, recorded)) {
    std::fprintf(stderr, "make_seed_recordings: the seed game did not play or replay to its end; %s is unchanged\n",
                 target.c_str());
    std::error_code ec;
    std::filesystem::remove(fresh, ec);
    return 1;
  }
  std::error_code ec;
  std::filesystem::rename(fresh, target, ec);
  if (ec) {
    std::fprintf(stderr, "make_seed_recordings: cannot write %s: %s\n", target.c_str(), ec.message().c_str());
    return 1;
  }
  std::printf("%s: %ju bytes\n", target.c_str(), static_cast<uintmax_t>(std::filesystem::file_size(target, ec)));
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: make_seed_recordings <folder of the replay seeds> [recording name...]\n");
    return 2;
  }
  if (!BuiltArchiveExists()) {
    std::fprintf(stderr, "make_seed_recordings: this build made no data.pac\n");
    return 1;
  }
  for (int i = 2; i < argc; ++i) {
    bool known = false;
    for (const SeedGame& game : SEED_GAMES) known = known || std::strcmp(argv[i], game.name) == 0;
    if (!known) {
      std::fprintf(stderr, "make_seed_recordings: no seed game is called %s\n", argv[i]);
      return 2;
    }
  }
  SelectEdition(STANDARD_EDITION);
  int failed = 0;
  for (const SeedGame& game : SEED_GAMES) {
    bool wanted = argc == 2;
    for (int i = 2; i < argc; ++i) wanted = wanted || std::strcmp(argv[i], game.name) == 0;
    if (wanted) failed |= MakeSeedRecording(argv[1], game);
  }
  return failed;
}
