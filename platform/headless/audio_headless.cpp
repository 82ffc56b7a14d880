// The headless sound output: nothing is mixed; a channel sounds for as long
// as its sound lasts on the virtual clock (or until stopped, when it loops),
// and every request is logged for the tests.
#include <vector>

#include "platform/audio.h"
#include "platform/common/wave_convert.h"
#include "platform/headless/audio_script.h"
#include "platform/headless/headless.h"

namespace headless {
namespace {
// A channel's state on the virtual clock: lengthMs is the loaded sound's length, and startedAt is
// the Clock() reading at its latest AudioPlay.
struct Channel {
  bool loaded = false;
  uint32_t lengthMs = 0;
  bool playing = false;
  bool loop = false;
  uint32_t startedAt = 0;
};

// devicePresent is the tests' setting and outlives open and close; silent copies its opposite only
// at AudioOpen, so a change shows on the next open.
struct Output {
  bool devicePresent = true;
  bool open = false;
  bool silent = false;
  std::vector<Channel> channels;
  std::vector<AudioEvent> log;
};

// Never destroyed: the game may still close its sound from an exit handler.
Output& O() {
  static Output* output = new Output;
  return *output;
}

// False whenever the output is closed, so every channel call before AudioOpen fails or does
// nothing.
bool InRange(int channel) {
  return O().open && channel >= 0 && static_cast<size_t>(channel) < O().channels.size();
}

Channel& ChannelAt(int channel) { return O().channels[static_cast<size_t>(channel)]; }

void Log(int channel, AudioAction action, bool loop = false, uint32_t lengthMs = 0) {
  O().log.push_back(AudioEvent{Clock(), channel, action, loop, lengthMs});
}

// Unsigned clock difference: started at 1000 with lengthMs 250, it sounds at 1249 and not at 1250;
// a zero-length sound sounds only when looping.
bool Sounding(const Channel& c) { return c.playing && (c.loop || Clock() - c.startedAt < c.lengthMs); }
}  // namespace

const std::vector<AudioEvent>& AudioLog() { return O().log; }
void SetAudioDevice(bool present) { O().devicePresent = present; }

// Closing first unloads each channel before the whole state, log and device setting included, goes
// back to its defaults.
void ResetAudio() {
  plat::AudioClose();
  O() = Output{};
}

}  // namespace headless

namespace plat {
using headless::AudioAction;

// Reopening closes first, logging every unload of the previous open; a missing device still opens,
// only silent.
bool AudioOpen(int channels) {
  AudioClose();
  if (channels <= 0) return false;
  headless::Output& o = headless::O();
  o.open = true;
  o.silent = !o.devicePresent;
  o.channels.assign(static_cast<size_t>(channels), headless::Channel{});
  return true;
}

void AudioClose() {
  headless::Output& o = headless::O();
  for (size_t i = 0; i < o.channels.size(); ++i) AudioUnload(static_cast<int>(i));
  o.channels.clear();
  o.open = false;
  o.silent = false;
}

bool AudioIsOpen() { return headless::O().open; }
bool AudioIsSilent() { return headless::O().open && headless::O().silent; }

// The channel is emptied before the checks, so a refused load also drops the old sound. Length
// rounds down: 22050 bytes of 16-bit mono at 11025 Hz is 11025 frames, 1000 ms.
int AudioLoad(int channel, const PcmFormat& format, const uint8_t* samples, uint32_t bytes) {
  if (!headless::InRange(channel)) return -1;
  AudioUnload(channel);
  if (!samples || bytes == 0 || SdlFormatOf(format) == 0 || FrameBytes(format) == 0 || bytes < FrameBytes(format) ||
      format.rate == 0)
    return -1;
  uint64_t frames = bytes / FrameBytes(format);
  headless::Channel& c = headless::ChannelAt(channel);
  c.loaded = true;
  c.lengthMs = static_cast<uint32_t>(frames * 1000 / format.rate);
  headless::Log(channel, AudioAction::LOAD, false, c.lengthMs);
  return 0;
}

void AudioUnload(int channel) {
  if (!headless::InRange(channel) || !headless::ChannelAt(channel).loaded) return;
  // Stopping first puts a sounding channel's STOP in the log ahead of its UNLOAD.
  AudioStop(channel);
  headless::ChannelAt(channel) = headless::Channel{};
  headless::Log(channel, AudioAction::UNLOAD);
}

bool AudioHasSound(int channel) { return headless::InRange(channel) && headless::ChannelAt(channel).loaded; }

int AudioPlay(int channel, bool loop) {
  if (!AudioHasSound(channel)) return -1;
  // A sound already playing on the channel is cut off and starts over.
  headless::Channel& c = headless::ChannelAt(channel);
  c.playing = true;
  c.loop = loop;
  c.startedAt = headless::Clock();
  headless::Log(channel, AudioAction::PLAY, loop);
  return 0;
}

void AudioStop(int channel) {
  if (!headless::InRange(channel)) return;
  headless::Channel& c = headless::ChannelAt(channel);
  // STOP is logged only while the sound is still audible; a finished or idle channel just has
  // playing cleared.
  if (headless::Sounding(c)) headless::Log(channel, AudioAction::STOP);
  c.playing = false;
}

bool AudioIsPlaying(int channel) { return headless::InRange(channel) && headless::Sounding(headless::ChannelAt(channel)); }

}  // namespace plat
