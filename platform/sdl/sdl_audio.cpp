// The sound output on SDL_mixer: one channel per slot; without a usable
// device, SDL's silent driver in its place.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <vector>

#include "platform/audio.h"
#include "platform/common/wave_convert.h"

namespace plat {
namespace {

// The mixer's own format. Music is 44.1 kHz stereo, so it goes in untouched;
// effects are converted once, when they are loaded.
constexpr int OUTPUT_RATE = 44100;
constexpr Uint16 OUTPUT_FORMAT = AUDIO_S16LSB;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int OUTPUT_CHUNK = 1024;

struct ChannelSound {
  Mix_Chunk* chunk = nullptr;
  uint8_t* samples = nullptr;
};

bool outputOpen = false;
bool outputSilent = false;
bool subsystemHeld = false;
std::vector<ChannelSound> channelSounds;
int mixRate = OUTPUT_RATE;
Uint16 mixFormat = OUTPUT_FORMAT;
int mixChannels = OUTPUT_CHANNELS;

bool ChannelInRange(int channel) {
  return outputOpen && channel >= 0 && static_cast<size_t>(channel) < channelSounds.size();
}

bool OpenMixer(int channels) {
  if (Mix_OpenAudioDevice(OUTPUT_RATE, OUTPUT_FORMAT, OUTPUT_CHANNELS, OUTPUT_CHUNK, nullptr, 0) != 0) return false;
  int frequency = 0, count = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &count);
  mixRate = frequency;
  mixFormat = format;
  mixChannels = count;
  Mix_AllocateChannels(channels);
  return true;
}

}  // namespace

bool AudioOpen(int channels) {
  AudioClose();
  if (channels <= 0) return false;
  subsystemHeld = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  outputSilent = false;
  if (!subsystemHeld || !OpenMixer(channels)) {
    // No usable sound device: mix into SDL's silent driver so that every
    // slot still plays, stops and loops as it would with speakers.
    if (subsystemHeld) {
      if (SDL_AudioInit("dummy") != 0) {
        AudioClose();
        return false;
      }
    } else {
      SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
      subsystemHeld = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
      if (!subsystemHeld) return false;
    }
    if (!OpenMixer(channels)) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      subsystemHeld = false;
      return false;
    }
    outputSilent = true;
  }
  channelSounds.assign(static_cast<size_t>(channels), ChannelSound{});
  outputOpen = true;
  return true;
}

void AudioClose() {
  if (outputOpen) {
    Mix_HaltChannel(-1);
    for (size_t i = 0; i < channelSounds.size(); ++i) AudioUnload(static_cast<int>(i));
    channelSounds.clear();
    Mix_CloseAudio();
    outputOpen = false;
  }
  if (subsystemHeld) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemHeld = false;
  }
  outputSilent = false;
}

bool AudioIsOpen() { return outputOpen; }
bool AudioIsSilent() { return outputOpen && outputSilent; }

int AudioLoad(int channel, const PcmFormat& format, const uint8_t* samples, uint32_t bytes) {
  if (!ChannelInRange(channel)) return -1;
  AudioUnload(channel);
  if (!samples || bytes == 0 || SdlFormatOf(format) == 0 || FrameBytes(format) == 0 ||
      bytes < FrameBytes(format))
    return -1;
  PcmFormat mix;
  if (!PcmFormatOf(mixFormat, static_cast<uint8_t>(mixChannels), mixRate, &mix)) return -1;
  uint8_t* converted = nullptr;
  uint32_t convertedBytes = 0;
  if (ConvertSamples(format, samples, bytes, mix, MAX_CHANNEL_BYTES, &converted, &convertedBytes) != WAVE_OK)
    return -1;
  Mix_Chunk* chunk = convertedBytes ? Mix_QuickLoad_RAW(converted, convertedBytes) : nullptr;
  if (!chunk) {
    std::free(converted);
    return -1;
  }
  channelSounds[static_cast<size_t>(channel)] = {chunk, converted};
  return 0;
}

void AudioUnload(int channel) {
  if (!ChannelInRange(channel)) return;
  ChannelSound& s = channelSounds[static_cast<size_t>(channel)];
  if (s.chunk) Mix_FreeChunk(s.chunk);  // halts every channel still playing it
  std::free(s.samples);
  s = ChannelSound{};
}

bool AudioHasSound(int channel) {
  return ChannelInRange(channel) && channelSounds[static_cast<size_t>(channel)].chunk != nullptr;
}

int AudioPlay(int channel, bool loop) {
  if (!AudioHasSound(channel)) return -1;
  // On a busy channel SDL_mixer cuts the old sound and starts this one from
  // its first sample: one voice per slot.
  int got = Mix_PlayChannel(channel, channelSounds[static_cast<size_t>(channel)].chunk, loop ? -1 : 0);
  return got == channel ? 0 : -1;
}

void AudioStop(int channel) {
  if (ChannelInRange(channel)) Mix_HaltChannel(channel);
}

bool AudioIsPlaying(int channel) { return ChannelInRange(channel) && Mix_Playing(channel) != 0; }

}  // namespace plat
