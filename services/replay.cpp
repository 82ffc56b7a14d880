// The recorder and the player of recordings. One session at a time; the
// recorder keeps the latest snapshot open until the next one shows whether it
// repeats, so runs of equal snapshots cost a few bytes.
#include "services/replay.h"

#include <cstdio>
#include <memory>

#include "platform/platform.h"

namespace {
// Both sides check it: the recorder's calls do nothing unless it is REPLAY_RECORDING, and it
// becomes REPLAY_PLAYING only in StartPlaying.
ReplayMode mode = REPLAY_OFF;

// --- recording ---
struct Recorder {
  std::FILE* file = nullptr;
  std::string path;
  std::vector<uint8_t> buffer;
  ReplayPoll encodedBefore;  // what the next run is encoded against
  bool havePending = false;
  ReplayPoll pending;  // the latest snapshot; its clock answers may still come
  bool haveRun = false;
  // A snapshot already merged, repeated runCount times and not yet encoded; EmitRun turns it into
  // one REC_POLLS record.
  ReplayPoll run;
  uint32_t runCount = 0;
  uint32_t lastWriteMs = 0;
  // Once set, WriteBuffer drops gathered bytes instead of writing them.
  bool failed = false;
};
Recorder rec;

void EmitRun() {
  if (!rec.haveRun) return;
  ReplayRecord r;
  r.kind = REC_POLLS;
  r.poll = rec.run;
  r.count = rec.runCount;
  EncodeReplayRecord(r, &rec.encodedBefore, &rec.buffer);
  rec.haveRun = false;
}

void MergePending() {
  if (!rec.havePending) return;
  // An equal snapshot lengthens the run; at the 0x7FFFFFFF cap a new run starts instead. Example:
  // snapshots A, A, B leave run A with count 2, emitted when B arrives, and B open as a run of 1.
  if (rec.haveRun && rec.run == rec.pending && rec.runCount < 0x7FFFFFFFu) {
    ++rec.runCount;
  } else {
    EmitRun();
    rec.run = rec.pending;
    rec.runCount = 1;
    rec.haveRun = true;
  }
  rec.havePending = false;
}

void CloseRuns() {
  // The pending snapshot goes first, so it joins or ends the run before the run is emitted.
  MergePending();
  EmitRun();
}

void WriteBuffer() {
  if (!rec.file || rec.buffer.empty()) return;
  // A short fwrite or a failed fflush marks the recording failed once; the buffer is still
  // cleared, so it does not grow after a failure.
  if (!rec.failed && (std::fwrite(rec.buffer.data(), 1, rec.buffer.size(), rec.file) != rec.buffer.size() ||
                      std::fflush(rec.file) != 0)) {
    // The game goes on; only the recording is lost from here.
    std::fprintf(stderr, "korvel: writing the recording %s failed; it ends here\n", rec.path.c_str());
    rec.failed = true;
  }
  rec.buffer.clear();
}

void Append(const ReplayRecord& r) {
  // Runs are closed before any other record, so the stream keeps the order in which snapshots,
  // checkpoints, boxes and marks happened.
  CloseRuns();
  EncodeReplayRecord(r, &rec.encodedBefore, &rec.buffer);
}

// --- playing ---
struct Player {
  std::vector<uint8_t> bytes;
  // Where the stream begins after the header in bytes; the reader's offsets are added to it to
  // report positions in the file.
  size_t streamStart = 0;
  std::unique_ptr<ReplayStreamReader> reader;
  bool havePeeked = false;
  ReplayRecord peeked;
  ReplayPoll current;
  // Repeats of current still to hand out before the next record is read; only at 0 can a
  // checkpoint, box or left mark be next.
  uint32_t remaining = 0;
  bool fast = false;
  bool paceStarted = false;
  uint32_t paceDue = 0;
  ReplayEnding ending = REPLAY_RUNNING;
  std::string endingText;
};
Player play;

bool Peek(ReplayRecord* r) {
  if (!play.havePeeked) {
    // The reader is asked only when no record is held, so repeated Peek calls see the same record
    // until Consume.
    if (!play.reader || !play.reader->Next(&play.peeked)) return false;
    play.havePeeked = true;
  }
  *r = play.peeked;
  return true;
}
void Consume() { play.havePeeked = false; }

void EndReplay(ReplayEnding ending, std::string text, int code) {
  // Only the first ending counts: later calls change nothing and post no second quit.
  if (play.ending != REPLAY_RUNNING) return;
  play.ending = ending;
  play.endingText = std::move(text);
  // Clearing these makes every later NextReplayPoll return current with no clock bits.
  play.current.clock = 0;
  play.remaining = 0;
  plat::PostQuit(code);
}

// The stream has no more records: a clean end mark, or a cut.
void EndAtStreamEnd() {
  size_t at = play.streamStart + (play.reader ? play.reader->Offset() : 0);
  // Exit code 0: a cut recording replayed as far as it goes is not a failure.
  EndReplay(REPLAY_CUT, "the recording is cut short at byte " + std::to_string(at) + "; replayed up to there", 0);
}
}  // namespace

ReplayMode CurrentReplayMode() { return mode; }

bool StartRecording(const char* path, const ReplayHeader& header, std::string* error) {
  EndReplaySession();
  std::FILE* f = std::fopen(path, "wb");
  if (!f) {
    *error = std::string("cannot create the recording ") + path;
    return false;
  }
  // The recorder is reset after EndReplaySession, so nothing of an earlier recording carries over.
  rec = Recorder{};
  rec.file = f;
  rec.path = path;
  rec.buffer = EncodeReplayHeader(header);
  rec.lastWriteMs = plat::TickMs();
  // The header is written at once, so a file that cannot be written is refused here, before any
  // snapshot.
  WriteBuffer();
  if (rec.failed) {
    *error = std::string("cannot write the recording ") + path;
    EndReplaySession();
    return false;
  }
  mode = REPLAY_RECORDING;
  return true;
}

void RecordPoll(const ReplayPoll& poll) {
  if (mode != REPLAY_RECORDING) return;
  // The previous snapshot is merged only now, when the clock answers after it are complete.
  MergePending();
  FlushRecordingWhenDue(plat::TickMs());
  rec.pending = poll;
  // The clock bits start empty; RecordClockAnswer ORs in each answer until the next RecordPoll.
  rec.pending.clock = 0;
  rec.havePending = true;
}

void RecordClockAnswer(uint8_t bits) {
  if (mode == REPLAY_RECORDING && rec.havePending) rec.pending.clock |= bits;
}

void FlushRecordingWhenDue(uint32_t nowMs) {
  // Unsigned subtraction gives the elapsed time even across a wrap of the millisecond tick.
  if (mode != REPLAY_RECORDING || nowMs - rec.lastWriteMs < 1000) return;
  // A run still open is cut in two here: a crash must not lose it.
  CloseRuns();
  WriteBuffer();
  rec.lastWriteMs = nowMs;
}

void StopRecording(uint32_t frame) {
  if (mode != REPLAY_RECORDING) return;
  ReplayRecord end;
  end.kind = REC_END;
  end.frame = frame;
  Append(end);
  // EndReplaySession writes the gathered end mark and closes the file.
  EndReplaySession();
}

bool LoadReplay(const char* path, ReplayHeader* header, std::string* reason) {
  std::FILE* f = std::fopen(path, "rb");
  if (!f) {
    *reason = std::string("cannot open ") + path;
    return false;
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
  bool readError = std::ferror(f) != 0;
  std::fclose(f);
  if (readError) {
    *reason = std::string("cannot read ") + path;
    return false;
  }
  return LoadReplayBytes(std::move(bytes), header, reason);
}

bool LoadReplayBytes(std::vector<uint8_t> bytes, ReplayHeader* header, std::string* reason) {
  EndReplaySession();
  // The player is reset before the header is decoded, so a refused recording leaves no reader
  // behind.
  play = Player{};
  size_t used = 0;
  if (!DecodeReplayHeader(bytes.data(), bytes.size(), header, &used, reason)) return false;
  play.bytes = std::move(bytes);
  play.streamStart = used;
  play.reader = std::make_unique<ReplayStreamReader>(play.bytes.data() + used, play.bytes.size() - used);
  return true;
}

void StartPlaying(bool fast) {
  play.fast = fast;
  mode = REPLAY_PLAYING;
}

bool ReplayFast() { return mode == REPLAY_PLAYING && play.fast; }

bool NextReplayPoll(ReplayPoll* poll) {
  if (play.ending == REPLAY_RUNNING && play.remaining > 0) {
    --play.remaining;
    *poll = play.current;
    return true;
  }
  while (play.ending == REPLAY_RUNNING) {
    ReplayRecord r;
    if (!Peek(&r)) {
      EndAtStreamEnd();
      break;
    }
    if (r.kind == REC_BOX) {  // a box the replay did not show
      Consume();
      continue;
    }
    if (r.kind == REC_POLLS) {
      Consume();
      play.current = r.poll;
      // A record with count N yields its snapshot now and N-1 more from remaining; count 3 gives
      // three calls with the same poll.
      play.remaining = r.count - 1;
      *poll = play.current;
      return true;
    }
    if (r.kind == REC_END) {
      EndReplay(REPLAY_RAN_OUT, "", 0);
      break;
    }
    if (r.kind == REC_LEFT) {
      EndReplay(REPLAY_MISMATCH, "the replay took another snapshot where the recorded player left",
                EXIT_REPLAY_DIFFERS);
      break;
    }
    // Any other kind, which carries a frame, means the replay wanted a snapshot where the
    // recording had a checkpoint.
    EndReplay(REPLAY_MISMATCH,
              "the replay took another snapshot where the recording checked frame " + std::to_string(r.frame),
              EXIT_REPLAY_DIFFERS);
  }
  *poll = play.current;
  return false;
}

uint8_t ReplayClockAnswer(uint16_t frameTimeMs) {
  if (mode != REPLAY_PLAYING) return 0;
  // Once the replay has ended, a frame is always due, so that a transition
  // under way steps on to its present, meets the quit request and ends.
  if (play.ending != REPLAY_RUNNING) return POLL_FRAME_DUE;
  uint8_t bits = play.current.clock;
  if ((bits & POLL_FRAME_DUE) && !play.fast) {
    uint32_t now = plat::TickMs();
    // The first due frame only sets the pace and does not wait.
    if (!play.paceStarted) {
      play.paceStarted = true;
      play.paceDue = now;
    }
    // The signed difference means a due time already passed, or a wrapped tick, does not sleep.
    // After a sleep now is taken as paceDue, so lateness does not add up. Example: frameTimeMs 16,
    // due 1000, now 990: sleep 10, next due 1016.
    if (static_cast<int32_t>(play.paceDue - now) > 0) {
      plat::SleepMs(play.paceDue - now);
      now = play.paceDue;
    }
    play.paceDue = now + frameTimeMs;
  }
  return bits;
}

void ReplayCheckpoint(uint32_t frame, uint32_t checksum) {
  if (play.ending != REPLAY_RUNNING) return;
  ReplayRecord r;
  bool found = false;
  // A checkpoint only sits between runs, so with repeats left none can be next and it ends as
  // drift.
  if (play.remaining == 0) {
    while (Peek(&r) && r.kind == REC_BOX) Consume();
    found = Peek(&r) && r.kind == REC_CHECKPOINT;
  }
  if (!found) {
    // A recording cut just before its checkpoint ends as a cut at the next
    // snapshot; anything else here is drift.
    if (play.remaining == 0 && !Peek(&r)) return;
    EndReplay(REPLAY_MISMATCH, "the recording went on where the replay checks frame " + std::to_string(frame),
              EXIT_REPLAY_DIFFERS);
    return;
  }
  Consume();
  if (r.frame != frame || r.checksum != checksum) {
    char text[160];
    std::snprintf(text, sizeof text, "the game's state differs from the recording at frame %u (%08x, recorded %08x at frame %u)",
                  frame, checksum, r.checksum, r.frame);
    EndReplay(REPLAY_MISMATCH, text, EXIT_REPLAY_DIFFERS);
  }
}

int ReplayBoxAnswer(int fallback) {
  // Mid-run no box record can be next, so the fallback is returned.
  if (play.ending != REPLAY_RUNNING || play.remaining != 0) return fallback;
  ReplayRecord r;
  if (!Peek(&r) || r.kind != REC_BOX) return fallback;
  Consume();
  return r.answer;
}

void RecordLeftSave() {
  if (mode == REPLAY_RECORDING) {
    ReplayRecord r;
    r.kind = REC_LEFT;
    Append(r);
  }
}

bool ReplayPlayerLeftHere() {
  if (mode != REPLAY_PLAYING || play.ending != REPLAY_RUNNING || play.remaining != 0) return false;
  // Nothing is skipped to look: a box's answer ahead belongs to a box the
  // replay is about to show.
  ReplayRecord r;
  if (!Peek(&r) || r.kind != REC_LEFT) return false;
  Consume();
  return true;
}

void StopReplayByPlayer() { EndReplay(REPLAY_STOPPED, "stopped by the player", 0); }

bool ReplayPollsLeft() {
  if (mode != REPLAY_PLAYING || play.ending != REPLAY_RUNNING) return false;
  if (play.remaining > 0) return true;
  ReplayRecord r;
  while (Peek(&r) && (r.kind == REC_BOX || r.kind == REC_CHECKPOINT)) Consume();
  return Peek(&r) && r.kind == REC_POLLS;
}

std::string ReplayCutText() {
  ReplayRecord r;
  while (Peek(&r) && (r.kind == REC_BOX || r.kind == REC_CHECKPOINT)) Consume();
  // An end mark after them means a clean end, reported as empty text.
  if (Peek(&r) && r.kind == REC_END) return "";
  size_t at = play.streamStart + (play.reader ? play.reader->Offset() : 0);
  return "the recording is cut short at byte " + std::to_string(at) + "; replayed up to there";
}

ReplayEnding CurrentReplayEnding() { return play.ending; }
const std::string& ReplayEndingText() { return play.endingText; }

// Frame 0 is a checkpoint frame too, then 100, 200 and so on.
bool ReplayCheckpointDue(uint32_t frame) { return mode != REPLAY_OFF && frame % REPLAY_CHECK_EVERY == 0; }

void ReplayAfterFrame(uint32_t frame, uint32_t stateChecksum) {
  if (!ReplayCheckpointDue(frame)) return;
  if (mode == REPLAY_RECORDING) {
    ReplayRecord r;
    r.kind = REC_CHECKPOINT;
    r.frame = frame;
    r.checksum = stateChecksum;
    Append(r);
  } else {
    ReplayCheckpoint(frame, stateChecksum);
  }
}

void ReplayNoteBox(int answer) {
  if (mode != REPLAY_RECORDING) return;
  ReplayRecord r;
  r.kind = REC_BOX;
  // Answers are clamped to -1..1 to fit int8_t; an answer of 2 is recorded as 1.
  r.answer = static_cast<int8_t>(answer < -1 ? -1 : answer > 1 ? 1 : answer);
  Append(r);
}

void EndReplaySession() {
  if (rec.file) {
    CloseRuns();
    WriteBuffer();
    std::fclose(rec.file);
  }
  rec = Recorder{};
  // A loaded reader alone is enough, so a recording loaded but never started is cleared as well.
  if (mode == REPLAY_PLAYING || play.reader) {
    ReplayEnding ending = play.ending;
    std::string text = play.endingText;
    play = Player{};
    // What ended the replay stays known until the next session starts.
    play.ending = ending;
    play.endingText = text;
  }
  mode = REPLAY_OFF;
}
