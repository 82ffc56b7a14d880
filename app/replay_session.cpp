// Recording and replaying, seen from the shell: flags, the replay's own
// folder, seeding, the header, the checksum of the game state and the end.
#include "app/replay_session.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "services/edition.h"
#include "services/replay.h"
#include "battle/battle_records.h"
#include "engine/option_flags.h"
#include "engine/random.h"
#include "gfx/archive.h"
#include "gfx/draw.h"
#include "input/pad.h"
#include "player/record.h"
#include "player/unit.h"
#include "services/game_folders.h"

namespace {
ReplayRequest request;
ReplayHeader header;
std::string replayFolder;  // the temporary folder a replay plays in
ReplaySummary summary;

bool WriteBytes(const std::string& path, const uint8_t* bytes, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

bool ReadBytes(const std::string& path, std::vector<uint8_t>* bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t chunk[4096];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes->insert(bytes->end(), chunk, chunk + n);
  bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

void RemoveReplayFolder() {
  if (replayFolder.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(replayFolder, ec);
  replayFolder.clear();
}
}  // namespace

bool PrepareReplay(const ReplayRequest& r, std::string* reason) {
  ClearReplayRequest();
  request = r;
  if (request.replayPath.empty()) return true;
  if (!LoadReplay(request.replayPath.c_str(), &header, reason)) {
    request = ReplayRequest{};
    return false;
  }
  bool touch = header.edition == 1;
  if (touch != CurrentEdition().touch) {
    *reason = touch ? "recorded by the touch edition; replay it with korvel_touch"
                    : "recorded by the standard edition; replay it with korvel";
    EndReplaySession();
    request = ReplayRequest{};
    return false;
  }
  if (header.programVersion != CurrentEdition().version)
    std::fprintf(stderr, "korvel: recorded by version %s, replayed by %s; it may drift\n",
                 header.programVersion.c_str(), CurrentEdition().version);
  return true;
}

bool EnterReplayFolder() {
  if (request.replayPath.empty()) return true;
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvel-replay-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) return false;
  replayFolder = std::string(name.data()) + "/";
  // The archive is read where it is; the save and options are the recorded
  // ones, in a folder of their own, so the player's own never change.
  if (header.hasSave && !WriteBytes(replayFolder + SAVE_FILE_NAME, header.save.data(), header.save.size())) return false;
  if (replayFolder.size() + 64 >= sizeof SaveDir) return false;
  std::snprintf(SaveDir, sizeof SaveDir, "%s", replayFolder.c_str());
  StartPlaying(request.fast);
  return true;
}

bool RecordedOptions(uint8_t* options) {
  if (!ReplayPlaying()) return false;
  *options = header.options;
  return true;
}

void SeedGameRandom() {
  if (ReplayPlaying()) {
    GameRandom.SeedWith(header.seed);
  } else {
    GameRandom.Seed();
  }
}

void BeginRecording() {
  if (request.recordPath.empty() || ReplayPlaying()) return;
  ReplayHeader h;
  h.edition = CurrentEdition().touch ? 1 : 0;
  h.programVersion = CurrentEdition().version;
  h.seed = GameRandom.SeedValue();
  h.options = OptionFlags;
  std::vector<uint8_t> save;
  if (ReadBytes(BuildDataPath(SAVE_FILE_NAME), &save) && save.size() <= REPLAY_MAX_SAVE) {
    h.hasSave = true;
    h.save = save;
  }
  std::string error;
  if (!StartRecording(request.recordPath.c_str(), h, &error)) std::fprintf(stderr, "korvel: %s\n", error.c_str());
}

int FinishReplaySession(int code) {
  if (ReplayRecording()) {
    StopRecording(FrameCount);
    summary = ReplaySummary{};
    summary.valid = true;
    summary.frames = FrameCount;
    summary.checksum = GameStateChecksum();
    summary.haveSave = FileCrc32(BuildDataPath(SAVE_FILE_NAME), &summary.saveCrc);
    return code;
  }
  if (!ReplayPlaying()) return code;
  ReplayEnding ending = CurrentReplayEnding();
  if (!ReplayEndingText().empty())
    std::fprintf(stderr, "korvel: replay ended at frame %u: %s\n", FrameCount, ReplayEndingText().c_str());
  bool endedEarly = ending == REPLAY_RUNNING && ReplayPollsLeft();
  std::string cut = ending == REPLAY_RUNNING && !endedEarly ? ReplayCutText() : "";
  if (endedEarly)
    std::fprintf(stderr, "korvel: replay ended at frame %u: the game ended before the recording did\n", FrameCount);
  else if (!cut.empty())
    std::fprintf(stderr, "korvel: replay ended at frame %u: %s\n", FrameCount, cut.c_str());
  uint32_t saveCrc = 0;
  bool haveSave = FileCrc32(replayFolder + SAVE_FILE_NAME, &saveCrc);
  char save[32];
  std::snprintf(save, sizeof save, haveSave ? "%08x" : "none", saveCrc);
  summary = ReplaySummary{};
  summary.valid = true;
  summary.frames = FrameCount;
  summary.checksum = GameStateChecksum();
  summary.haveSave = haveSave;
  summary.saveCrc = saveCrc;
  summary.ending = ending;
  summary.text = cut.empty() ? ReplayEndingText() : cut;
  if (!cut.empty()) summary.ending = REPLAY_CUT;
  std::printf("frames replayed %u, state checksum %08x, save file crc32 %s\n", FrameCount, summary.checksum, save);
  std::fflush(stdout);
  EndReplaySession();
  StopFeedingPad();
  RemoveReplayFolder();
  if (ending == REPLAY_MISMATCH || endedEarly) return EXIT_REPLAY_DIFFERS;
  return code;
}

const ReplaySummary& LastReplaySummary() { return summary; }

bool ReplayRequested() { return !request.replayPath.empty(); }

void ClearReplayRequest() {
  summary = ReplaySummary{};
  EndReplaySession();
  StopFeedingPad();
  RemoveReplayFolder();
  request = ReplayRequest{};
  header = ReplayHeader{};
}

uint32_t GameStateChecksum() {
  uint32_t crc = Crc32(reinterpret_cast<const uint8_t*>(&Player), sizeof Player);
  crc = Crc32(reinterpret_cast<const uint8_t*>(&Battle), sizeof Battle, crc);
  crc = Crc32(reinterpret_cast<const uint8_t*>(UnitTable), sizeof UnitTable, crc);
  crc = Crc32(reinterpret_cast<const uint8_t*>(SquadTable), sizeof SquadTable, crc);
  uint32_t random[2] = {GameRandom.SeedValue(), GameRandom.Draws()};
  return Crc32(reinterpret_cast<const uint8_t*>(random), sizeof random, crc);
}

bool FileCrc32(const std::string& path, uint32_t* crc) {
  std::vector<uint8_t> bytes;
  if (!ReadBytes(path, &bytes)) return false;
  *crc = Crc32(bytes.data(), bytes.size());
  return true;
}
