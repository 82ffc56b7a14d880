// A recording from arbitrary bytes: the header check, the stream walk and the
// player fed by it, as the game drives it, must never crash or read out of
// bounds, and must end.
#include <cstdint>
#include <string>
#include <vector>

#include "services/replay.h"
#include "platform/headless/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  headless::Reset();  // forget the quit requests of earlier inputs
  ReplayHeader header;
  std::string reason;
  if (!LoadReplayBytes(std::vector<uint8_t>(data, data + size), &header, &reason)) return 0;
  StartPlaying(true);
  // Snapshots, the clock's answers, a checkpoint every hundred frames and a
  // box now and then, as a game would ask for them; a run of a billion equal
  // snapshots is not walked to its end.
  uint32_t frame = 0;
  for (int i = 0; i < 20000 && CurrentReplayEnding() == REPLAY_RUNNING; ++i) {
    ReplayPoll poll;
    if (!NextReplayPoll(&poll)) break;
    if (ReplayClockAnswer(50) & POLL_FRAME_DUE) {
      ++frame;
      if (frame % REPLAY_CHECK_EVERY == 0) ReplayCheckpoint(frame, frame * 2654435761u);
    }
    if (poll.keys & 0x8000) ReplayBoxAnswer(0);
  }
  ReplayPollsLeft();
  EndReplaySession();
  return 0;
}
