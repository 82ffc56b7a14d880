// The bindings: Shift, Space, Enter, Escape, Tab and Ctrl set the key word,
// and so do V and S for the system keys Ctrl+V and Ctrl+S;
// the keypad digits and the arrows set the direction word; the pad's cross
// walks as the arrows do, button 4 held runs fast as Shift does, and a press
// of button 3 confirms as Enter does.
#include "engine/key_bindings.h"

#include "input/pad.h"
#include "platform/messages.h"

namespace {

// When a pad row acts: while its button is held, or on the frame it is pressed.
enum : uint8_t { PAD_HELD = 0, PAD_PRESSED = 1 };

struct Binding {
  int vk;            // a virtual-key code, 0 for a pad row
  uint32_t pad;      // a pad bit, 0 for a key row
  uint8_t when;      // PAD_HELD or PAD_PRESSED for a pad row
  uint16_t keys;     // the KEY_ bit it sets
  uint16_t dirs;     // the DIR_ bit it sets
};

constexpr Binding BINDINGS[] = {
    {VK_SHIFT, 0, 0, KEY_SPEED, 0},
    {VK_SPACE, 0, 0, KEY_SPACE, 0},
    {VK_RETURN, 0, 0, KEY_ENTER, 0},
    {VK_ESCAPE, 0, 0, KEY_ESCAPE, 0},
    {VK_TAB, 0, 0, KEY_TAB, 0},
    {VK_CONTROL, 0, 0, KEY_CTRL, 0},
    {'V', 0, 0, KEY_VERSION, 0},
    {'S', 0, 0, KEY_SCREENSHOT, 0},
    {VK_NUMPAD0, 0, 0, 0, DIR_PAD0},
    {VK_INSERT, 0, 0, 0, DIR_PAD0},
    {VK_NUMPAD1, 0, 0, 0, DIR_PAD1},
    {VK_END, 0, 0, 0, DIR_PAD1},
    {VK_NUMPAD2, 0, 0, 0, DIR_DOWN},
    {VK_DOWN, 0, 0, 0, DIR_DOWN},
    {VK_NUMPAD3, 0, 0, 0, DIR_PAD3},
    {VK_NEXT, 0, 0, 0, DIR_PAD3},
    {VK_NUMPAD4, 0, 0, 0, DIR_LEFT},
    {VK_LEFT, 0, 0, 0, DIR_LEFT},
    {VK_NUMPAD5, 0, 0, 0, DIR_PAD5},
    {VK_NUMPAD6, 0, 0, 0, DIR_RIGHT},
    {VK_RIGHT, 0, 0, 0, DIR_RIGHT},
    {VK_NUMPAD7, 0, 0, 0, DIR_PAD7},
    {VK_HOME, 0, 0, 0, DIR_PAD7},
    {VK_NUMPAD8, 0, 0, 0, DIR_UP},
    {VK_UP, 0, 0, 0, DIR_UP},
    {VK_NUMPAD9, 0, 0, 0, DIR_PAD9},
    {VK_PRIOR, 0, 0, 0, DIR_PAD9},
    {0, PAD_UP, PAD_HELD, 0, DIR_UP},
    {0, PAD_DOWN, PAD_HELD, 0, DIR_DOWN},
    {0, PAD_RIGHT, PAD_HELD, 0, DIR_RIGHT},
    {0, PAD_LEFT, PAD_HELD, 0, DIR_LEFT},
    {0, PAD_BUTTON4, PAD_HELD, KEY_SPEED, 0},
    {0, PAD_BUTTON3, PAD_PRESSED, KEY_ENTER, 0},
};

}  // namespace

uint16_t KeyWordBit(int vk) {
  for (const Binding& b : BINDINGS)
    if (b.pad == 0 && b.vk == vk) return b.keys;
  return 0;
}

uint16_t KeypadWordBit(int vk) {
  for (const Binding& b : BINDINGS)
    if (b.pad == 0 && b.vk == vk) return b.dirs;
  return 0;
}

void AddHeldPadBits(uint32_t padBits, uint16_t* keys, uint16_t* dirs) {
  for (const Binding& b : BINDINGS) {
    if (b.pad == 0 || b.when != PAD_HELD || !(padBits & b.pad)) continue;
    *keys |= b.keys;
    *dirs |= b.dirs;
  }
}

uint16_t NewPadPressKeys(uint32_t newlyPressed) {
  uint16_t keys = 0;
  for (const Binding& b : BINDINGS)
    if (b.pad != 0 && b.when == PAD_PRESSED && (newlyPressed & b.pad)) keys |= b.keys;
  return keys;
}
