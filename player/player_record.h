// The 88-byte player record as it lies in k_save.dat: its fields, the limits
// of their values and its checksum. The save reader and the record's keeper
// both stand on it.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#include "player/equipment.h"

static_assert(std::endian::native == std::endian::little, "the save file is the record's little-endian image");

struct PlayerRecord {
  uint16_t level;
  uint16_t padding0;
  int32_t expToNext;
  int32_t gold;
  EquipmentEntry sword;   // price holds the trade-in value
  EquipmentEntry shield;  // likewise
  uint8_t soldiersLeft;
  uint8_t archersLeft;
  uint8_t soldiersHired;
  uint8_t archersHired;
  int16_t territory;
  uint16_t padding1;
  uint32_t warCount;
  int32_t bestBonusGold;
  uint8_t checksum;
  uint8_t savedMark;
  uint16_t padding2;
  uint32_t reservedA;
  uint32_t reservedB;
};
static_assert(sizeof(PlayerRecord) == 88, "saved byte for byte");
static_assert(offsetof(PlayerRecord, sword) == 12 && offsetof(PlayerRecord, shield) == 36);
static_assert(offsetof(PlayerRecord, soldiersLeft) == 60 && offsetof(PlayerRecord, territory) == 64);
static_assert(offsetof(PlayerRecord, warCount) == 68 && offsetof(PlayerRecord, checksum) == 76);
static_assert(offsetof(PlayerRecord, reservedA) == 80 && offsetof(PlayerRecord, reservedB) == 84);

enum : int {
  RECORD_SIZE = 88,
  CHECKSUM_OFFSET = 76,
  MAX_LEVEL = 9999,
  MAX_EXP_TO_NEXT = 99999,
  MAX_GOLD = 99999,
  MAX_HIRED = 14,
  MAX_BEST_BONUS_GOLD = 1900,
  RANK_COUNT = 9,
};
inline constexpr uint32_t MAX_RESERVED_A = 40000;
inline constexpr uint32_t MAX_WAR_COUNT = 4294967295u;

inline constexpr const char* SAVE_FILE_NAME = "k_save.dat";
// Where a save that failed to load is kept.
inline constexpr const char* BAD_SAVE_FILE_NAME = "k_save.bad";

// Bit 5 of the byte sum, with the checksum byte itself counted as 0.
uint8_t RecordChecksum(const PlayerRecord& record);
