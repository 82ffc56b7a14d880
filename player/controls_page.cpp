// The controls page: one row per action, then two rows that only show what
// follows other actions' pad buttons (the formation key and the shop's
// cursor). The page works on a copy of the bindings until OK.
#include "player/controls_page.h"

#include <cstdio>

#include "engine/key_bindings.h"
#include "input/pad.h"
#include "platform/control_names.h"
#include "services/language.h"

namespace {
constexpr const char* ROW_FORMATION = PlayerTextMark("隊形（押したまま方向）");
constexpr const char* ROW_SHOP_CURSOR = PlayerTextMark("店のカーソル");
// The two rows that only show inputs are numbered after the last action, so IsAction tells them
// apart and page.rows covers both.
enum : int { ROW_OF_FORMATION = ACTION_COUNT, ROW_OF_SHOP_CURSOR, ROW_COUNT };

constexpr const char* TEXT_CAPTION = PlayerTextMark("KORVEL  操作の設定");
constexpr const char* TEXT_HINT = PlayerTextMark("操作の枠を選んで、キーかパッドのボタンを押してください。");
constexpr const char* TEXT_ACTION = PlayerTextMark("操作");
constexpr const char* TEXT_KEY_1 = PlayerTextMark("キー1");
constexpr const char* TEXT_KEY_2 = PlayerTextMark("キー2");
constexpr const char* TEXT_PAD = PlayerTextMark("パッド");
constexpr const char* TEXT_WAITING = PlayerTextMark("押してください…");
constexpr const char* TEXT_CLEAR = PlayerTextMark("消去");
constexpr const char* TEXT_DEFAULTS = PlayerTextMark("初期設定に戻す");
constexpr const char* TEXT_OK = PlayerTextMark("OK");
constexpr const char* TEXT_CANCEL = PlayerTextMark("キャンセル");
constexpr const char* TEXT_NOTE =
    PlayerTextMark("隊形と店のカーソルは、決定と歩く方向のパッドのボタンに従います。");

constexpr const char* REFUSE_NO_KEYS = PlayerTextMark("この操作はパッドのボタンだけで行います。");
constexpr const char* REFUSE_UNKNOWN_KEY = PlayerTextMark("このキーはゲームでは使えません。");
constexpr const char* REFUSE_UNKNOWN_BUTTON = PlayerTextMark("このボタンはゲームでは使えません。");
constexpr const char* REFUSE_WINDOW_KEY = PlayerTextMark("Alt と F11 はウインドウが使います。");
// Filled by Taken: first the input's name, then the name of the action that already uses it.
constexpr const char* REFUSE_TAKEN = PlayerTextMark("%s は同じ画面で「%s」に使われています。");

// The page's working copy: Begin fills it, the cell handlers change it, and only Finish puts it to
// use.
ActionBindings editing;

bool IsAction(int row) { return row >= 0 && row < ACTION_COUNT; }

// Returns a name only for a value with exactly one bit set; 0 gives "", which shows as an empty
// cell.
std::string PadName(uint32_t pad) {
  for (int control = 0; control < plat::PADCTL_COUNT; ++control)
    if (pad == uint32_t{1} << control) return plat::PadControlName(control);
  return "";
}

std::string Taken(const std::string& input, int other) {
  char text[256];
  std::snprintf(text, sizeof text, PlayerFormat(REFUSE_TAKEN), input.c_str(), PlayerText(ActionName(other)));
  return text;
}

// Copied afresh each time the page opens, so edits left by an earlier Cancel are gone.
void Begin() { editing = CurrentBindings(); }

std::string RowName(int row) {
  if (row == ROW_OF_FORMATION) return PlayerText(ROW_FORMATION);
  if (row == ROW_OF_SHOP_CURSOR) return PlayerText(ROW_SHOP_CURSOR);
  return IsAction(row) ? PlayerText(ActionName(row)) : "";
}

std::string CellText(int row, int cell) {
  // The formation row shows only the confirm action's pad button, and only in the pad cell.
  if (row == ROW_OF_FORMATION) return cell == plat::CELL_PAD ? PadName(editing[ACTION_CONFIRM].pad) : "";
  if (row == ROW_OF_SHOP_CURSOR) {
    if (cell != plat::CELL_PAD) return "";
    std::string names;
    // Lists the four walk directions' buttons separated by spaces, skipping any without one; with
    // only up and down bound, the cell shows two names.
    for (int a : {ACTION_WALK_UP, ACTION_WALK_DOWN, ACTION_WALK_LEFT, ACTION_WALK_RIGHT}) {
      std::string name = PadName(editing[a].pad);
      if (!name.empty()) names += (names.empty() ? "" : " ") + name;
    }
    return names;
  }
  if (!IsAction(row)) return "";
  if (cell == plat::CELL_PAD) return PadName(editing[row].pad);
  if (cell < 0 || cell >= KEYS_PER_ACTION) return "";
  return plat::KeyName(editing[row].keys[cell]);
}

// The two display rows never open; for actions the pad cell always opens, and a key cell only when
// the action takes keys.
bool CellOpen(int row, int cell) {
  if (!IsAction(row)) return false;
  if (cell == plat::CELL_PAD) return true;
  return cell >= 0 && cell < KEYS_PER_ACTION && ActionTakesKeys(row);
}

std::string PressKey(int row, int cell, uint8_t key) {
  if (!IsAction(row)) return "";
  // A cell outside the key range writes to the first slot.
  int slot = cell >= 0 && cell < KEYS_PER_ACTION ? cell : 0;
  int other = -1;
  switch (KeyRefusal(editing, row, key, &other)) {
    case BIND_OK:
      break;
    case BIND_NO_KEYS:
      return PlayerText(REFUSE_NO_KEYS);
    case BIND_WINDOW_KEY:
      return PlayerText(REFUSE_WINDOW_KEY);
    case BIND_TAKEN:
      return Taken(plat::KeyName(key), other);
    default:
      return PlayerText(REFUSE_UNKNOWN_KEY);
  }
  // A key already in the row's other cell moves here.
  for (uint8_t& k : editing[row].keys)
    if (k == key) k = KC_NONE;
  // With keys {V, B}, pressing B in cell 0 clears B from slot 1 and then sets slot 0, giving {B,
  // none}: V is replaced.
  editing[row].keys[slot] = key;
  return "";
}

std::string PressPad(int row, int, int control) {
  if (!IsAction(row)) return "";
  // A control index out of range is handed to PadRefusal as 0.
  uint32_t pad = control >= 0 && control < plat::PADCTL_COUNT ? uint32_t{1} << control : 0;
  int other = -1;
  switch (PadRefusal(editing, row, pad, &other)) {
    case BIND_OK:
      // One button per action: the new one replaces the old.
      editing[row].pad = pad;
      return "";
    case BIND_TAKEN:
      return Taken(plat::PadControlName(control), other);
    default:
      return PlayerText(REFUSE_UNKNOWN_BUTTON);
  }
}

void ClearCell(int row, int cell) {
  if (!IsAction(row)) return;
  if (cell == plat::CELL_PAD) {
    editing[row].pad = 0;
  } else if (cell >= 0 && cell < KEYS_PER_ACTION) {
    editing[row].keys[cell] = KC_NONE;
  }
}

// Only the copy changes; the defaults take effect once OK reaches Finish.
void RestoreDefaults() { editing = DefaultBindings(); }

uint32_t PadControlsHeld() { return ReadPadButtons(); }

// The page was closed with OK and changed the bindings: the file is to be
// written once the options dialog is closed.
bool changed = false;

void Finish(bool keep) {
  // Nothing changed, nothing written: a file the player has not touched
  // since it was told damaged stays as he left it.
  if (!keep || editing == CurrentBindings()) return;
  UseBindings(editing);
  changed = true;
}
}  // namespace

bool TakeControlsChange() {
  // Reads and resets in one step, so a single OK causes one write.
  bool was = changed;
  changed = false;
  return was;
}

// One static page is reused; its texts are filled again on every call, so they follow the player's
// current language.
const plat::ControlsPage& TheControlsPage() {
  static plat::ControlsPage page;
  page.texts = {PlayerText(TEXT_CAPTION),
                PlayerText(TEXT_HINT),
                PlayerText(TEXT_ACTION),
                {PlayerText(TEXT_KEY_1), PlayerText(TEXT_KEY_2), PlayerText(TEXT_PAD)},
                PlayerText(TEXT_WAITING),
                PlayerText(TEXT_CLEAR),
                PlayerText(TEXT_DEFAULTS),
                PlayerText(TEXT_OK),
                PlayerText(TEXT_CANCEL),
                PlayerText(TEXT_NOTE)};
  page.rows = ROW_COUNT;
  page.begin = Begin;
  page.rowName = RowName;
  page.cellText = CellText;
  page.cellOpen = CellOpen;
  page.pressKey = PressKey;
  page.pressPad = PressPad;
  page.clearCell = ClearCell;
  page.restoreDefaults = RestoreDefaults;
  page.padControlsHeld = PadControlsHeld;
  page.finish = Finish;
  return page;
}
