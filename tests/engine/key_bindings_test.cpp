// The bindings table: as the game was made it means, key by key and button
// by button, exactly what the game's keys always meant; rows the player
// changes take their new keys and buttons; and which inputs two actions may
// share.
#include <gtest/gtest.h>

#include "engine/key_bindings.h"
#include "engine/reset.h"
#include "input/pad.h"

namespace {

// What the keys always meant, written out from the game's key tables: the
// key word's keys, and the direction word's keypad digits with the keys
// that share their places.
struct Meaning {
  uint8_t key;
  uint16_t keys, dirs;
};
constexpr Meaning ALWAYS[] = {
    {KC_SHIFT, 0x0001, 0},     {KC_SPACE, 0x0002, 0},      {KC_ENTER, 0x0004, 0},   {KC_ESCAPE, 0x0008, 0},
    {KC_TAB, 0x0010, 0},       {KC_CTRL, 0x0020, 0},       {'V', 0x0040, 0},        {'S', 0x0080, 0},
    {KC_PAD0, 0, 0x0001},      {KC_INSERT, 0, 0x0001},     {KC_PAD1, 0, 0x0002},    {KC_END, 0, 0x0002},
    {KC_PAD2, 0, 0x0004},      {KC_DOWN, 0, 0x0004},       {KC_PAD3, 0, 0x0008},    {KC_PAGE_DOWN, 0, 0x0008},
    {KC_PAD4, 0, 0x0010},      {KC_LEFT, 0, 0x0010},       {KC_PAD5, 0, 0x0020},    {KC_PAD6, 0, 0x0040},
    {KC_RIGHT, 0, 0x0040},     {KC_PAD7, 0, 0x0080},       {KC_HOME, 0, 0x0080},    {KC_PAD8, 0, 0x0100},
    {KC_UP, 0, 0x0100},        {KC_PAD9, 0, 0x0200},       {KC_PAGE_UP, 0, 0x0200},
};

class KeyBindingsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetEngineState(); }
  void TearDown() override { ResetEngineState(); }
};

TEST_F(KeyBindingsTest, TheGamesOwnTableMeansWhatEveryKeyAlwaysMeant) {
  ASSERT_EQ(CurrentBindings(), DefaultBindings());
  for (int key = 0; key < KEY_CODE_COUNT; ++key) {
    Meaning want{static_cast<uint8_t>(key), 0, 0};
    for (const Meaning& m : ALWAYS)
      if (m.key == key) want = m;
    KeySet alone;
    alone.set(static_cast<size_t>(key));
    uint16_t keys = 0, dirs = 0;
    AddKeyBits(alone, &keys, &dirs);
    EXPECT_EQ(keys, want.keys) << "key " << key;
    EXPECT_EQ(dirs, want.dirs) << "key " << key;
    // The keys a screen forgets are the keys of those bits.
    KeySet bound = KeysBoundTo(want.keys, want.dirs);
    EXPECT_EQ(bound.test(static_cast<size_t>(key)), want.keys || want.dirs) << "key " << key;
  }
}

// Buttons 1, 2, 3, 4, 9, 10 and the cross reach the pad word as they are,
// the buttons nothing uses do not; held, button 4 runs fast and the cross
// walks; pressed, button 3 confirms.
TEST_F(KeyBindingsTest, TheGamesOwnTableMeansWhatEveryPadButtonAlwaysMeant) {
  const struct {
    uint32_t button;
    bool reaches;
    uint16_t heldKeys, heldDirs, pressKeys;
  } cases[] = {
      {PAD_BUTTON1, true, 0, 0, 0},      {PAD_BUTTON2, true, 0, 0, 0},       {PAD_BUTTON3, true, 0, 0, KEY_ENTER},
      {PAD_BUTTON4, true, KEY_SPEED, 0, 0}, {PAD_BUTTON5, false, 0, 0, 0},   {PAD_BUTTON6, false, 0, 0, 0},
      {PAD_BUTTON7, false, 0, 0, 0},     {PAD_BUTTON8, false, 0, 0, 0},      {PAD_BUTTON9, true, 0, 0, 0},
      {PAD_BUTTON10, true, 0, 0, 0},     {PAD_BUTTON11, false, 0, 0, 0},     {PAD_BUTTON12, false, 0, 0, 0},
      {PAD_UP, true, 0, DIR_UP, 0},      {PAD_DOWN, true, 0, DIR_DOWN, 0},   {PAD_LEFT, true, 0, DIR_LEFT, 0},
      {PAD_RIGHT, true, 0, DIR_RIGHT, 0},
  };
  for (const auto& c : cases) {
    uint32_t word = BindPadButtons(c.button);
    EXPECT_EQ(word, c.reaches ? c.button : 0u) << std::hex << c.button;
    uint16_t keys = 0, dirs = 0;
    AddHeldPadBits(word, &keys, &dirs);
    EXPECT_EQ(keys, c.heldKeys) << std::hex << c.button;
    EXPECT_EQ(dirs, c.heldDirs) << std::hex << c.button;
    EXPECT_EQ(NewPadPressKeys(word), c.pressKeys) << std::hex << c.button;
  }
  EXPECT_EQ(BindPadButtons(0xFFFF), 0xFFFFu & ~(PAD_BUTTON5 | PAD_BUTTON6 | PAD_BUTTON7 | PAD_BUTTON8 |
                                                 PAD_BUTTON11 | PAD_BUTTON12));
}

TEST_F(KeyBindingsTest, AChangedRowActsByItsNewKeysAndButtonOnly) {
  ActionBindings b = DefaultBindings();
  b[ACTION_CONFIRM] = {{'Z', KC_PAD5}, PAD_BUTTON5};
  b[ACTION_STAND] = {};
  b[ACTION_RUSH].pad = PAD_BUTTON6;
  b[ACTION_VERSION].pad = PAD_BUTTON7;
  b[ACTION_ALL_HIT_POINTS].pad = PAD_BUTTON8;
  UseBindings(b);
  const struct {
    uint8_t key;
    uint16_t keys, dirs;
  } keyCases[] = {{'Z', KEY_ENTER, 0}, {KC_PAD5, KEY_ENTER, 0}, {KC_ENTER, 0, 0}, {KC_SPACE, KEY_SPACE, 0}};
  for (const auto& c : keyCases) {
    KeySet alone;
    alone.set(c.key);
    uint16_t keys = 0, dirs = 0;
    AddKeyBits(alone, &keys, &dirs);
    EXPECT_EQ(keys, c.keys) << int(c.key);
    EXPECT_EQ(dirs, c.dirs) << int(c.key);
  }
  EXPECT_TRUE(KeysBoundTo(KEY_ENTER, 0).test('Z'));
  EXPECT_FALSE(KeysBoundTo(KEY_ENTER, 0).test(KC_ENTER));

  // The left shoulder is now what button 3 was to every screen; button 3 is nothing.
  EXPECT_EQ(BindPadButtons(PAD_BUTTON5), PAD_BUTTON3);
  EXPECT_EQ(NewPadPressKeys(BindPadButtons(PAD_BUTTON5)), KEY_ENTER);
  EXPECT_EQ(BindPadButtons(PAD_BUTTON3), 0u);
  // Rows no button did before get one: held, it sets their key bits.
  uint16_t keys = 0, dirs = 0;
  AddHeldPadBits(BindPadButtons(PAD_BUTTON6 | PAD_BUTTON7 | PAD_BUTTON8), &keys, &dirs);
  EXPECT_EQ(keys, KEY_SPACE | KEY_VERSION | KEY_CTRL);
  EXPECT_EQ(NewPadPressKeys(BindPadButtons(PAD_BUTTON6)), 0);

  RestoreDefaultBindings();
  EXPECT_EQ(CurrentBindings(), DefaultBindings());
}

TEST_F(KeyBindingsTest, TwoActionsShareAnInputOnlyWhereTheyNeverActTogether) {
  const ActionBindings& made = DefaultBindings();
  const struct {
    int action;
    uint8_t key;
    int refusal, other;
  } keyCases[] = {
      {ACTION_RUSH, 'Q', BIND_OK, -1},
      {ACTION_RUSH, KC_UP, BIND_TAKEN, ACTION_WALK_UP},           // both in a war
      {ACTION_RUSH, KC_TAB, BIND_OK, -1},                         // restocking is the town's
      {ACTION_RESTOCK, KC_SPACE, BIND_OK, -1},                    // rushing is the war's
      {ACTION_RUSH, KC_SHIFT, BIND_TAKEN, ACTION_RUN_FAST},       // running fast is everywhere's
      {ACTION_RUSH, KC_ENTER, BIND_TAKEN, ACTION_CONFIRM},        // confirm's keys are its own
      {ACTION_CONFIRM, KC_TAB, BIND_TAKEN, ACTION_RESTOCK},
      {ACTION_CONFIRM, KC_UP, BIND_TAKEN, ACTION_WALK_UP},
      {ACTION_CANCEL, KC_TAB, BIND_TAKEN, ACTION_RESTOCK},
      {ACTION_WALK_UP, KC_UP, BIND_OK, -1},                       // its own key
      {ACTION_START, 'Q', BIND_NO_KEYS, -1},
      {ACTION_DEEP_RESTOCK, 'Q', BIND_NO_KEYS, -1},
      {ACTION_RUSH, KC_NONE, BIND_UNKNOWN, -1},
      {ACTION_RUSH, KC_ALT, BIND_WINDOW_KEY, -1},
      {ACTION_RUSH, KC_F11, BIND_WINDOW_KEY, -1},
  };
  for (const auto& c : keyCases) {
    int other = 99;
    EXPECT_EQ(KeyRefusal(made, c.action, c.key, &other), c.refusal) << ActionFileName(c.action) << " " << int(c.key);
    EXPECT_EQ(other, c.other) << ActionFileName(c.action) << " " << int(c.key);
  }
  const struct {
    int action;
    uint32_t pad;
    int refusal, other;
  } padCases[] = {
      {ACTION_RUSH, PAD_BUTTON5, BIND_OK, -1},
      {ACTION_RUSH, PAD_BUTTON1, BIND_OK, -1},                   // the deeper restock is the town's
      {ACTION_CONFIRM, PAD_BUTTON1, BIND_TAKEN, ACTION_DEEP_RESTOCK},
      {ACTION_RUSH, PAD_BUTTON3, BIND_TAKEN, ACTION_CONFIRM},    // also the formation key in a war
      {ACTION_RUSH, PAD_UP, BIND_TAKEN, ACTION_WALK_UP},
      {ACTION_RESTOCK, PAD_UP, BIND_TAKEN, ACTION_WALK_UP},      // the cross moves the shop's cursor
      {ACTION_CANCEL, PAD_BUTTON4, BIND_TAKEN, ACTION_RUN_FAST},
      {ACTION_START, PAD_BUTTON9, BIND_TAKEN, ACTION_CANCEL},
      {ACTION_RUSH, PAD_BUTTON9, BIND_OK, -1},                   // Back quits the title and the town only
      {ACTION_RUSH, 0, BIND_UNKNOWN, -1},
      {ACTION_RUSH, PAD_BUTTON1 | PAD_BUTTON2, BIND_UNKNOWN, -1},
      {ACTION_RUSH, 0x10000, BIND_UNKNOWN, -1},
  };
  for (const auto& c : padCases) {
    int other = 99;
    EXPECT_EQ(PadRefusal(made, c.action, c.pad, &other), c.refusal) << ActionFileName(c.action) << " " << c.pad;
    EXPECT_EQ(other, c.other) << ActionFileName(c.action) << " " << c.pad;
  }
  // The table as the game was made shares nothing it should not.
  for (int a = 0; a < ACTION_COUNT; ++a) {
    for (uint8_t key : made[a].keys)
      if (key != KC_NONE) EXPECT_EQ(KeyRefusal(made, a, key), BIND_OK) << ActionFileName(a);
    if (made[a].pad) EXPECT_EQ(PadRefusal(made, a, made[a].pad), BIND_OK) << ActionFileName(a);
  }
}

}  // namespace
