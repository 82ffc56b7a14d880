// Ogg Vorbis music decoding: a whole track, read by libvorbisfile from memory,
// becomes one 16-bit PCM wave image that the music slot loads.
#include <vorbis/vorbisfile.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "services/errors.h"
#include "sound/music.h"
#include "sound/sound.h"

namespace {

// The longest track we agree to hold: far beyond the game's own (about a
// minute and a half), and small enough that a stream claiming an absurd
// length cannot make us ask for gigabytes.
constexpr double MAX_DECODED_BYTES = 512.0 * 1024 * 1024;

// The file's bytes as libvorbisfile sees them.
struct OggMemoryReader {
  const uint8_t* bytes = nullptr;
  uint32_t size = 0;
  uint32_t position = 0;
};

size_t OggRead(void* out, size_t elementSize, size_t count, void* source) {
  OggMemoryReader* r = static_cast<OggMemoryReader*>(source);
  if (elementSize == 0) return 0;
  size_t left = r->size - r->position;
  size_t wanted = count > left / elementSize + 1 ? left : elementSize * count;
  if (wanted > left) wanted = left;
  if (wanted == 0) return 0;
  std::memcpy(out, r->bytes + r->position, wanted);
  r->position += static_cast<uint32_t>(wanted);
  return wanted / elementSize;
}

int OggSeek(void* source, ogg_int64_t offset, int origin) {
  OggMemoryReader* r = static_cast<OggMemoryReader*>(source);
  int64_t target = offset;
  if (origin == SEEK_CUR) target = static_cast<int64_t>(r->position) + offset;
  else if (origin == SEEK_END) target = static_cast<int64_t>(r->size) + offset;
  // Anything before the start or past the end lands on the end, as an
  // unsigned position would.
  if (target < 0 || target > static_cast<int64_t>(r->size)) target = r->size;
  r->position = static_cast<uint32_t>(target);
  return 0;
}

int OggClose(void*) { return 0; }  // the bytes are the decoder's to free

long OggTell(void* source) { return static_cast<long>(static_cast<OggMemoryReader*>(source)->position); }

void PutLe16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutLe32(uint8_t* p, uint32_t v) {
  PutLe16(p, v & 0xFFFF);
  PutLe16(p + 2, v >> 16);
}

}  // namespace

void WriteOggWaveHeader(uint8_t* h, uint16_t channels, uint32_t rate, uint32_t dataBytes) {
  std::memcpy(h + 0, "RIFF", 4);
  PutLe32(h + 4, dataBytes + 38);
  std::memcpy(h + 8, "WAVE", 4);
  std::memcpy(h + 12, "fmt ", 4);
  PutLe32(h + 16, 18);
  PutLe16(h + 20, 1);
  PutLe16(h + 22, channels);
  PutLe32(h + 24, rate);
  PutLe32(h + 28, static_cast<uint32_t>(channels) * rate * 2);
  PutLe16(h + 32, static_cast<uint32_t>(channels) * 2);
  PutLe16(h + 34, 16);
  PutLe16(h + 36, 0);
  std::memcpy(h + 38, "data", 4);
  PutLe32(h + 42, dataBytes);
}

uint32_t DecodeOggToSlot(int slot, uint8_t* bytes, uint32_t size) {
  OggMemoryReader reader;
  reader.bytes = bytes;
  reader.size = bytes ? size : 0;
  OggVorbis_File vf;
  std::memset(&vf, 0, sizeof vf);
  ov_callbacks callbacks = {OggRead, OggSeek, OggClose, OggTell};
  int opened = ov_open_callbacks(&reader, &vf, nullptr, 0, callbacks);
  vorbis_info* info = opened == 0 ? ov_info(&vf, -1) : nullptr;
  auto fail = [&](uint8_t* image) {
    std::free(image);
    ov_clear(&vf);
    std::free(bytes);
    return 0u;
  };
  if (!info || info->channels < 1 || info->channels > 255 || info->rate < 1 || info->rate > INT32_MAX)
    return fail(nullptr);
  uint16_t channels = static_cast<uint16_t>(info->channels);
  uint32_t rate = static_cast<uint32_t>(info->rate);

  // The track is decoded in one go into a buffer of its exact length.
  double seconds = ov_time_total(&vf, -1);
  double estimate = std::ceil(seconds * channels * rate * 2);
  if (!(estimate >= 0) || estimate > MAX_DECODED_BYTES) return fail(nullptr);
  uint32_t room = static_cast<uint32_t>(estimate);
  uint8_t* image = static_cast<uint8_t*>(std::malloc(room + OGG_WAVE_HEADER_SIZE));
  if (!image) {
    NoteOutOfMemory();
    return fail(nullptr);
  }
  uint32_t decoded = 0;
  for (;;) {
    int link = 0;
    long got = ov_read(&vf, reinterpret_cast<char*>(image + OGG_WAVE_HEADER_SIZE + decoded),
                       static_cast<int>(room - decoded), 0, 2, 1, &link);
    if (got == 0) break;
    // A stream longer than its own length says meets a full buffer with
    // samples pending, which the library reports as an error.
    if (got < 0 || static_cast<uint64_t>(got) > room - decoded) return fail(image);
    decoded += static_cast<uint32_t>(got);
  }
  WriteOggWaveHeader(image, channels, rate, decoded);
  ov_clear(&vf);
  std::free(bytes);

  uint32_t imageSize = decoded + OGG_WAVE_HEADER_SIZE;
  if (LoadWave(slot, image, imageSize) != 0) return 0;
  return imageSize;
}
