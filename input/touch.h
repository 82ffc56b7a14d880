// Touch input as the rest of the game sees it (touch edition; the standard
// edition only ever clears it).
#pragma once
#include <cstdint>

#include "platform/messages.h"

// Non-zero when a finger went down since a reader last cleared it (the value
// is the place, from 1, of the last down point in its batch).
extern int32_t TouchDown;
// Non-zero when a finger moved since the war's player control last took it.
extern int32_t TouchMove;
// Where the last down or move point was, in whole pixels of the game picture.
extern int32_t TouchX;
extern int32_t TouchY;

// All four := 0. A finger still down then counts as used: the pointer
// messages of its tap no longer reach the window.
void ResetTouch();
// The touch points and the tap under way back to a program that has just
// started.
void ForgetTouch();
// Registers the game window for touch in the touch edition when the machine
// has a touch screen ready; then (and in the standard edition only) clears.
void RegisterTouch();
// Every window message passes here first. Records touch points; answers true
// for a pointer message made from a finger whose tap the game has already
// used as a touch, which the window must then ignore.
bool OnTouchMessage(const Message& m);
// A reader took TouchDown: cleared, and the rest of the tap is used up as
// with ResetTouch.
void TakeTouchDown();
// The war's player control took TouchMove: cleared until a finger moves again.
void TakeTouchMove();
