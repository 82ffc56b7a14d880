// Image banks: one .v12 file held whole in memory, its frames stored as rows of
// transparent gaps and opaque runs that the blitters draw directly.
#pragma once
#include <cstdint>

#include "gfx/surface.h"

struct V12FrameInfo {
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t palette = 0;
  uint8_t top = 0;
  uint8_t bottom = 0;
};

// .v12 layout constants.
enum : uint32_t {
  V12_HEADER_SIZE = 8,        // 6 bytes unread, 16-bit frame count
  V12_PALETTE_SIZE = 768,     // 256 RGB triplets
  V12_FRAME_HEADER_SIZE = 16, // before the first stored row
};

class CV12 {
 public:
  CV12() = default;
  virtual ~CV12() { Unload(); }
  CV12(const CV12&) = delete;
  CV12& operator=(const CV12&) = delete;

  virtual void Unload() { FreeData(); }
  virtual void FreeData();

  // Takes ownership of a malloc'ed .v12 image (freed with free()). A null
  // block keeps what the bank held.
  void Attach(uint8_t* block, int32_t bytes);
  uint16_t NumFrames() const;
  V12FrameInfo FrameInfo(int frame) const;
  // Palette n's 768 bytes, or null when they do not lie inside the bank.
  const uint8_t* Palette(int number) const;
  bool Loaded() const { return data != nullptr; }
  int32_t Size() const { return size; }

  // A frame's record, or null when the frame is out of range or its record
  // does not lie inside the bank.
  const uint8_t* FrameRecord(int frame) const;
  const uint8_t* End() const { return data + size; }
  // The first stored row of a frame (its 16-bit length, then its body), or
  // null when the frame is out of range or has no stored rows.
  const uint8_t* FirstRow(int frame) const;

  // Drawing (see blit.cpp). Every operation ignores a frame out of range and a
  // frame with no stored rows.
  void Draw(const Surface* target, const Surface* clip, int x, int y, int frame) const;
  void DrawMapped(const Surface* target, const Surface* clip, int x, int y, int frame, const uint8_t* table) const;
  void DrawShadow(const Surface* target, const Surface* clip, int x, int y, int frame, const uint8_t* table) const;
  void DrawFast(const Surface* target, int x, int y, int frame) const;
  void DrawScaled(int w, int h, const Surface* target, int x, int y, int frame) const;
  void DrawScaledCentred(int w, int h, const Surface* target, int x, int y, int frame) const;

 protected:
  uint8_t* data = nullptr;
  const uint8_t* frameTable = nullptr;
  const uint8_t* palettes = nullptr;
  int32_t size = 0;
};

// The game's banks, loaded as the screens need them (banks.cpp).
extern CV12 BankSys, BankFontN, BankFontS, BankNumN, BankMain, BankChr, BankChrH, BankBg, BankYa, BankForm, BankEn;
