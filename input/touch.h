// Touch input as the rest of the game sees it.
#pragma once
#include <cstdint>

#include "platform/messages.h"

// Set when a finger touches the screen; consumed by skips and some screens.
extern int32_t TouchDown;
void ResetTouch();
void RegisterTouch();
// Every window message passes here first.
void OnTouchMessage(const Message& m);
