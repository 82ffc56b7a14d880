// CV12: holding a bank and reading its frame records.
#include "gfx/v12.h"

#include <cstdlib>

namespace {
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
}  // namespace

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
  frameTable = block + V12_HEADER_SIZE;
  palettes = block + V12_HEADER_SIZE + 4u * Read16(block + 6);
}

uint16_t CV12::NumFrames() const { return data ? Read16(data + 6) : 0; }

V12FrameInfo CV12::FrameInfo(int frame) const {
  V12FrameInfo info;
  if (frame < 0 || frame >= NumFrames()) return info;
  const uint8_t* record = data + Read32(frameTable + 4 * frame);
  info.width = Read16(record + 4);
  info.height = Read16(record + 6);
  info.palette = Read16(record + 8);
  info.top = record[11];
  info.bottom = record[12];
  return info;
}

const uint8_t* CV12::Palette(int number) const { return palettes + static_cast<size_t>(V12_PALETTE_SIZE) * number; }

const uint8_t* CV12::FirstRow(int frame) const {
  if (frame < 0 || frame >= NumFrames()) return nullptr;
  const uint8_t* record = data + Read32(frameTable + 4 * frame);
  if (record[11] >= Read16(record + 6)) return nullptr;
  return record + V12_FRAME_HEADER_SIZE;
}
