// Reading k_save.dat and judging what it holds: whole and checksummed, and
// every field a value that play can reach. The game and korvel-sim's --save
// both read saves through here, so both accept the same files.
#pragma once
#include "player/player_record.h"

enum SaveVerdict {
  SAVE_MISSING,       // no file to open
  SAVE_DAMAGED,       // not 88 bytes, unreadable, or its checksum fails
  SAVE_OUT_OF_REACH,  // whole, but holding a value no play can produce
  SAVE_GOOD,
};

// Reads the save at path into *record (filled for SAVE_GOOD and
// SAVE_OUT_OF_REACH, left alone otherwise).
SaveVerdict ReadSaveFile(const char* path, PlayerRecord* record);

// True when every field the game reads holds a value that play produces.
bool RecordInReach(const PlayerRecord& record);
// The same for one piece of equipment worn in the slot of kind.
bool EquipmentInReach(const EquipmentEntry& item, uint16_t kind);

// Start-up, before anything reads the save: a save that was flushed whole
// beside k_save.dat but never renamed over it (the program was killed between
// the two steps) is put in its place, as the save that was asked for.
// True when it was.
bool FinishInterruptedSave();
