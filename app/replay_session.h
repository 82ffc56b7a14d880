// The shell's side of recording and replaying: what the command line asked
// for, the temporary folder a replay plays in, the game state's checksum,
// and the summary a replay prints at its end.
#pragma once
#include <cstdint>
#include <string>

struct ReplayRequest {
  std::string recordPath;  // --record FILE
  std::string replayPath;  // --replay FILE
  bool fast = false;       // --fast
};

// Before start-up: loads the recording to replay. False with a one-line
// *reason when the file is refused (the program then exits with
// EXIT_BAD_COMMAND).
bool PrepareReplay(const ReplayRequest& request, std::string* reason);
// Once the program folder is known: a replay moves the player's files into
// a temporary folder holding the recorded save and options. False when that
// folder cannot be made.
bool EnterReplayFolder();
// The options byte the run starts with: the recorded one (true), or false
// when the dialog is to ask.
bool RecordedOptions(uint8_t* options);
// Seeds GameRandom: from the clock, or as recorded.
void SeedGameRandom();
// After the options: a recording writes its header.
void BeginRecording();
// After the main loop: closes the recording, or prints the replay's summary
// and removes its folder. Returns the exit code to use.
int FinishReplaySession(int code);
// What the last session ended with: frames run, the final state checksum
// and the save file's CRC-32 (the replay's own save, or the recorded run's).
struct ReplaySummary {
  bool valid = false;
  uint32_t frames = 0;
  uint32_t checksum = 0;
  bool haveSave = false;
  uint32_t saveCrc = 0;
  int ending = 0;  // a ReplayEnding
  std::string text;
};
const ReplaySummary& LastReplaySummary();
// True when this run replays a recording: it plays in a folder of its own
// and needs no single-instance lock.
bool ReplayRequested();
// Forgets the request (tests run the game more than once).
void ClearReplayRequest();

// The checksum of the game's state: the player record, the war's
// checksummed part (its counters, unit table and squad table) and the random
// generator's position.
uint32_t GameStateChecksum();
// The CRC-32 of a file's bytes; false when it cannot be read.
bool FileCrc32(const std::string& path, uint32_t* crc);
