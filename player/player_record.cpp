// The checksum of the player record.
#include "player/player_record.h"

uint8_t RecordChecksum(const PlayerRecord& record) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(&record);
  uint8_t sum = 0;
  for (int i = 0; i < RECORD_SIZE; ++i) {
    // Skips the checksum byte, so storing the result there leaves the sum it must match unchanged.
    if (i != CHECKSUM_OFFSET) sum = static_cast<uint8_t>(sum + bytes[i]);
  }
  return sum & 0x20;
}
