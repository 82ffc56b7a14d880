// The one table of what the keyboard's keys and the pad's buttons mean to the
// game: which KEY_ bit of the key word or DIR_ bit of the direction word each
// sets. A new binding is a new row there.
#pragma once
#include <cstdint>

// Key-word bit of a virtual-key code (0 when it has none).
uint16_t KeyWordBit(int vk);
// Direction-word bit of a keypad or arrow key (0 when it has none).
uint16_t KeypadWordBit(int vk);
// What the pad's held bits add to the snapshot's key and direction words.
void AddHeldPadBits(uint32_t padBits, uint16_t* keys, uint16_t* dirs);
// The key bits the pad's presses of this frame stand for.
uint16_t NewPadPressKeys(uint32_t newlyPressed);
