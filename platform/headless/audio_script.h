// The sound output of the headless platform: silent channels that play for
// as long as their sound lasts on the virtual clock, and a log of what the
// game asked of them, for the tests to read.
#pragma once
#include <cstdint>
#include <vector>

namespace headless {

enum class AudioAction : uint8_t { LOAD, PLAY, STOP, UNLOAD };

struct AudioEvent {
  uint32_t clock = 0;  // virtual ms when it was asked
  int channel = 0;
  AudioAction action = AudioAction::LOAD;
  bool loop = false;        // PLAY: looping until stopped
  uint32_t lengthMs = 0;    // LOAD: how long the sound lasts
  bool operator==(const AudioEvent&) const = default;
};

// Every load, play, stop and unload of a channel since the machine was reset,
// oldest first. A stop is logged only when the channel was sounding.
const std::vector<AudioEvent>& AudioLog();
// Whether the next open of the output finds a device (true after a reset).
void SetAudioDevice(bool present);
// The log emptied, the output closed, a device present.
void ResetAudio();

}  // namespace headless
