// The global error word: parts whose allocation fails set ERR_NO_MEMORY, and
// start-up and the main loop read it to choose their message; a game ended
// by data it cannot use sets ERR_BAD_DATA. Either makes the exit a failure.
#pragma once
#include <cstdint>

enum : uint16_t { ERR_NO_MEMORY = 0x0001, ERR_BAD_DATA = 0x0002 };

extern uint16_t ErrorFlags;

inline void NoteOutOfMemory() { ErrorFlags |= ERR_NO_MEMORY; }
inline void NoteBadData() { ErrorFlags |= ERR_BAD_DATA; }
