// Message boxes, message pumping for blocking code, and small window services.
#pragma once
#include <cstdint>

// Buttons by the low 4 bits of type (0 OK, 1 Yes/No, 2 OK/Cancel,
// 3 Yes/No/Cancel); 0x80 warning, 0x40 question, 0x20 stop icon. Texts are
// UTF-8. 0 for OK or Yes, 1 for No, -1 otherwise.
int ShowMessage(unsigned type, const char* text, const char* caption);
// printf-style text (at most 1023 characters) in an OK box captioned "Box".
void ShowFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Dispatches every waiting message; -1 (leaving it queued) when a quit
// message is waiting, else 0.
int PumpMessages();
uint32_t FreeDiskMiB();
void FlushKeyStates();
// Negative while the key is down.
int16_t KeyDown(int vk);
