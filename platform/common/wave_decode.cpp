// The wave reader on SDL's own RIFF/WAVE loader, and the sample converter it
// shares with the sound outputs.
#include <SDL.h>

#include <cstdlib>
#include <cstring>

#include "platform/audio.h"
#include "platform/common/wave_convert.h"

namespace plat {
namespace {

// No effect comes near this once converted (see MAX_CHANNEL_BYTES).
constexpr uint64_t MAX_CONVERTED_EFFECT = 64u << 20;
constexpr uint64_t MAX_CONVERSION_WORK = 512u << 20;

constexpr uint32_t ADPCM_TARGET_RATE = 11025;
constexpr uint16_t WAVE_TAG_EXTENSIBLE = 0xFFFE;

uint16_t ReadLe16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadLe32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}

// --- the wave image as an SDL stream ------------------------------------------
// SDL walks the chunks; we watch it read the chunk headers (always as two
// 4-byte items) for two things SDL does not do for us. It hands back decoded
// samples without saying what the file stored, and Microsoft ADPCM alone has
// to become 11025 Hz mono. And it sets memory aside for a "fmt " or "data"
// chunk by the length the header claims, before reading it: a header that
// claims more than the image holds is a short read, refused right there.
struct ChunkSeen {
  bool seen = false;
  uint32_t body = 0;
  uint32_t length = 0;
};

struct ImageReader {
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  uint32_t position = 0;
  ChunkSeen fmt;
  bool cut = false;
};

ImageReader* ReaderOf(SDL_RWops* rw) { return static_cast<ImageReader*>(rw->hidden.unknown.data1); }

Sint64 SDLCALL ImageSize(SDL_RWops* rw) { return ReaderOf(rw)->size; }

Sint64 SDLCALL ImageSeek(SDL_RWops* rw, Sint64 offset, int whence) {
  ImageReader* r = ReaderOf(rw);
  Sint64 base = 0;
  if (whence == RW_SEEK_CUR) base = r->position;
  else if (whence == RW_SEEK_END) base = r->size;
  else if (whence != RW_SEEK_SET) return SDL_SetError("bad seek");
  Sint64 target = base + offset;
  if (target < 0) target = 0;
  if (target > r->size) target = r->size;
  r->position = static_cast<uint32_t>(target);
  return target;
}

size_t SDLCALL ImageRead(SDL_RWops* rw, void* out, size_t size, size_t count) {
  ImageReader* r = ReaderOf(rw);
  if (size == 0 || count == 0 || count > SIZE_MAX / size) return 0;
  size_t wanted = size * count;
  size_t left = r->size - r->position;
  size_t taken = wanted < left ? wanted : left;
  const uint8_t* from = r->bytes + r->position;
  std::memcpy(out, from, taken);
  if (size == 4 && count == 2 && taken == 8) {
    bool fmt = std::memcmp(from, "fmt ", 4) == 0;
    if (fmt || std::memcmp(from, "data", 4) == 0) {
      uint32_t body = r->position + 8, length = ReadLe32(from + 4);
      if (length > r->size - body) {
        r->cut = true;
        return 0;
      }
      if (fmt && !r->fmt.seen) r->fmt = {true, body, length};
    }
  }
  r->position += static_cast<uint32_t>(taken);
  return taken / size;
}

size_t SDLCALL ImageWrite(SDL_RWops*, const void*, size_t, size_t) { return 0; }
int SDLCALL ImageClose(SDL_RWops* rw) {
  SDL_FreeRW(rw);
  return 0;
}

// The format tag of the fmt chunk SDL used, looking through the extensible
// wrapper; 0 when the chunk was not seen whole inside the image.
uint16_t StoredTag(const ImageReader& r) {
  if (!r.fmt.seen || r.fmt.body > r.size || r.size - r.fmt.body < 2 || r.fmt.length < 2) return 0;
  const uint8_t* body = r.bytes + r.fmt.body;
  uint16_t tag = ReadLe16(body);
  if (tag == WAVE_TAG_EXTENSIBLE) {
    if (r.fmt.length < 40 || r.size - r.fmt.body < 40) return 0;
    tag = ReadLe16(body + 24);
  }
  return tag;
}

}  // namespace

bool PcmFormatOf(Uint16 sdlFormat, uint8_t channels, int rate, PcmFormat* out) {
  switch (sdlFormat) {
    case AUDIO_U8: *out = {WAVE_TAG_PCM, channels, static_cast<uint32_t>(rate), 8}; return true;
    case AUDIO_S16LSB: *out = {WAVE_TAG_PCM, channels, static_cast<uint32_t>(rate), 16}; return true;
    case AUDIO_S32LSB: *out = {WAVE_TAG_PCM, channels, static_cast<uint32_t>(rate), 32}; return true;
    case AUDIO_F32LSB: *out = {WAVE_TAG_FLOAT, channels, static_cast<uint32_t>(rate), 32}; return true;
    default: return false;
  }
}

Uint16 SdlFormatOf(const PcmFormat& f) {
  if (f.tag == WAVE_TAG_PCM && f.bits == 8) return AUDIO_U8;
  if (f.tag == WAVE_TAG_PCM && f.bits == 16) return AUDIO_S16LSB;
  if (f.tag == WAVE_TAG_PCM && f.bits == 32) return AUDIO_S32LSB;
  if (f.tag == WAVE_TAG_FLOAT && f.bits == 32) return AUDIO_F32LSB;
  return 0;
}

uint32_t FrameBytes(const PcmFormat& f) { return static_cast<uint32_t>(f.channels) * (f.bits / 8); }

int ConvertSamples(const PcmFormat& from, const uint8_t* samples, uint32_t bytes, const PcmFormat& to,
                   uint64_t limit, uint8_t** out, uint32_t* outBytes) {
  *out = nullptr;
  *outBytes = 0;
  Uint16 fromFormat = SdlFormatOf(from), toFormat = SdlFormatOf(to);
  if (!fromFormat || !toFormat || from.channels == 0 || to.channels == 0 || from.rate == 0 || to.rate == 0 ||
      from.rate > INT32_MAX || to.rate > INT32_MAX)
    return WAVE_CONVERSION_FAILED;
  uint32_t whole = bytes / FrameBytes(from) * FrameBytes(from);
  SDL_AudioCVT cvt;
  int built = SDL_BuildAudioCVT(&cvt, fromFormat, static_cast<Uint8>(from.channels), static_cast<int>(from.rate),
                                toFormat, static_cast<Uint8>(to.channels), static_cast<int>(to.rate));
  if (built < 0) return WAVE_CONVERSION_FAILED;
  uint64_t work = built == 0 ? whole : static_cast<uint64_t>(whole) * static_cast<uint64_t>(cvt.len_mult);
  if (work > MAX_CONVERSION_WORK || whole * cvt.len_ratio > static_cast<double>(limit))
    return WAVE_CONVERSION_FAILED;

  uint8_t* block = static_cast<uint8_t*>(std::malloc(work ? static_cast<size_t>(work) : 1));
  if (!block) return WAVE_NO_MEMORY;
  if (whole) std::memcpy(block, samples, whole);
  uint32_t length = whole;
  if (built != 0 && whole != 0) {
    cvt.buf = block;
    cvt.len = static_cast<int>(whole);
    if (SDL_ConvertAudio(&cvt) != 0 || cvt.len_cvt < 0 || static_cast<uint64_t>(cvt.len_cvt) > work) {
      std::free(block);
      return WAVE_CONVERSION_FAILED;
    }
    length = static_cast<uint32_t>(cvt.len_cvt);
    if (length < work) {
      // The converter needed room to work in; give back what the result does not use.
      if (uint8_t* smaller = static_cast<uint8_t*>(std::realloc(block, length ? length : 1))) block = smaller;
    }
  }
  *out = block;
  *outBytes = length;
  return WAVE_OK;
}

int DecodeWaveImage(const uint8_t* image, uint32_t size, WaveSamples* out) {
  *out = WaveSamples{};
  if (!image || size == 0) return WAVE_MALFORMED;

  ImageReader reader;
  reader.bytes = image;
  reader.size = size;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return WAVE_NO_MEMORY;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->size = ImageSize;
  rw->seek = ImageSeek;
  rw->read = ImageRead;
  rw->write = ImageWrite;
  rw->close = ImageClose;
  rw->hidden.unknown.data1 = &reader;

  SDL_AudioSpec spec;
  SDL_zero(spec);
  Uint8* decoded = nullptr;
  Uint32 decodedBytes = 0;
  SDL_ClearError();
  SDL_AudioSpec* got = SDL_LoadWAV_RW(rw, 0, &spec, &decoded, &decodedBytes);
  SDL_RWclose(rw);
  if (!got) {
    bool outOfMemory = !reader.cut && std::strcmp(SDL_GetError(), "Out of memory") == 0;
    return outOfMemory ? WAVE_NO_MEMORY : WAVE_MALFORMED;
  }

  PcmFormat format;
  if (reader.cut || !PcmFormatOf(spec.format, spec.channels, spec.freq, &format) || format.channels == 0 ||
      format.rate == 0) {
    SDL_FreeWAV(decoded);
    return WAVE_MALFORMED;
  }
  uint16_t stored = StoredTag(reader);
  PcmFormat target = format;
  uint64_t limit = MAX_CHANNEL_BYTES;
  if (stored == WAVE_TAG_MS_ADPCM) {
    target = {WAVE_TAG_PCM, 1, ADPCM_TARGET_RATE, 16};
    limit = MAX_CONVERTED_EFFECT;
  }
  uint8_t* samples = nullptr;
  uint32_t bytes = 0;
  int result = ConvertSamples(format, decoded, decodedBytes, target, limit, &samples, &bytes);
  SDL_FreeWAV(decoded);
  if (result != WAVE_OK) return result;
  out->format = target;
  out->samples = samples;
  out->bytes = bytes;
  out->storedTag = stored;
  return WAVE_OK;
}

}  // namespace plat
