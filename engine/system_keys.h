// The system-key task that works on every screen: Ctrl+V shows the version
// box, Ctrl+S saves the frame as "scr_shot.bmp".
#pragma once
#include <cstddef>
#include <cstdint>

// The system-key task (id TASK_ID_SYSTEM, priority 0); always TASK_NEXT.
int SystemKeys(int32_t counter);
// The text of the version box for a version string; the length it would
// have (as snprintf counts).
int FormatVersionText(char* out, size_t size, const char* version);
