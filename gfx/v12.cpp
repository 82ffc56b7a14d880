// CV12: holding a bank and reading its frame records.
#include "gfx/v12.h"

#include <cstdlib>

#include "gfx/bytes.h"

// CV12 owns one .v12 image in a malloc'ed block. Attach notes where the frame offset table (after
// the 8-byte header) and the palettes begin. Each reader checks its offsets against size before
// returning a pointer into the block, and gives null or an all-zero FrameInfo otherwise.
CV12 BankSys, BankFontN, BankFontS, BankNumN, BankMain, BankChr, BankChrH, BankBg, BankYa, BankForm, BankEn;

void CV12::FreeData() {
  if (data) {
    std::free(data);
    data = nullptr;
  }
  size = 0;
}

void CV12::Attach(uint8_t* block, int32_t bytes) {
  if (!block) return;
  FreeData();
  data = block;
  size = bytes;
  // A block too short for its header holds no frames and no palettes.
  const bool hasHeader = bytes >= static_cast<int32_t>(V12_HEADER_SIZE);
  frameTable = hasHeader ? block + V12_HEADER_SIZE : nullptr;
  // Palettes follow 4 bytes of offset per frame, so 10 frames put palette 0 at byte 8 + 40 = 48.
  palettes = hasHeader ? block + V12_HEADER_SIZE + 4u * Read16(block + 6) : nullptr;
}

uint16_t CV12::NumFrames() const { return data && size >= static_cast<int32_t>(V12_HEADER_SIZE) ? Read16(data + 6) : 0; }

const uint8_t* CV12::FrameRecord(int frame) const {
  if (!data || size < static_cast<int32_t>(V12_HEADER_SIZE)) return nullptr;
  if (frame < 0 || frame >= NumFrames()) return nullptr;
  const uint32_t bytes = static_cast<uint32_t>(size);
  const uint32_t slot = V12_HEADER_SIZE + 4u * static_cast<uint32_t>(frame);
  if (slot + 4 > bytes) return nullptr;
  const uint32_t offset = Read32(data + slot);
  // Testing offset > bytes first keeps bytes - offset from wrapping; the whole 16-byte record
  // header must lie inside the bank.
  if (offset > bytes || bytes - offset < V12_FRAME_HEADER_SIZE) return nullptr;
  return data + offset;
}

V12FrameInfo CV12::FrameInfo(int frame) const {
  V12FrameInfo info;
  const uint8_t* record = FrameRecord(frame);
  if (!record) return info;
  info.width = Read16(record + 4);
  info.height = Read16(record + 6);
  info.palette = Read16(record + 8);
  info.top = record[11];
  info.bottom = record[12];
  return info;
}

const uint8_t* CV12::Palette(int number) const {
  if (!data || !palettes || number < 0) return nullptr;
  const size_t start = static_cast<size_t>(palettes - data) + static_cast<size_t>(V12_PALETTE_SIZE) * number;
  if (start + V12_PALETTE_SIZE > static_cast<size_t>(size)) return nullptr;
  return data + start;
}

const uint8_t* CV12::FirstRow(int frame) const {
  const uint8_t* record = FrameRecord(frame);
  if (!record) return nullptr;
  // Byte 11 is the frame's top value and bytes 6 and 7 its height; when top reaches the height, no
  // rows are stored.
  if (record[11] >= Read16(record + 6)) return nullptr;
  return record + V12_FRAME_HEADER_SIZE;
}
