// The controls page the options dialog opens: every action with its keys and
// pad button, as the game describes them. The page only shows and asks: the
// game answers what a cell shows and whether a key or button pressed for it
// is taken, and keeps the result when the page closes with OK.
#pragma once
#include <cstdint>
#include <string>

namespace plat {

// A row's cells: two keys, then the pad button.
enum : int { CELL_KEY_1 = 0, CELL_KEY_2 = 1, CELL_PAD = 2, CONTROL_CELLS = 3 };

struct ControlsPageTexts {
  const char* caption;
  const char* hint;           // how to set a cell
  const char* actionHeading;
  const char* cellHeadings[CONTROL_CELLS];
  const char* waiting;        // a cell waiting for its key or button
  const char* clear;          // empties the chosen cell
  const char* defaults;       // the table as the game was made
  const char* ok;
  const char* cancel;
  const char* note;           // under the table
};

struct ControlsPage {
  ControlsPageTexts texts;
  int rows;
  // The page opens: its table is the bindings in use.
  void (*begin)();
  std::string (*rowName)(int row);
  // What a cell shows ("" when empty), and whether it can be chosen.
  std::string (*cellText)(int row, int cell);
  bool (*cellOpen)(int row, int cell);
  // A key (platform/key_codes.h; KC_NONE for one the game has no code for)
  // or a pad control (platform/control_names.h) pressed while a cell of row
  // waits: "" when it is taken, else the words that say why not. A key goes
  // to the chosen key cell (the first when the pad's cell waits), a button
  // to the row's pad cell.
  std::string (*pressKey)(int row, int cell, uint8_t key);
  std::string (*pressPad)(int row, int cell, int control);
  void (*clearCell)(int row, int cell);
  void (*restoreDefaults)();
  // The pad's controls held now, bit n control n (the page waits on it).
  uint32_t (*padControlsHeld)();
  // The page closes: keep (OK) uses its table from now on, else it is dropped.
  void (*finish)(bool keep);
};

}  // namespace plat
