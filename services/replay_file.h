// The recording file: a header (what the run started from) and a stream of
// input snapshots by runs of equal ones, checkpoints and message-box answers.
// Encoding and decoding only; the live recorder and player are in replay.h.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

inline constexpr char REPLAY_MAGIC[8] = {'K', 'O', 'R', 'V', 'R', 'E', 'C', '\n'};
// Version 2 added the record of a save made as the player left (REC_LEFT);
// recordings of version 1 have none and read as they always did.
inline constexpr uint16_t REPLAY_FORMAT_VERSION = 2;
inline constexpr uint16_t REPLAY_OLDEST_FORMAT_VERSION = 1;
// A save file is 88 bytes; anything far larger is not one of ours.
inline constexpr uint32_t REPLAY_MAX_SAVE = 4096;
inline constexpr uint32_t REPLAY_MAX_VERSION_TEXT = 32;
// The window state bits a snapshot keeps (left held, right held, left let go).
inline constexpr uint16_t REPLAY_WINDOW_BITS = 0x0200 | 0x0400 | 0x1000;

struct ReplayHeader {
  uint16_t formatVersion = REPLAY_FORMAT_VERSION;
  uint8_t edition = 0;  // 0 standard, 1 touch
  std::string programVersion;
  uint32_t seed = 0;
  uint8_t options = 0;
  bool hasSave = false;
  std::vector<uint8_t> save;  // the save file's bytes when the run started
};

// What one input snapshot saw: the snapshot itself and the few pieces of raw
// state the game reads beside it, plus the clock's answers that followed it.
enum : uint8_t {
  POLL_FRAME_DUE = 0x01,   // the pacing let a frame run after this snapshot
  POLL_WAIT_GOES_ON = 0x02,  // a timed wait had time left after this snapshot
};
struct ReplayPoll {
  int32_t x = 0, y = 0;
  uint16_t keys = 0, dirs = 0;
  uint32_t pad = 0;
  int32_t touchDown = 0, touchMove = 0;
  int32_t touchX = 0, touchY = 0;  // where the last finger was
  // The mouse bits of the game window's state word that screens read
  // directly (buttons held, the left button let go).
  uint16_t windowBits = 0;
  uint8_t clock = 0;  // POLL_ bits
  bool operator==(const ReplayPoll&) const = default;
};

enum ReplayRecordKind : uint8_t {
  REC_POLLS = 'P',       // a run of equal snapshots
  REC_CHECKPOINT = 'C',  // the state checksum after a frame
  REC_BOX = 'B',         // the answer a message box got
  REC_LEFT = 'L',        // the player left without quitting and the game saved here
  REC_END = 'E',         // the recording was closed cleanly
};

struct ReplayRecord {
  ReplayRecordKind kind = REC_END;
  ReplayPoll poll;       // REC_POLLS
  uint32_t count = 0;    // REC_POLLS: how many
  uint32_t frame = 0;    // REC_CHECKPOINT, REC_END: the frame count
  uint32_t checksum = 0; // REC_CHECKPOINT
  int8_t answer = 0;     // REC_BOX
};

// The header's bytes, ending in a CRC-32 of everything before it.
std::vector<uint8_t> EncodeReplayHeader(const ReplayHeader& header);
// Reads the header at the start of bytes. On success fills header, sets
// *used to the header's length and returns true; otherwise *reason says in
// one line why the file is refused.
bool DecodeReplayHeader(const uint8_t* bytes, size_t size, ReplayHeader* header, size_t* used,
                        std::string* reason);

// Appends one record; runs are encoded against the previous run's snapshot,
// which *previous holds (start from a default ReplayPoll).
void EncodeReplayRecord(const ReplayRecord& record, ReplayPoll* previous, std::vector<uint8_t>* out);

// Walks the stream after the header.
class ReplayStreamReader {
 public:
  ReplayStreamReader(const uint8_t* bytes, size_t size) : data(bytes), size(size) {}
  // The next record, or false at the end of the bytes or where they stop
  // making sense (a cut or damaged recording): Broken() tells which.
  bool Next(ReplayRecord* record);
  bool Broken() const { return broken; }
  size_t Offset() const { return at; }

 private:
  bool Varint(uint32_t* value);
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool broken = false;
  ReplayPoll previous;
};

uint32_t Crc32(const uint8_t* bytes, size_t size, uint32_t crc = 0);
