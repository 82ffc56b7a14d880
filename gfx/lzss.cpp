// The archive's LZSS decoder (4096-byte ring, matches of 3 to 18 bytes) and
// the keyless byte scramble laid over its directory.
#include <cstring>

#include "gfx/archive.h"

namespace {
constexpr uint32_t RING_SIZE = 4096;
constexpr uint32_t RING_MASK = RING_SIZE - 1;
constexpr uint32_t RING_START = 4078;  // N - F: where the first byte is written
constexpr uint32_t MIN_MATCH = 3;

// Decodes until the input runs out or the output is full. *overrun tells
// whether the stream still had a byte to give when there was no room left.
uint32_t Decode(uint32_t inLength, const uint8_t* in, uint8_t* out, uint32_t outCapacity, bool* overrun) {
  // The ring starts zeroed (never spaces): the packer matches against zeros.
  uint8_t ring[RING_SIZE];
  std::memset(ring, 0, sizeof ring);
  uint32_t r = RING_START;
  uint32_t inPos = 0;
  uint32_t outPos = 0;
  uint32_t flags = 0;  // bit 8 onwards count how many flag bits are left
  *overrun = false;

  for (;;) {
    flags >>= 1;
    if ((flags & 0x100) == 0) {
      if (inPos >= inLength) break;
      flags = in[inPos++] | 0xFF00u;
    }
    if (flags & 1) {
      if (inPos >= inLength) break;
      if (outPos >= outCapacity) {
        *overrun = true;
        break;
      }
      uint8_t c = in[inPos++];
      out[outPos++] = c;
      ring[r] = c;
      r = (r + 1) & RING_MASK;
    } else {
      // Half a reference at the end of the stream gives nothing.
      if (inLength - inPos < 2) break;
      uint32_t a = in[inPos];
      uint32_t b = in[inPos + 1];
      inPos += 2;
      uint32_t position = a | ((b & 0xF0) << 4);
      uint32_t length = (b & 0x0F) + MIN_MATCH;
      for (uint32_t k = 0; k < length; ++k) {
        if (outPos >= outCapacity) {
          *overrun = true;
          return outPos;
        }
        uint8_t c = ring[(position + k) & RING_MASK];
        out[outPos++] = c;
        ring[r] = c;
        r = (r + 1) & RING_MASK;
      }
    }
  }
  return outPos;
}

constexpr uint8_t SCRAMBLE_MASK = 0xA7;
}  // namespace

uint32_t LzssDecode(uint32_t inLength, const uint8_t* in, uint8_t* out, uint32_t outCapacity) {
  bool overrun = false;
  return Decode(inLength, in, out, outCapacity, &overrun);
}

bool LzssDecodeExact(uint32_t inLength, const uint8_t* in, uint8_t* out, uint32_t size) {
  bool overrun = false;
  return Decode(inLength, in, out, size, &overrun) == size && !overrun;
}

// Rotate left by three, then flip a fixed set of bits: a bijection on bytes
// that needs no key and no position.
uint8_t ScrambleByte(uint8_t b) {
  return static_cast<uint8_t>(((b << 3) | (b >> 5)) ^ SCRAMBLE_MASK);
}

uint8_t UnscrambleByte(uint8_t b) {
  uint8_t v = static_cast<uint8_t>(b ^ SCRAMBLE_MASK);
  return static_cast<uint8_t>((v >> 3) | (v << 5));
}
