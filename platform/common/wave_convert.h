// Sample conversion on SDL's one-shot converter, shared by the wave reader
// and the sound outputs: our sample layouts to SDL's and back.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "platform/audio.h"

namespace plat {

// No sound this game makes comes near this; it stops a hostile file from
// asking for gigabytes by claiming a tiny sample rate.
constexpr uint64_t MAX_CHANNEL_BYTES = 512u << 20;

// SDL's name of a layout and back; false or 0 for one SDL cannot take.
bool PcmFormatOf(Uint16 sdlFormat, uint8_t channels, int rate, PcmFormat* out);
Uint16 SdlFormatOf(const PcmFormat& f);
// Bytes of one frame (a sample of every channel).
uint32_t FrameBytes(const PcmFormat& f);

// Converts whole frames of from into a new malloc'ed block in format to.
// Result: a WAVE_ code; *outBytes holds the converted size. SDL_AudioCVT, not
// an audio stream: the stream of this SDL drops the tail of a large block
// when it is flushed, the one-shot converter keeps every frame.
int ConvertSamples(const PcmFormat& from, const uint8_t* samples, uint32_t bytes, const PcmFormat& to,
                   uint64_t limit, uint8_t** out, uint32_t* outBytes);

}  // namespace plat
