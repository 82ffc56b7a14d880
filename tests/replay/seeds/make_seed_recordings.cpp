// Makes the recordings shipped in the tree (the replay fuzz target's seeds)
// from the game as it is now: a scripted game is played on the headless
// platform and recorded, replayed once to be sure it replays to its end, and
// only then written over the old recording. Run it through the build:
//
//   cmake --build <build folder> --target regenerate_recordings
//
// The same game, data and program give the same bytes, so a recording only
// changes when the game's behaviour did.
#include <cstdint>
#include <cstdio>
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

// Title, new game, the opening, a trade in the shop, to war, the briefing,
// a short fight of walking, clicking, a rush and a formation, then the close
// box. True when every step was reached.
bool PlaySeedGame(const std::string& path) {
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
  uint32_t mark = 0;
  uint32_t step = 0;
  ThroughTheShop(d, mark);
  d.Then([] {
    Tap(KC_ENTER);  // off to war
    return true;
  });
  IntoTheFight(d, mark);
  d.Then([&] {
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
  d.Install();
  run.Run();
  headless::OnPresent(nullptr);
  bool finished = d.Finished() && LastReplaySummary().valid;
  ClearReplayRequest();
  return finished;
}

// Replays the recording as the game would; true when it ran to its end with
// every checkpoint agreeing.
bool ReplaysToItsEnd(const std::string& path) {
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
  bool ranOut = LastReplaySummary().ending == REPLAY_RAN_OUT;
  ClearReplayRequest();
  return code == 0 && ranOut;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_seed_recordings <folder of the replay seeds>\n");
    return 2;
  }
  if (!BuiltArchiveExists()) {
    std::fprintf(stderr, "make_seed_recordings: this build made no data.pac\n");
    return 1;
  }
  SelectEdition(STANDARD_EDITION);
  std::string target = std::string(argv[1]) + "/game.krec";
  std::string fresh = target + ".new";
  if (!PlaySeedGame(fresh) || !ReplaysToItsEnd(fresh)) {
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
