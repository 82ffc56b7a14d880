// Record and replay end to end: a whole game played by scripted input on the
// headless platform (title, new game, opening, town, shop, a war to its end,
// results, back out) is recorded, then replayed on the headless platform and
// by the real program on SDL's dummy video driver; both end with the recorded
// state and save. A cut recording replays to its cut; a doctored checkpoint,
// a file that is no recording and the player's Escape end a replay as they
// should.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include "app/replay_session.h"
#include "app/startup.h"
#include "services/edition.h"
#include "services/replay.h"
#include "battle/battle_records.h"
#include "battle/briefing.h"
#include "battle/war_frame.h"
#include "engine/tasks.h"
#include "front/buttons.h"
#include "front/popup.h"
#include "front/shop.h"
#include "front/title.h"
#include "front/town.h"
#include "engine/tick.h"
#include "platform/headless/headless.h"
#include "platform/headless/devices_script.h"
#include "platform/headless/options_script.h"
#include "platform/controls_dialog.h"
#include "platform/control_names.h"
#include "platform/platform.h"
#include "platform/key_codes.h"
#include "engine/key_bindings.h"
#include "player/controls_file.h"
#include "player/record.h"
#include "tests/support/e2e.h"
#include "tests/support/game_run.h"

namespace {
using testing_support::ClickAt;
using testing_support::Director;
using testing_support::GameRun;
using testing_support::LiveTask;
using testing_support::Tap;
using testing_support::TitleShown;
using testing_support::TownReady;

void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) { testing_support::WriteGameFile(path, bytes); }

// Every run here starts as a new process would, the last war forgotten too.
void ForgetTheLastWar() { testing_support::ResetGameState(); }

struct Recorded {
  std::vector<uint8_t> file;
  ReplaySummary end;
  std::vector<uint8_t> save;
  bool sawShop = false, sawResults = false;
};

// The whole scripted game, recorded. Every step only reads the game to time
// its input; nothing in it changes the game's state behind the input's back.
// toWar: on to a war and its results; otherwise a while in the town, then out.
Recorded RecordAScriptedGame(const std::string& path, bool toWar) {
  Recorded out;
  ForgetTheLastWar();
  GameRun run(true);
  headless::ResetOptionsDialog();
  headless::SetSeconds(1234567);
  headless::SetTimeLimit(1200000);
  std::string reason;
  ReplayRequest request;
  request.recordPath = path;
  EXPECT_TRUE(PrepareReplay(request, &reason)) << reason;

  Director d;
  uint32_t mark = 0;
  uint32_t fightStep = 0;  // lives as long as the steps that use it
  testing_support::ThroughTheShop(d, mark, &out.sawShop);
  d.Then([&] {
    mark = FrameCount;
    if (toWar) Tap(KC_ENTER);  // off to war
    return true;
  });
  if (!toWar) {
    d.Then([&] {
      if (FrameCount < mark + 450) {
        if (FrameCount % 40 == 0) headless::MoveMouse(FrameCount % 640, (FrameCount * 7) % 480);
        return false;
      }
      Tap(KC_ESCAPE);  // the town saves and quits
      return true;
    });
  }
  if (toWar) {
  testing_support::IntoTheFight(d, mark);
  // The fight: walk about with the keys and the mouse until the war ends.
  d.Then([&] {
    if (Battle.phase == PH_FIGHT) {
      if (FrameCount >= mark + 60) {
        mark = FrameCount;
        static const int KEYS[] = {KC_UP, KC_LEFT, KC_PAD9, KC_DOWN, KC_RIGHT};
        switch (fightStep++ % 4) {
          case 0: headless::HoldKey(KEYS[fightStep % 5], 900); break;
          case 1: ClickAt(100 + 37 * (fightStep % 13), 80 + 29 * (fightStep % 11)); break;
          case 2: headless::MoveMouse(600 - 23 * (fightStep % 17), 400 - 19 * (fightStep % 13)); break;
          default: Tap(KC_SPACE, 20); break;  // a quick tap, let go within the frame
        }
      }
      return false;
    }
    return Battle.phase == PH_BANNER || Battle.phase == PH_RESULTS || TitleShown();
  });
  d.Then([&] {
    if (Battle.phase == PH_BANNER) {
      if (FrameCount >= mark + 30) {
        mark = FrameCount;
        Tap(KC_ENTER);
      }
      return false;
    }
    if (Battle.phase == PH_RESULTS) {
      out.sawResults = true;
      if (FrameCount >= mark + 60) {
        mark = FrameCount;
        Tap(KC_ENTER);
      }
      return false;
    }
    return TownReady() || TitleShown();
  });
  d.Then([] {
    Tap(KC_ESCAPE);  // the town saves and quits; the title quits
    return true;
  });
  }
  d.Install();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(d.Finished());
  headless::OnPresent(nullptr);
  out.end = LastReplaySummary();
  out.save = testing_support::ReadGameFile(run.PathOf(SAVE_FILE_NAME));
  out.file = testing_support::ReadGameFile(path);
  ClearReplayRequest();
  return out;
}

// Replays a recording on the headless platform; the exit code.
int ReplayHeadless(const std::string& path, std::function<void()> during = nullptr) {
  ForgetTheLastWar();
  GameRun run(true);
  headless::ResetOptionsDialog();
  headless::SetSeconds(99);  // another clock: the recorded seed must win
  headless::SetTimeLimit(1200000);
  if (during) during();
  std::string reason;
  ReplayRequest request;
  request.replayPath = path;
  request.fast = true;
  if (!PrepareReplay(request, &reason)) {
    ADD_FAILURE() << reason;
    return -1;
  }
  int code = run.Run();
  // The replay played in its own folder, not the program's.
  EXPECT_FALSE(std::filesystem::exists(run.PathOf(SAVE_FILE_NAME)));
  EXPECT_EQ(headless::LastOptionsDialog().shown, 0);
  return code;
}

struct ProgramRun {
  int code = -1;
  std::string out, err;
};

// The real program with the given arguments, on SDL's dummy drivers. With
// gameRunning, another copy of the game holds the single-instance lock.
ProgramRun RunProgram(const std::string& arguments, bool gameRunning = false) {
  ProgramRun r;
  char folder[] = "/tmp/korvel-prog-XXXXXX";
  if (!mkdtemp(folder)) return r;
  std::string f = folder;
  int lock = -1;
  if (gameRunning) {
    lock = open((f + "/" + INSTANCE_LOCK_NAME + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0 || flock(lock, LOCK_EX | LOCK_NB) != 0) ADD_FAILURE() << "cannot hold the lock";
  }
  std::string command = "cd " + f + " && XDG_RUNTIME_DIR=" + f +
                        " SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" KORVEL_PROGRAM
                        "' " + arguments + " >" + f + "/out 2>" + f + "/err";
  int status = std::system(command.c_str());
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::vector<uint8_t> o = testing_support::ReadGameFile(f + "/out"), e = testing_support::ReadGameFile(f + "/err");
  r.out.assign(o.begin(), o.end());
  r.err.assign(e.begin(), e.end());
  if (lock >= 0) close(lock);
  std::error_code ec;
  std::filesystem::remove_all(f, ec);
  return r;
}

std::string SummaryLine(const ReplaySummary& s) {
  char line[128];
  char save[16] = "none";
  if (s.haveSave) std::snprintf(save, sizeof save, "%08x", s.saveCrc);
  std::snprintf(line, sizeof line, "frames replayed %u, state checksum %08x, save file crc32 %s\n", s.frames,
                s.checksum, save);
  return line;
}

class RecordReplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::BuiltArchiveExists()) GTEST_SKIP() << "this build made no data.pac";
    SelectEdition(STANDARD_EDITION);
    char made[] = "/tmp/korvel-rec-XXXXXX";
    folder = mkdtemp(made);
  }
  void TearDown() override {
    headless::OnPresent(nullptr);
    ClearReplayRequest();
    testing_support::ResetGameState();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
  std::string PathOf(const char* name) const { return folder + "/" + name; }
  // A short game (title, new game, town, shop, out), recorded.
  Recorded RecordAShortGame() {
    Recorded r = RecordAScriptedGame(PathOf("town.krec"), false);
    EXPECT_TRUE(r.sawShop);
    EXPECT_GT(r.end.frames, 2 * REPLAY_CHECK_EVERY);
    return r;
  }
  std::string folder;
};

TEST_F(RecordReplayTest, AWholeGameReplaysHeadlessAndInTheRealProgramToTheRecordedEnd) {
  Recorded recorded = RecordAScriptedGame(PathOf("war.krec"), true);
  EXPECT_TRUE(recorded.sawShop);
  EXPECT_TRUE(recorded.sawResults);
  ASSERT_TRUE(recorded.end.valid);
  EXPECT_GT(recorded.end.frames, 1000u);
  ASSERT_EQ(recorded.save.size(), static_cast<size_t>(RECORD_SIZE));
  ASSERT_TRUE(recorded.end.haveSave);
  // Runs of equal snapshots keep a whole game small.
  EXPECT_LT(recorded.file.size(), 40u * recorded.end.frames);

  EXPECT_EQ(ReplayHeadless(PathOf("war.krec")), 0);
  const ReplaySummary& s = LastReplaySummary();
  ASSERT_TRUE(s.valid);
  EXPECT_EQ(s.text, "");
  EXPECT_EQ(s.frames, recorded.end.frames);
  EXPECT_EQ(s.checksum, recorded.end.checksum);
  ASSERT_TRUE(s.haveSave);
  EXPECT_EQ(s.saveCrc, recorded.end.saveCrc);

  ProgramRun r = RunProgram("--replay '" + PathOf("war.krec") + "' --fast");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, SummaryLine(recorded.end)) << r.err;
}

// The saves a player's leaving makes are kept in the recording where they
// were made: the page hidden in the town (the game plays on, the player
// trades again), then the close box in the town. The replay saves at the
// same two places, headless and in the real program, and ends with the
// recorded state and save; a replay that saved nowhere would differ at the
// checkpoint after the first.
TEST_F(RecordReplayTest, SavesMadeAsThePlayerLeftAreReplayedWhereTheyWereMade) {
  ForgetTheLastWar();
  Recorded recorded;
  {
    GameRun run(true);
    headless::ResetOptionsDialog();
    headless::SetSeconds(1234567);
    headless::SetTimeLimit(1200000);
    std::string reason;
    ReplayRequest request;
    request.recordPath = PathOf("left.krec");
    ASSERT_TRUE(PrepareReplay(request, &reason)) << reason;
    Director d;
    uint32_t mark = 0;
    int32_t goldWhenHidden = 0;
    testing_support::ThroughTheShop(d, mark);
    d.Then([&] {
      goldWhenHidden = Player.gold;
      headless::HidePage();
      mark = FrameCount;
      return true;
    });
    d.Then([&] {
      // Past a checkpoint, then an offer the gold is enough for bought.
      if (FrameCount < mark + REPLAY_CHECK_EVERY + 10 || !TownReady()) return false;
      int slot = 0;
      while (slot < SHOP_SLOTS && (OfferEmpty(slot) || !CanAfford(slot))) ++slot;
      EXPECT_LT(slot, SHOP_SLOTS) << "the new game's gold buys something";
      if (const MenuButton* offer = GameButtons.Find(static_cast<uint16_t>(slot + 1))) ClickAt(offer->x + 4, offer->y + 4);
      mark = FrameCount;
      return true;
    });
    d.Then([&] {
      if (FrameCount < mark + 80 || !TownReady()) return false;
      EXPECT_NE(Player.gold, goldWhenHidden) << "the second trade changed the gold";
      headless::PressCloseBox();
      return true;
    });
    d.Install();
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(d.Finished());
    headless::OnPresent(nullptr);
    recorded.end = LastReplaySummary();
    recorded.save = testing_support::ReadGameFile(run.PathOf(SAVE_FILE_NAME));
    recorded.file = testing_support::ReadGameFile(PathOf("left.krec"));
    ClearReplayRequest();
  }
  ASSERT_TRUE(recorded.end.valid);
  ASSERT_EQ(recorded.save.size(), static_cast<size_t>(RECORD_SIZE));
  // Two leavings in the stream, in a recording of the newer format.
  ReplayHeader h;
  size_t used = 0;
  std::string reason;
  ASSERT_TRUE(DecodeReplayHeader(recorded.file.data(), recorded.file.size(), &h, &used, &reason)) << reason;
  EXPECT_EQ(h.formatVersion, REPLAY_FORMAT_VERSION);
  ReplayStreamReader reader(recorded.file.data() + used, recorded.file.size() - used);
  ReplayRecord r;
  int left = 0;
  while (reader.Next(&r)) left += r.kind == REC_LEFT;
  EXPECT_EQ(left, 2);

  EXPECT_EQ(ReplayHeadless(PathOf("left.krec")), 0);
  const ReplaySummary& s = LastReplaySummary();
  EXPECT_EQ(s.text, "");
  EXPECT_EQ(s.ending, REPLAY_RAN_OUT);
  EXPECT_EQ(s.frames, recorded.end.frames);
  EXPECT_EQ(s.checksum, recorded.end.checksum);
  EXPECT_EQ(s.saveCrc, recorded.end.saveCrc);

  ProgramRun program = RunProgram("--replay '" + PathOf("left.krec") + "' --fast");
  EXPECT_EQ(program.code, 0) << program.err;
  EXPECT_EQ(program.out, SummaryLine(recorded.end)) << program.err;
}

// A game holds the single-instance lock: a replay plays beside it all the
// same, and a second game is turned away at once, saying so in one line.
TEST_F(RecordReplayTest, AReplayRunsBesideAGameAndASecondGameIsTurnedAway) {
  Recorded recorded = RecordAShortGame();
  ProgramRun replay = RunProgram("--replay '" + PathOf("town.krec") + "' --fast", true);
  EXPECT_EQ(replay.code, 0) << replay.err;
  EXPECT_EQ(replay.out, SummaryLine(recorded.end)) << replay.err;

  ProgramRun second = RunProgram("", true);
  EXPECT_EQ(second.code, EXIT_ALREADY_RUNNING);
  EXPECT_EQ(second.err, "korvel: another copy of KORVEL is already running\n");
  EXPECT_EQ(second.out, "");
}

// Every recording kept in the source tree (the fuzz seeds among them) still
// replays to its end in the real program: a recording the game has drifted
// from is stale, and `--target regenerate_recordings` makes it again.
TEST_F(RecordReplayTest, EveryRecordingInTheTreeReplaysToItsEnd) {
  std::vector<std::string> recordings;
  std::error_code ec;
  std::filesystem::recursive_directory_iterator walk(KORVEL_SOURCE_DIR, ec), end;
  for (; walk != end; walk.increment(ec)) {
    std::string name = walk->path().filename().string();
    bool buildFolder = walk.depth() == 0 && name.rfind("build", 0) == 0;
    if (walk->is_directory() && (buildFolder || name[0] == '.')) {
      walk.disable_recursion_pending();
      continue;
    }
    if (walk->path().extension() == ".krec") recordings.push_back(walk->path().string());
  }
  ASSERT_FALSE(recordings.empty()) << "no recording under " << KORVEL_SOURCE_DIR;
  for (const std::string& path : recordings) {
    ProgramRun r = RunProgram("--replay '" + path + "' --fast");
    EXPECT_EQ(r.code, 0) << path << ": " << r.err;
    EXPECT_EQ(r.err, "") << path;
    EXPECT_EQ(r.out.rfind("frames replayed ", 0), 0u) << path << ": " << r.out;
  }
}

TEST_F(RecordReplayTest, ACutRecordingReplaysToTheCutAndEndsCleanly) {
  Recorded recorded = RecordAShortGame();
  const std::vector<uint8_t>& whole = recorded.file;
  ASSERT_GT(whole.size(), 600u);
  // In the middle of the stream, many frames are lost; one byte short, only
  // the end mark is: every frame runs, to the recorded state and save.
  struct Cut {
    size_t at;
    bool losesFrames;
  };
  for (Cut cut : {Cut{whole.size() / 2, true}, Cut{whole.size() - 1, false}}) {
    SCOPED_TRACE("cut at byte " + std::to_string(cut.at));
    WriteAll(PathOf("cut.krec"), std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<ptrdiff_t>(cut.at)));
    ProgramRun r = RunProgram("--replay '" + PathOf("cut.krec") + "' --fast");
    EXPECT_EQ(r.code, 0) << r.err;
    // Where it ended: the frame, and the byte where the recording stops.
    unsigned frames = 0, checksum = 0, endFrame = 0, endByte = 0;
    ASSERT_EQ(std::sscanf(r.out.c_str(), "frames replayed %u, state checksum %x", &frames, &checksum), 2) << r.out;
    size_t said = r.err.find("replay ended at frame ");
    ASSERT_NE(said, std::string::npos) << r.err;
    ASSERT_EQ(std::sscanf(r.err.c_str() + said, "replay ended at frame %u: the recording is cut short at byte %u",
                          &endFrame, &endByte),
              2)
        << r.err;
    EXPECT_EQ(endFrame, frames);
    EXPECT_LE(endByte, cut.at);
    EXPECT_GT(endByte + 64, cut.at);  // no more than a record before the cut
    EXPECT_GT(frames, 0u);
    if (cut.losesFrames)
      EXPECT_LT(frames, recorded.end.frames);
    else
      EXPECT_EQ(r.out, SummaryLine(recorded.end));
  }
}

// What a recording on disk holds: the snapshots after which a frame ran
// (the game's frames and the steps of its transitions), and the frame count
// of its end mark (-1 without one).
struct OnDisk {
  uint32_t dueSnapshots = 0;
  int64_t endFrame = -1;
};
OnDisk ReadOnDisk(const std::vector<uint8_t>& file) {
  OnDisk out;
  ReplayHeader h;
  size_t used = 0;
  std::string reason;
  if (!DecodeReplayHeader(file.data(), file.size(), &h, &used, &reason)) return out;
  ReplayStreamReader reader(file.data() + used, file.size() - used);
  ReplayRecord r;
  while (reader.Next(&r)) {
    EXPECT_EQ(out.endFrame, -1) << "a record after the end mark";
    if (r.kind == REC_POLLS && (r.poll.clock & POLL_FRAME_DUE)) out.dueSnapshots += r.count;
    if (r.kind == REC_END) out.endFrame = r.frame;
  }
  EXPECT_FALSE(reader.Broken());  // written in whole records
  return out;
}

TEST_F(RecordReplayTest, WhatIsRecordedReachesTheDiskWithinASecond) {
  testing_support::ResetGameState();
  GameRun run(true);
  headless::ResetOptionsDialog();
  headless::SetTimeLimit(600000);
  std::string reason;
  ReplayRequest request;
  request.recordPath = PathOf("live.krec");
  ASSERT_TRUE(PrepareReplay(request, &reason)) << reason;
  // The player idles on the title (long runs of equal snapshots) and moves
  // the mouse now and then; a kill at any moment loses at most a second, that
  // is 20 presented frames, besides the frame under way and the two frames
  // start-up presents before its first snapshot (the cleared frame, the
  // title's first picture).
  int looks = 0;
  Director d;
  d.Then([&] {
    if (FrameCount < 60 || FrameCount % 37 != 0) return false;
    if (FrameCount % 2) headless::MoveMouse(FrameCount % 640, 100);
    OnDisk now = ReadOnDisk(testing_support::ReadGameFile(PathOf("live.krec")));
    uint32_t presented = headless::PresentCount();
    EXPECT_LE(now.dueSnapshots, presented);
    EXPECT_GE(now.dueSnapshots + 23, presented) << "at frame " << FrameCount;
    EXPECT_EQ(now.endFrame, -1);
    if (++looks < 12) return false;
    headless::PressCloseBox();
    return true;
  });
  d.Install();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(d.Finished());
  // Closed cleanly: every frame is there, and the end mark.
  OnDisk closed = ReadOnDisk(testing_support::ReadGameFile(PathOf("live.krec")));
  EXPECT_EQ(closed.dueSnapshots + 2, headless::PresentCount());
  EXPECT_EQ(closed.endFrame, FrameCount);
  ReplaySummary recorded = LastReplaySummary();

  // Closed by the close box, it replays until its snapshots run out.
  EXPECT_EQ(ReplayHeadless(PathOf("live.krec")), 0);
  const ReplaySummary& s = LastReplaySummary();
  EXPECT_EQ(s.ending, REPLAY_RAN_OUT);
  EXPECT_EQ(s.text, "");
  EXPECT_EQ(s.frames, recorded.frames);
  EXPECT_EQ(s.checksum, recorded.checksum);
}

// The offset of the n-th checkpoint's checksum in a recording.
size_t CheckpointChecksumAt(const std::vector<uint8_t>& file, int n) {
  ReplayHeader h;
  size_t used = 0;
  std::string reason;
  if (!DecodeReplayHeader(file.data(), file.size(), &h, &used, &reason)) return 0;
  ReplayStreamReader reader(file.data() + used, file.size() - used);
  ReplayRecord r;
  while (reader.Next(&r))
    if (r.kind == REC_CHECKPOINT && n-- == 0) return used + reader.Offset() - 4;
  return 0;
}

TEST_F(RecordReplayTest, AStateThatDriftsStopsTheReplayNamingTheFrame) {
  Recorded recorded = RecordAShortGame();
  std::vector<uint8_t> file = recorded.file;
  size_t at = CheckpointChecksumAt(file, 1);
  ASSERT_NE(at, 0u);
  file[at] ^= 0x01;
  WriteAll(PathOf("drift.krec"), file);
  EXPECT_EQ(ReplayHeadless(PathOf("drift.krec")), EXIT_REPLAY_DIFFERS);
  const ReplaySummary& s = LastReplaySummary();
  EXPECT_EQ(s.ending, REPLAY_MISMATCH);
  uint32_t frame = 2 * REPLAY_CHECK_EVERY;
  EXPECT_EQ(s.frames, frame);
  EXPECT_NE(s.text.find("differs from the recording at frame " + std::to_string(frame)), std::string::npos) << s.text;
}

TEST_F(RecordReplayTest, EscapeEndsTheReplay) {
  Recorded recorded = RecordAShortGame();
  // Pressed a third of the way through: a fast replay's clock runs at the
  // pace of its polls, so the moment is counted in presented frames.
  const uint32_t pressAt = recorded.end.frames / 3;
  EXPECT_EQ(ReplayHeadless(PathOf("town.krec"), [pressAt] {
              headless::OnPresent([pressAt] {
                if (headless::PresentCount() != pressAt) return;
                headless::KeyDown(KC_ESCAPE);
                headless::KeyUp(KC_ESCAPE);
              });
            }),
            0);
  const ReplaySummary& s = LastReplaySummary();
  EXPECT_EQ(s.ending, REPLAY_STOPPED);
  EXPECT_LT(s.frames, recorded.end.frames);
  EXPECT_NE(s.text.find("stopped by the player"), std::string::npos);
}

TEST_F(RecordReplayTest, WhatIsNoRecordingIsRefusedWithExitCode2) {
  Recorded recorded = RecordAShortGame();
  std::vector<uint8_t> damaged = recorded.file;
  damaged[12] ^= 0x10;
  WriteAll(PathOf("damaged.krec"), damaged);
  WriteAll(PathOf("save.dat"), recorded.save);
  struct Case {
    std::string arguments;
    const char* says;
  };
  const Case cases[] = {
      {"--replay '" + PathOf("save.dat") + "'", "not a KORVEL recording"},
      {"--replay '" + PathOf("damaged.krec") + "' --fast", "header is damaged"},
      {"--replay '" + PathOf("missing.krec") + "'", "cannot open"},
  };
  for (const Case& c : cases) {
    ProgramRun r = RunProgram(c.arguments);
    EXPECT_EQ(r.code, 2) << c.arguments;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// Recorded under the player's own controls (confirm on Z and on the left
// shoulder), a game replays to the same line under others: a recording holds
// the snapshots as the bindings made them, and a replay reads no k_keys.cfg.
TEST_F(RecordReplayTest, AGameRecordedUnderThePlayersOwnControlsReplaysTheSameUnderOthers) {
  testing_support::ResetGameState();
  GameRun run(true);
  headless::ResetOptionsDialog();
  headless::SetSeconds(7654321);
  headless::SetTimeLimit(600000);
  headless::PlugController();
  headless::ScriptControlsPage({headless::PageChoose(ACTION_CONFIRM, plat::CELL_KEY_1), headless::PageKey('Z'),
                                headless::PageChoose(ACTION_CONFIRM, plat::CELL_PAD),
                                headless::PagePad(plat::PADCTL_LEFT_SHOULDER)},
                               true);
  headless::ScriptOptionsDialog(1, 0);
  std::string reason;
  ReplayRequest request;
  request.recordPath = PathOf("remapped.krec");
  ASSERT_TRUE(PrepareReplay(request, &reason)) << reason;
  auto pressShoulder = [] {
    headless::SetController(plat::ControllerReading{plat::PADBTN_LEFT_SHOULDER});
    headless::At(headless::Clock() + 70, [] { headless::SetController(plat::ControllerReading{}); });
  };
  uint32_t mark = 0;
  Director d;
  d.Then([] {
    if (!TitleShown()) return false;
    Tap('Z');  // a new game
    return true;
  });
  d.Then([&] {
    if (!(LiveTask(TASK_ID_SCREEN) == Opening && OpeningState == OPENING_WAIT)) return false;
    pressShoulder();
    return true;
  });
  d.Then([&] {
    if (!TownReady()) return false;
    const MenuButton* offer = GameButtons.Find(1);
    if (offer) ClickAt(offer->x + 4, offer->y + 4);
    return true;
  });
  d.Then([&] {
    if (ActivePopup.state != POPUP_OPEN) return false;
    Tap('Z');  // the shop's box
    return true;
  });
  d.Then([&] {
    if (!TownReady() || ActivePopup.state != POPUP_IDLE) return false;
    mark = FrameCount;
    return true;
  });
  d.Then([&] {
    if (FrameCount < mark + 40) return false;
    Tap(KC_ESCAPE);  // the town saves and quits
    return true;
  });
  d.Install();
  EXPECT_EQ(run.Run(), 0);
  headless::OnPresent(nullptr);
  EXPECT_TRUE(d.Finished());
  const ReplaySummary recorded = LastReplaySummary();
  ASSERT_TRUE(recorded.valid);
  ASSERT_TRUE(recorded.haveSave);
  ClearReplayRequest();
  std::vector<uint8_t> controls = testing_support::ReadGameFile(run.PathOf(CONTROLS_FILE_NAME));
  EXPECT_NE(std::string(controls.begin(), controls.end()).find("confirm = Z, pad leftshoulder"), std::string::npos);

  // Beside the program that replays, controls of yet another player.
  EXPECT_EQ(ReplayHeadless(PathOf("remapped.krec"),
                           [] {
                             const std::string other = "confirm = Q, pad x\ndeep_restock = pad a\n";
                             WriteAll(plat::ProgramFolder() + CONTROLS_FILE_NAME, {other.begin(), other.end()});
                           }),
            0);
  const ReplaySummary& s = LastReplaySummary();
  EXPECT_EQ(s.text, "");
  EXPECT_EQ(s.frames, recorded.frames);
  EXPECT_EQ(s.checksum, recorded.checksum);
  EXPECT_EQ(s.saveCrc, recorded.saveCrc);
  EXPECT_TRUE(headless::Boxes().empty());

  // And the real program, with the game's own controls.
  ProgramRun r = RunProgram("--replay '" + PathOf("remapped.krec") + "' --fast");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.out, SummaryLine(recorded)) << r.err;
}

}  // namespace
