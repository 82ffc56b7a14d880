// The bindings: Shift, Space, Enter, Escape, Tab and Ctrl set the key word,
// and so do V and S for the system keys Ctrl+V and Ctrl+S; the keypad digits
// and the keys that share their places (Insert, End, the arrows, Page Down,
// Home, Page Up) set the direction word; the pad's cross walks as the arrows
// do, button 4 held runs fast as Shift does, a press of button 3 confirms as
// Enter does, and the screens read buttons 1, 2, 3, 9 and 10 and the cross
// themselves. Those are the rows' defaults; the player may give each row
// other keys and another button.
#include "engine/key_bindings.h"

#include "input/pad.h"
#include "input/raw_input.h"
#include "platform/events.h"
#include "services/language.h"

namespace {

// When a pad button sets the row's key or direction bit: while it is held,
// on the frame it is pressed, or never (the screens read the row's pad bit).
enum PadWhen : uint8_t { PAD_HELD, PAD_PRESSED, PAD_READ };

// Where an action acts, to tell which keys two actions may share.
enum : uint8_t {
  USED_TITLE = 0x01,
  USED_WAITS = 0x02,  // the opening, fades and timed waits
  USED_TOWN = 0x04,   // the town, its shop and its boxes
  USED_BRIEFING = 0x08,
  USED_WAR = 0x10,
  USED_RESULTS = 0x20,
  USED_EVERYWHERE = 0x3F,
};

// The pad word's bits for actions no button did before the player could
// choose one: above the sixteen the screens read.
constexpr uint32_t PadWordBit(int n) { return uint32_t{0x10000} << n; }

struct ActionRow {
  const char* fileName;
  const char* name;
  uint16_t keys;    // the KEY_ bit it sets
  uint16_t dirs;    // the DIR_ bit it sets
  uint32_t padBit;  // its bit of the pad word
  PadWhen padWhen;
  ActionBinding binding;  // as the game was made
  uint8_t keyUse;         // where its keys act
  uint8_t padUse;         // where its pad button acts
};

constexpr ActionRow ROWS[ACTION_COUNT] = {
    // Button 3 is also the formation key in a war, held with a direction.
    {"confirm", PlayerTextMark("決定"), KEY_ENTER, 0, PAD_BUTTON3, PAD_PRESSED, {{KC_ENTER}, PAD_BUTTON3},
     USED_EVERYWHERE, USED_EVERYWHERE},
    {"cancel", PlayerTextMark("終了・一時停止"), KEY_ESCAPE, 0, PAD_QUIT, PAD_READ, {{KC_ESCAPE}, PAD_QUIT},
     USED_TITLE | USED_TOWN | USED_WAR, USED_TITLE | USED_TOWN},
    {"start", PlayerTextMark("出撃・一時停止"), 0, 0, PAD_BUTTON10, PAD_READ, {{}, PAD_BUTTON10}, 0,
     USED_TITLE | USED_TOWN | USED_BRIEFING | USED_WAR},
    // The cross also moves the shop's cursor.
    {"walk_up", PlayerTextMark("上へ歩く"), 0, DIR_UP, PAD_UP, PAD_HELD, {{KC_PAD8, KC_UP}, PAD_UP}, USED_WAR,
     USED_WAR | USED_TOWN},
    {"walk_down", PlayerTextMark("下へ歩く"), 0, DIR_DOWN, PAD_DOWN, PAD_HELD, {{KC_PAD2, KC_DOWN}, PAD_DOWN}, USED_WAR,
     USED_WAR | USED_TOWN},
    {"walk_left", PlayerTextMark("左へ歩く"), 0, DIR_LEFT, PAD_LEFT, PAD_HELD, {{KC_PAD4, KC_LEFT}, PAD_LEFT}, USED_WAR,
     USED_WAR | USED_TOWN},
    {"walk_right", PlayerTextMark("右へ歩く"), 0, DIR_RIGHT, PAD_RIGHT, PAD_HELD, {{KC_PAD6, KC_RIGHT}, PAD_RIGHT},
     USED_WAR, USED_WAR | USED_TOWN},
    {"walk_up_left", PlayerTextMark("左上へ歩く"), 0, DIR_PAD7, PadWordBit(0), PAD_HELD, {{KC_PAD7, KC_HOME}, 0},
     USED_WAR, USED_WAR},
    {"walk_up_right", PlayerTextMark("右上へ歩く"), 0, DIR_PAD9, PadWordBit(1), PAD_HELD, {{KC_PAD9, KC_PAGE_UP}, 0},
     USED_WAR, USED_WAR},
    {"walk_down_left", PlayerTextMark("左下へ歩く"), 0, DIR_PAD1, PadWordBit(2), PAD_HELD, {{KC_PAD1, KC_END}, 0},
     USED_WAR, USED_WAR},
    {"walk_down_right", PlayerTextMark("右下へ歩く"), 0, DIR_PAD3, PadWordBit(3), PAD_HELD,
     {{KC_PAD3, KC_PAGE_DOWN}, 0}, USED_WAR, USED_WAR},
    {"stand", PlayerTextMark("立ち止まる"), 0, DIR_PAD5, PadWordBit(4), PAD_HELD, {{KC_PAD5}, 0}, USED_WAR, USED_WAR},
    {"rush", PlayerTextMark("突撃"), KEY_SPACE, 0, PadWordBit(5), PAD_HELD, {{KC_SPACE}, 0}, USED_WAR, USED_WAR},
    {"run_fast", PlayerTextMark("早送り"), KEY_SPEED, 0, PAD_BUTTON4, PAD_HELD, {{KC_SHIFT}, PAD_BUTTON4},
     USED_EVERYWHERE, USED_EVERYWHERE},
    {"run_fast_2", PlayerTextMark("早送り（2）"), 0, DIR_PAD0, PadWordBit(6), PAD_HELD, {{KC_PAD0, KC_INSERT}, 0},
     USED_EVERYWHERE, USED_EVERYWHERE},
    // Ctrl is also the key held with V, S and Tab.
    {"all_hit_points", PlayerTextMark("全員の体力（V・S・Tab と組み合わせ）"), KEY_CTRL, 0, PadWordBit(7), PAD_HELD,
     {{KC_CTRL}, 0}, USED_EVERYWHERE, USED_EVERYWHERE},
    {"restock", PlayerTextMark("品物の入れ替え"), KEY_TAB, 0, PAD_BUTTON2, PAD_READ, {{KC_TAB}, PAD_BUTTON2}, USED_TOWN,
     USED_TOWN},
    {"deep_restock", PlayerTextMark("品物の大入れ替え"), 0, 0, PAD_BUTTON1, PAD_READ, {{}, PAD_BUTTON1}, 0, USED_TOWN},
    {"version", PlayerTextMark("バージョン表示"), KEY_VERSION, 0, PadWordBit(8), PAD_HELD, {{'V'}, 0},
     USED_EVERYWHERE, USED_EVERYWHERE},
    {"screenshot", PlayerTextMark("画面の保存"), KEY_SCREENSHOT, 0, PadWordBit(9), PAD_HELD, {{'S'}, 0},
     USED_EVERYWHERE, USED_EVERYWHERE},
};

constexpr ActionBindings MadeBindings() {
  ActionBindings table;
  for (int a = 0; a < ACTION_COUNT; ++a) table[a] = ROWS[a].binding;
  return table;
}

constexpr ActionBindings MADE = MadeBindings();
ActionBindings current = MADE;

bool Valid(int action) { return action >= 0 && action < ACTION_COUNT; }

bool HasKey(const ActionBinding& b, uint8_t key) {
  for (uint8_t k : b.keys)
    if (k == key) return true;
  return false;
}

// The first action but this one that shares where it acts and uses input.
template <typename Uses>
int Taker(int action, Uses uses) {
  for (int other = 0; other < ACTION_COUNT; ++other)
    if (other != action && uses(other)) return other;
  return -1;
}
}  // namespace

const ActionBindings& DefaultBindings() { return MADE; }
const ActionBindings& CurrentBindings() { return current; }
namespace {
// The page's buttons for the war's commands press the keys of their actions.
void TellCommandKeys() {
  struct {
    uint8_t command;
    int action;
  } constexpr COMMANDS[] = {
      {plat::WAR_COMMAND_PAUSE, ACTION_CANCEL},
      {plat::WAR_COMMAND_RUSH, ACTION_RUSH},
      {plat::WAR_COMMAND_FAST, ACTION_RUN_FAST},
  };
  for (const auto& c : COMMANDS) {
    const ActionBinding& b = current[c.action];
    SetCommandKey(c.command, b.keys[0] != KC_NONE ? b.keys[0] : b.keys[1]);
  }
}
}  // namespace

void UseBindings(const ActionBindings& bindings) {
  current = bindings;
  TellCommandKeys();
}
void RestoreDefaultBindings() {
  current = MADE;
  TellCommandKeys();
}

const char* ActionFileName(int action) { return Valid(action) ? ROWS[action].fileName : ""; }
const char* ActionName(int action) { return Valid(action) ? ROWS[action].name : ""; }
bool ActionTakesKeys(int action) { return Valid(action) && (ROWS[action].keys || ROWS[action].dirs); }

int KeyRefusal(const ActionBindings& bindings, int action, uint8_t key, int* other) {
  if (other) *other = -1;
  if (!ActionTakesKeys(action)) return BIND_NO_KEYS;
  if (key == KC_NONE) return BIND_UNKNOWN;
  if (key == KC_ALT || key == KC_F11) return BIND_WINDOW_KEY;
  int taker = Taker(action, [&](int b) { return (ROWS[action].keyUse & ROWS[b].keyUse) && HasKey(bindings[b], key); });
  if (other) *other = taker;
  return taker < 0 ? BIND_OK : BIND_TAKEN;
}

int PadRefusal(const ActionBindings& bindings, int action, uint32_t pad, int* other) {
  if (other) *other = -1;
  if (!Valid(action) || pad == 0 || pad > 0xFFFF || (pad & (pad - 1))) return BIND_UNKNOWN;
  int taker = Taker(action, [&](int b) { return (ROWS[action].padUse & ROWS[b].padUse) && bindings[b].pad == pad; });
  if (other) *other = taker;
  return taker < 0 ? BIND_OK : BIND_TAKEN;
}

void AddKeyBits(const KeySet& keys, uint16_t* keyWord, uint16_t* dirWord) {
  if (keys.none()) return;
  for (int a = 0; a < ACTION_COUNT; ++a) {
    for (uint8_t key : current[a].keys) {
      if (key == KC_NONE || !keys.test(key)) continue;
      *keyWord |= ROWS[a].keys;
      *dirWord |= ROWS[a].dirs;
    }
  }
}

KeySet KeysBoundTo(uint16_t keyBits, uint16_t dirBits) {
  KeySet bound;
  for (int a = 0; a < ACTION_COUNT; ++a) {
    if (!(ROWS[a].keys & keyBits) && !(ROWS[a].dirs & dirBits)) continue;
    for (uint8_t key : current[a].keys)
      if (key != KC_NONE) bound.set(key);
  }
  return bound;
}

uint32_t BindPadButtons(uint32_t buttons) {
  uint32_t word = 0;
  for (int a = 0; a < ACTION_COUNT; ++a)
    if (buttons & current[a].pad) word |= ROWS[a].padBit;
  return word;
}

void AddHeldPadBits(uint32_t padBits, uint16_t* keys, uint16_t* dirs) {
  for (const ActionRow& row : ROWS) {
    if (row.padWhen != PAD_HELD || !(padBits & row.padBit)) continue;
    *keys |= row.keys;
    *dirs |= row.dirs;
  }
}

uint16_t NewPadPressKeys(uint32_t newlyPressed) {
  uint16_t keys = 0;
  for (const ActionRow& row : ROWS)
    if (row.padWhen == PAD_PRESSED && (newlyPressed & row.padBit)) keys |= row.keys;
  return keys;
}
