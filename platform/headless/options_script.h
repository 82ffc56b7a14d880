// The options dialog on the headless platform: a test scripts how the player
// answers it and reads back what the dialog showed.
#pragma once
#include <string>

namespace headless {

struct OptionsDialogSeen {
  int shown = 0;  // dialogs run since the last reset
  std::string caption;
  std::string fontName;
  std::string heading;
  std::string credit;
  std::string okText;
  std::string boxTexts[3];
  int boxIds[3] = {};
  bool checkedOnEntry[3] = {};
};

// The next dialog clicks the boxes whose bits are set in toggleMask (bit 0 the
// first box), then closes with result: 1 OK, -1 Esc or the close box. Without
// a script a dialog closes as with no display: -1, nothing changed.
void ScriptOptionsDialog(int result, int toggleMask);
const OptionsDialogSeen& LastOptionsDialog();
void ResetOptionsDialog();

}  // namespace headless
