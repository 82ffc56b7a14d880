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
#include "engine/tick.h"
#include "input/pad.h"
#include "player/record.h"
#include "services/game_folders.h"

namespace {
// What this run records or replays, and how the last session ended.
struct ReplaySessionState {
  // An empty replayPath means this run replays nothing.
  ReplayRequest request;
  // The loaded recording's header, which gives the seed, the options byte and the recorded save.
  ReplayHeader header;
  std::string folder;  // the temporary folder a replay plays in
  // Outlives the session that filled it, so it can still be read after the replay's folder has
  // been removed.
  ReplaySummary summary;
};
ReplaySessionState session;

// True only when every byte was written and the close succeeded, so a short write or a failed
// flush on close both report failure.
bool WriteBytes(const std::string& path, const uint8_t* bytes, size_t size) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(bytes, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}

// Appends to *bytes without clearing it first; an empty file returns true and adds nothing.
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

// The error_code form does not throw; a failed removal is ignored, and the folder's name is
// forgotten either way.
void RemoveReplayFolder() {
  if (session.folder.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(session.folder, ec);
  session.folder.clear();
}
}  // namespace

bool PrepareReplay(const ReplayRequest& r, std::string* reason) {
  // Clearing first ends any earlier session, pad feed and folder before the new request is stored.
  ClearReplayRequest();
  session.request = r;
  // A run that only records, or plays normally, loads nothing and succeeds.
  if (session.request.replayPath.empty()) return true;
  if (!LoadReplay(session.request.replayPath.c_str(), &session.header, reason)) {
    session.request = ReplayRequest{};
    return false;
  }
  // An edition byte of 1 means touch, as BeginRecording writes it.
  bool touch = session.header.edition == 1;
  if (touch != CurrentEdition().touch) {
    *reason = touch ? "recorded by the touch edition; replay it with korvel_touch"
                    : "recorded by the standard edition; replay it with korvel";
    EndReplaySession();
    session.request = ReplayRequest{};
    return false;
  }
  // A version difference only warns on stderr; the replay still goes ahead.
  if (session.header.programVersion != CurrentEdition().version)
    std::fprintf(stderr, "korvel: recorded by version %s, replayed by %s; it may drift\n",
                 session.header.programVersion.c_str(), CurrentEdition().version);
  return true;
}

bool EnterReplayFolder() {
  if (session.request.replayPath.empty()) return true;
  const char* tmp = std::getenv("TMPDIR");
  // Uses TMPDIR when it is set and not empty, else /tmp; mkdtemp rewrites the six X's in place, so
  // it is given a writable NUL-terminated copy rather than the string's own buffer.
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/korvel-replay-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (!mkdtemp(name.data())) return false;
  session.folder = std::string(name.data()) + "/";
  // The archive is read where it is; the save and options are the recorded
  // ones, in a folder of their own, so the player's own never change.
  const ReplayHeader& h = session.header;
  if (h.hasSave && !WriteBytes(session.folder + SAVE_FILE_NAME, h.save.data(), h.save.size())) return false;
  // The folder's path must leave more than 64 bytes of SaveDir free, else the replay is refused.
  if (session.folder.size() + 64 >= sizeof SaveDir) return false;
  std::snprintf(SaveDir, sizeof SaveDir, "%s", session.folder.c_str());
  StartPlaying(session.request.fast);
  return true;
}

// Outside playback *options is left alone and the caller asks the player instead.
bool RecordedOptions(uint8_t* options) {
  if (!ReplayPlaying()) return false;
  *options = session.header.options;
  return true;
}

void SeedGameRandom() {
  if (ReplayPlaying()) {
    GameRandom.SeedWith(session.header.seed);
  } else {
    GameRandom.Seed();
  }
}

void BeginRecording() {
  // The header takes GameRandom's seed and OptionFlags as they are now, so seeding and the options
  // must come before this call.
  if (session.request.recordPath.empty() || ReplayPlaying()) return;
  ReplayHeader h;
  h.edition = CurrentEdition().touch ? 1 : 0;
  h.programVersion = CurrentEdition().version;
  h.seed = GameRandom.SeedValue();
  h.options = OptionFlags;
  std::vector<uint8_t> save;
  // A save that cannot be read, or is larger than REPLAY_MAX_SAVE, is recorded as no save at all.
  if (ReadBytes(BuildDataPath(SAVE_FILE_NAME), &save) && save.size() <= REPLAY_MAX_SAVE) {
    h.hasSave = true;
    h.save = save;
  }
  std::string error;
  // A failure to start recording is only reported on stderr; the run carries on.
  if (!StartRecording(session.request.recordPath.c_str(), h, &error)) std::fprintf(stderr, "korvel: %s\n", error.c_str());
}

int FinishReplaySession(int code) {
  // The recording branch hands back the caller's code unchanged, after noting the frames, the
  // state checksum and the CRC of the player's own save.
  if (ReplayRecording()) {
    StopRecording(FrameCount);
    session.summary = ReplaySummary{};
    session.summary.valid = true;
    session.summary.frames = FrameCount;
    session.summary.checksum = GameStateChecksum();
    session.summary.haveSave = FileCrc32(BuildDataPath(SAVE_FILE_NAME), &session.summary.saveCrc);
    return code;
  }
  if (!ReplayPlaying()) return code;
  ReplayEnding ending = CurrentReplayEnding();
  if (!ReplayEndingText().empty())
    std::fprintf(stderr, "korvel: replay ended at frame %u: %s\n", FrameCount, ReplayEndingText().c_str());
  // Ended early means the ending still reads as running while recorded polls remain; only when
  // none remain is ReplayCutText consulted for a cut.
  bool endedEarly = ending == REPLAY_RUNNING && ReplayPollsLeft();
  std::string cut = ending == REPLAY_RUNNING && !endedEarly ? ReplayCutText() : "";
  if (endedEarly)
    std::fprintf(stderr, "korvel: replay ended at frame %u: the game ended before the recording did\n", FrameCount);
  else if (!cut.empty())
    std::fprintf(stderr, "korvel: replay ended at frame %u: %s\n", FrameCount, cut.c_str());
  uint32_t saveCrc = 0;
  bool haveSave = FileCrc32(session.folder + SAVE_FILE_NAME, &saveCrc);
  char save[32];
  // With no save the format has no conversion, so "none" is printed and saveCrc is ignored.
  std::snprintf(save, sizeof save, haveSave ? "%08x" : "none", saveCrc);
  session.summary = ReplaySummary{};
  session.summary.valid = true;
  session.summary.frames = FrameCount;
  session.summary.checksum = GameStateChecksum();
  session.summary.haveSave = haveSave;
  session.summary.saveCrc = saveCrc;
  session.summary.ending = ending;
  session.summary.text = cut.empty() ? ReplayEndingText() : cut;
  // A cut overrides the summary's ending, but the exit code below still goes by the original
  // ending.
  if (!cut.empty()) session.summary.ending = REPLAY_CUT;
  std::printf("frames replayed %u, state checksum %08x, save file crc32 %s\n", FrameCount, session.summary.checksum, save);
  std::fflush(stdout);
  // The save's CRC was read from the replay folder above, which is why the folder is removed only
  // after it.
  EndReplaySession();
  StopFeedingPad();
  RemoveReplayFolder();
  // Only a mismatch or an early end changes the exit code; a cut or a clean end keeps the caller's
  // code.
  if (ending == REPLAY_MISMATCH || endedEarly) return EXIT_REPLAY_DIFFERS;
  return code;
}

const ReplaySummary& LastReplaySummary() { return session.summary; }

bool ReplayRequested() { return !session.request.replayPath.empty(); }

void ClearReplayRequest() {
  EndReplaySession();
  StopFeedingPad();
  RemoveReplayFolder();
  session = ReplaySessionState{};
}

// Chains one CRC through the player record, the first WAR_CHECKSUMMED_BYTES of CurrentWar, then
// the seed and the draw count, so two runs match only when all three agree.
uint32_t GameStateChecksum() {
  uint32_t crc = Crc32(reinterpret_cast<const uint8_t*>(&Player), sizeof Player);
  // The war's checksummed part: its counters, units and squads in one piece.
  crc = Crc32(reinterpret_cast<const uint8_t*>(&CurrentWar), WAR_CHECKSUMMED_BYTES, crc);
  uint32_t random[2] = {GameRandom.SeedValue(), GameRandom.Draws()};
  return Crc32(reinterpret_cast<const uint8_t*>(random), sizeof random, crc);
}

// On a read failure *crc is left as it was.
bool FileCrc32(const std::string& path, uint32_t* crc) {
  std::vector<uint8_t> bytes;
  if (!ReadBytes(path, &bytes)) return false;
  *crc = Crc32(bytes.data(), bytes.size());
  return true;
}
