// The options byte (music, sound effects, slow war speed), its one-byte file
// "k_opt.sys" and the dialog that lets the player change it at every start,
// with its button to the page of keys and pad buttons.
#pragma once
#include <cstdint>

#include "engine/option_flags.h"

inline constexpr const char* OPTIONS_FILE_NAME = "k_opt.sys";

// Reads the file (writing the default when there is none); the byte, also
// stored in OptionFlags.
uint8_t ReadOptions();
// OptionFlags := flags, and the file is rewritten. 0, or -1 after the message.
int WriteOptions(uint8_t flags);
// 1 when closed with OK (flags then holds the three boxes, bits 3-7 cleared),
// -1 otherwise (flags unchanged).
int ShowOptionsDialog(uint8_t* flags);
