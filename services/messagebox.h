// Message boxes: the game's questions and warnings, answered by the player or,
// in a replay, as the recorded run was; and the free space on the disk.
#pragma once
#include <cstdint>

#include "platform/platform.h"

// Buttons by the low 4 bits of type (plat::BOX_OK, BOX_YES_NO, BOX_OK_CANCEL,
// BOX_YES_NO_CANCEL); an icon by plat::BOX_ICON_WARNING (0x80),
// BOX_ICON_QUESTION (0x40) or BOX_ICON_STOP (0x20). Texts are UTF-8. 0 for OK
// or Yes, 1 for No, -1 otherwise.
int ShowMessage(unsigned type, const char* text, const char* caption);
// printf-style text (at most 1023 characters) in an OK box captioned "Box".
void ShowFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
uint32_t FreeDiskMiB();
