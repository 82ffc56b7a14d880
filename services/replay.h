// Recording a run and playing it again: the live side. While recording, every
// input snapshot, the clock's answers after it, the state checksums and the
// message-box answers go to the file; while playing, they come from it instead
// of the machine. The snapshot, the pacing and the boxes call in here, the
// input floor when the player stops a replay; the shell starts and ends a
// session.
#pragma once
#include <cstdint>
#include <string>

#include "services/exit_codes.h"
#include "services/replay_file.h"

enum ReplayMode { REPLAY_OFF, REPLAY_RECORDING, REPLAY_PLAYING };

// How a replay ended (REPLAY_RUNNING while it goes on).
enum ReplayEnding {
  REPLAY_RUNNING,
  REPLAY_RAN_OUT,    // every recorded snapshot was played
  REPLAY_CUT,        // the recording breaks off (a crash or a kill cut it)
  REPLAY_MISMATCH,   // the game's state differs from the recorded one
  REPLAY_STOPPED,    // the player ended it
};

// Every few seconds of frames a checksum of the game's state is kept.
inline constexpr uint32_t REPLAY_CHECK_EVERY = 100;

ReplayMode CurrentReplayMode();
inline bool ReplayPlaying() { return CurrentReplayMode() == REPLAY_PLAYING; }
inline bool ReplayRecording() { return CurrentReplayMode() == REPLAY_RECORDING; }

// --- recording --------------------------------------------------------------
// Creates the file and writes the header; false with *error on failure.
bool StartRecording(const char* path, const ReplayHeader& header, std::string* error);
// One snapshot as the game took it.
void RecordPoll(const ReplayPoll& poll);
// The clock's answer (POLL_ bits) after the latest snapshot.
void RecordClockAnswer(uint8_t bits);
// Writes what is gathered when a second has passed since the last write.
void FlushRecordingWhenDue(uint32_t nowMs);
// The player left without quitting and the game saved, after the latest
// snapshot (the shell's save on leaving).
void RecordLeftSave();
// Writes the end mark with the final frame count and closes the file.
void StopRecording(uint32_t frame);

// --- playing ----------------------------------------------------------------
// Reads a recording; false with a one-line *reason when it is refused.
bool LoadReplay(const char* path, ReplayHeader* header, std::string* reason);
// The same from bytes in memory.
bool LoadReplayBytes(std::vector<uint8_t> bytes, ReplayHeader* header, std::string* reason);
// Starts feeding the loaded recording; fast: no waiting for the clock.
void StartPlaying(bool fast);
bool ReplayFast();
// The next recorded snapshot; false once the recording has run out (the
// replay then ends and asks the game to quit).
bool NextReplayPoll(ReplayPoll* poll);
// The clock's recorded answers after the latest snapshot. With POLL_FRAME_DUE
// set, a replay at the recorded pace first waits for its frame time.
uint8_t ReplayClockAnswer(uint16_t frameTimeMs);
// Compares the state after a checkpoint frame with the recorded one; on a
// difference the replay ends (exit code EXIT_REPLAY_DIFFERS).
void ReplayCheckpoint(uint32_t frame, uint32_t checksum);
// The answer a message box got when the run was recorded (fallback when the
// recording has none here).
int ReplayBoxAnswer(int fallback);
// True, once, where the recorded player left without quitting and the game
// saved: the shell saves there too.
bool ReplayPlayerLeftHere();
// The player ends the replay (Escape or the close box); the shell says at
// which frame.
void StopReplayByPlayer();
ReplayEnding CurrentReplayEnding();
// True while recorded snapshots remain to be played.
bool ReplayPollsLeft();
// With no snapshots left: the one line saying the recording lacks its end
// mark (it was cut), or "" when it ends cleanly.
std::string ReplayCutText();
// The one line that says how the replay ended ("" while it runs).
const std::string& ReplayEndingText();

// Both sides: whether a frame ends with a checkpoint (every
// REPLAY_CHECK_EVERY-th, while recording or replaying; the checksum is
// worth working out only then), the checkpoint after its tasks, the box
// answers.
bool ReplayCheckpointDue(uint32_t frame);
void ReplayAfterFrame(uint32_t frame, uint32_t stateChecksum);
void ReplayNoteBox(int answer);

// Back to no session (closing a recording without its end mark).
void EndReplaySession();
