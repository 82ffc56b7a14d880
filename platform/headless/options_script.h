// The options dialog and its controls page on the headless platform: a test
// scripts how the player answers them and reads back what they showed.
#pragma once
#include <array>
#include <string>
#include <vector>

namespace headless {

struct OptionsDialogSeen {
  int shown = 0;  // dialogs run since the last reset
  std::string caption;
  std::string fontName;
  std::string heading;
  std::string credit;
  std::string okText;
  std::string controlsText;  // the button to the controls page
  std::string boxTexts[3];
  int boxIds[3] = {};
  bool checkedOnEntry[3] = {};
};

// The next dialog clicks the boxes whose bits are set in toggleMask (bit 0 the
// first box), then closes with result: 1 OK, -1 Esc or the close box. Without
// a script a dialog closes as with no display: -1, nothing changed.
void ScriptOptionsDialog(int result, int toggleMask);
const OptionsDialogSeen& LastOptionsDialog();
// Forgets both dialogs' scripts and what they showed.
void ResetOptionsDialog();

// One thing the player does on the controls page.
struct ControlsAct {
  enum Kind { CHOOSE, KEY, PAD, CLEAR, DEFAULTS } kind;
  int row = 0;   // CHOOSE: the row and the cell that then waits
  int cell = 0;
  int code = 0;  // KEY: a key code (platform/key_codes.h); PAD: a control (platform/control_names.h)
};
inline ControlsAct PageChoose(int row, int cell) { return {ControlsAct::CHOOSE, row, cell, 0}; }
inline ControlsAct PageKey(int key) { return {ControlsAct::KEY, 0, 0, key}; }
inline ControlsAct PagePad(int control) { return {ControlsAct::PAD, 0, 0, control}; }
inline ControlsAct PageClear() { return {ControlsAct::CLEAR, 0, 0, 0}; }
inline ControlsAct PageDefaults() { return {ControlsAct::DEFAULTS, 0, 0, 0}; }

struct ControlsPageSeen {
  int shown = 0;  // pages opened since the last reset
  std::string caption, hint, note;
  std::vector<std::string> headings;  // the action's, then the cells'
  std::vector<std::string> buttons;   // clear, defaults, OK, cancel
  std::vector<std::string> rowNames;
  std::vector<std::array<std::string, 3>> cells;  // as the page closed
  std::vector<std::array<bool, 3>> open;          // which cells can be chosen
  std::vector<std::string> words;                 // each refusal, in order
};

// The next options dialog first opens its controls page, does acts there and
// closes it with OK (keep) or Cancel; then it is answered as scripted above.
void ScriptControlsPage(std::vector<ControlsAct> acts, bool keep);
const ControlsPageSeen& LastControlsPage();

}  // namespace headless
