// Touch input as the rest of the game sees it (touch edition; the standard
// edition only ever clears it).
#pragma once
#include <cstdint>

#include "platform/events.h"

// Non-zero when a finger went down since a reader last cleared it (the value
// is the place, from 1, of the last finger down among those the machine
// reported together).
extern int32_t TouchDown;
// Non-zero when a finger moved since the war's player control last took it.
extern int32_t TouchMove;
// Where the last finger down or moved was, in whole pixels of the game picture.
extern int32_t TouchX;
extern int32_t TouchY;

// All four := 0. A finger still down then counts as used: its tap clicks
// nothing more.
void ResetTouch();
// The touch state and the tap under way back to a program that has just
// started.
void ForgetTouch();
// Registers the game window for touch in the touch edition when the machine
// has a touch screen ready; then (and in the standard edition only) clears.
void RegisterTouch();
// Takes in a finger event (the touch edition's; others are ignored): the
// touch state, and for the first finger down the pointer's left button, so
// that the menus work with a finger as with a mouse.
void TakeFinger(const plat::Event& e);
// A reader took TouchDown: cleared, and the rest of the tap is used up as
// with ResetTouch.
void TakeTouchDown();
// The war's player control took TouchMove: cleared until a finger moves again.
void TakeTouchMove();
