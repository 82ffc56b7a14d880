// The names of keys and pad controls a player reads and writes: SDL's own,
// the same both ways, in any case, and in step with the keys the keyboard's
// events give the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/common/sdl_key_table.h"
#include "platform/control_names.h"
#include "platform/key_codes.h"

namespace {
std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

TEST(ControlNamesTest, KeysAreWrittenWithSdlsNames) {
  const struct {
    uint8_t key;
    const char* name;
  } cases[] = {
      {KC_ENTER, "Return"},   {KC_ESCAPE, "Escape"}, {KC_SPACE, "Space"},      {KC_TAB, "Tab"},
      {KC_SHIFT, "Left Shift"}, {KC_CTRL, "Left Ctrl"}, {KC_ALT, "Left Alt"}, {KC_PAD8, "Keypad 8"},
      {KC_PAD0, "Keypad 0"},  {KC_UP, "Up"},         {KC_PAGE_UP, "PageUp"},   {KC_PAGE_DOWN, "PageDown"},
      {KC_INSERT, "Insert"},  {KC_BACKSPACE, "Backspace"}, {'V', "V"},        {'7', "7"},
      {KC_F1, "F1"},          {KC_F12, "F12"},       {KC_NONE, ""},            {KC_F12 + 1, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(plat::KeyName(c.key), c.name) << int(c.key);
    if (*c.name) EXPECT_EQ(plat::KeyFromName(c.name), c.key) << c.name;
  }
}

// Every key the game has a code for has a name that reads back as it, in
// any case, and the keyboard's events give the game that same code for the
// key SDL calls by the name (the keypad with NumLock on).
TEST(ControlNamesTest, EveryNamedKeyReadsBackAndMatchesTheKeyboardsEvents) {
  int named = 0;
  for (int key = 0; key < KEY_CODE_COUNT; ++key) {
    std::string name = plat::KeyName(static_cast<uint8_t>(key));
    if (name.empty()) continue;
    ++named;
    EXPECT_EQ(plat::KeyFromName(name), key) << name;
    EXPECT_EQ(plat::KeyFromName(Lower(name)), key) << name;
    EXPECT_EQ(plat::GameKeyOf(SDL_GetKeyFromName(name.c_str()), true), key) << name;
  }
  // Letters, digits, F1-F12, the keypad's digits and nineteen named keys.
  EXPECT_EQ(named, 26 + 10 + 12 + 10 + 19);
}

TEST(ControlNamesTest, BothKeysOfAPairReadAsOneAndOtherNamesAsNone) {
  EXPECT_EQ(plat::KeyFromName("Right Shift"), KC_SHIFT);
  EXPECT_EQ(plat::KeyFromName("right ctrl"), KC_CTRL);
  EXPECT_EQ(plat::KeyFromName("Keypad Enter"), KC_ENTER);
  for (const char* name : {"", "Retrun", "Keypad", "CapsLock", "Left GUI", "F13", "pad a"})
    EXPECT_EQ(plat::KeyFromName(name), KC_NONE) << name;
}

TEST(ControlNamesTest, PadControlsAreWrittenWithSdlsControllerNames) {
  const struct {
    int control;
    const char* name;
  } cases[] = {
      {plat::PADCTL_X, "x"},
      {plat::PADCTL_A, "a"},
      {plat::PADCTL_B, "b"},
      {plat::PADCTL_LEFT_SHOULDER, "leftshoulder"},
      {plat::PADCTL_LEFT_TRIGGER, "lefttrigger"},
      {plat::PADCTL_RIGHT_TRIGGER, "righttrigger"},
      {plat::PADCTL_BACK, "back"},
      {plat::PADCTL_START, "start"},
      {plat::PADCTL_RIGHT_STICK, "rightstick"},
      {plat::PADCTL_DPAD_UP, "dpup"},
      {plat::PADCTL_DPAD_RIGHT, "dpright"},
  };
  for (const auto& c : cases) EXPECT_EQ(plat::PadControlName(c.control), c.name);
  for (int control = 0; control < plat::PADCTL_COUNT; ++control) {
    std::string name = plat::PadControlName(control);
    ASSERT_FALSE(name.empty()) << control;
    EXPECT_EQ(plat::PadControlFromName(name), control) << name;
    std::string upper = name;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char ch) { return std::toupper(ch); });
    EXPECT_EQ(plat::PadControlFromName(upper), control) << upper;
  }
  EXPECT_EQ(plat::PadControlName(plat::PADCTL_NONE), "");
  for (const char* name : {"", "guide", "leftx", "button 3", "pad a"})
    EXPECT_EQ(plat::PadControlFromName(name), plat::PADCTL_NONE) << name;
}

}  // namespace
