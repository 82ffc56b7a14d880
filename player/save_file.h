// Writing k_save.dat, reading it and judging what it holds: whole and
// checksummed, and every field a value that play can reach. The game,
// korvel-sim's --save and korvel-save all read and write saves through here,
// so they make and accept the same files.
#pragma once
#include "player/player_record.h"

enum SaveVerdict {
  SAVE_MISSING,       // no file to open
  SAVE_DAMAGED,       // not 88 bytes, unreadable, or its checksum fails
  SAVE_OUT_OF_REACH,  // whole, but holding a value no play can produce
  SAVE_GOOD,
};

// Writes *record as the save at path, its checksum filled in first (in
// *record too); the old file is replaced only once the new one is whole on
// the disk. 0, or -1 with the old file as it was.
int WriteSaveFile(const char* path, PlayerRecord* record);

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
