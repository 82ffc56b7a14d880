// The sound output: one mixer channel per sound slot, and the wave-file reader
// that turns a RIFF/WAVE image into PCM the channels can take.
#pragma once
#include <cstdint>

namespace plat {

// How a block of samples is laid out: tag 1 integer PCM (8 bits unsigned,
// 16 or 32 bits signed), tag 3 32-bit float; little-endian, channels
// interleaved.
struct PcmFormat {
  uint16_t tag = 0;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
};

enum : uint16_t { WAVE_TAG_PCM = 1, WAVE_TAG_MS_ADPCM = 2, WAVE_TAG_FLOAT = 3 };

// Results of DecodeWaveImage.
enum : int {
  WAVE_OK = 0,
  WAVE_MALFORMED = -1,
  WAVE_CONVERSION_FAILED = -2,
  WAVE_NO_MEMORY = -3,
};

// A decoded wave: samples is a malloc'ed block of bytes bytes (free() it).
struct WaveSamples {
  PcmFormat format;
  uint8_t* samples = nullptr;
  uint32_t bytes = 0;
  uint16_t storedTag = 0;  // the format tag the file itself carries
};

// Reads a RIFF/WAVE image of size bytes. Microsoft ADPCM comes back as
// 11025 Hz mono 16-bit PCM; every other encoding the reader knows comes back
// as the PCM it decodes to, at the file's own rate and channel count. Never
// reads outside the image. On failure *out is left empty.
int DecodeWaveImage(const uint8_t* image, uint32_t size, WaveSamples* out);

// Opens the output with the given number of channels. When no sound device
// can be opened, a silent output takes its place so the game still runs.
// False only when not even that works.
bool AudioOpen(int channels);
void AudioClose();
bool AudioIsOpen();
// True when the output is the silent stand-in.
bool AudioIsSilent();

// Gives channel n its own copy of the samples, converted to the output's
// format (what it held before is dropped). -1 for an empty or unusable block,
// a channel out of range or a closed output.
int AudioLoad(int channel, const PcmFormat& format, const uint8_t* samples, uint32_t bytes);
void AudioUnload(int channel);
bool AudioHasSound(int channel);
// Starts the channel's sound from its beginning, once or looping; a sound
// already playing on the channel is cut off. 0, or -1 without a sound.
int AudioPlay(int channel, bool loop);
// Stops the channel; the next play starts from the beginning.
void AudioStop(int channel);
bool AudioIsPlaying(int channel);

}  // namespace plat
