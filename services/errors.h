// The global error word: parts whose allocation fails set ERR_NO_MEMORY, and
// start-up and the main loop read it to choose their message.
#pragma once
#include <cstdint>

enum : uint16_t { ERR_NO_MEMORY = 0x0001 };

extern uint16_t ErrorFlags;

inline void NoteOutOfMemory() { ErrorFlags |= ERR_NO_MEMORY; }
