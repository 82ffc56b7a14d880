// Touch input as the rest of the game sees it.
#pragma once
#include <cstdint>

#include "platform/messages.h"

// Set when a finger touches the screen; consumed by skips and some screens.
extern int32_t TouchDown;
// Set when a finger moved on the screen; during a war it walks the player
// toward the finger and is cleared when read.
extern int32_t TouchMove;
void ResetTouch();
void RegisterTouch();
// Every window message passes here first.
void OnTouchMessage(const Message& m);
