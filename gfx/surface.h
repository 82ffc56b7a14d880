// Pictures in memory: the Surface every drawing operation takes, the byte block
// that owns or borrows memory, and the off-screen PixelBuffer.
#pragma once
#include <cstdint>

// An 8-bit picture. width is also the row stride for every drawing operation;
// pitch is only used by the band fade (640 for the frame buffer, -1 for a
// PixelBuffer's surface).
struct Surface {
  uint8_t* pixels = nullptr;
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
  int32_t pitch = 0;
};

// A byte block that either owns its memory or refers to memory owned elsewhere.
struct MemBlock {
  enum : uint16_t { BORROWED = 0x8000 };

  uint8_t* data = nullptr;
  int32_t size = 0;
  uint16_t flags = 0;

  MemBlock() = default;
  MemBlock(const MemBlock&) = delete;
  MemBlock& operator=(const MemBlock&) = delete;
  ~MemBlock() { Free(); }

  void Free();
  // Keeps an owned block of the same size; otherwise reallocates (rounded up
  // to 8 bytes). -1 and ERR_NO_MEMORY when memory runs out.
  int Alloc(int32_t bytes);
  // Refers to memory owned elsewhere; this block never frees it.
  void Adopt(uint8_t* memory, int32_t bytes);
  bool Borrowed() const { return (flags & BORROWED) != 0; }
};

// An off-screen picture without row padding.
struct PixelBuffer {
  MemBlock pixels;
  uint32_t reserved0 = 0;
  int16_t width = 0;
  int16_t height = 0;
  int16_t pitch = -1;
  uint16_t reserved1 = 0;

  int Create(int w, int h);
  void GetSurface(Surface* out) const;
  void Fill(uint8_t value);
};
