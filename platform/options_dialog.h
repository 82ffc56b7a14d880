// The modal options dialog, as the platform shows it: the game describes the
// dialog (texts, controls in dialog units), the platform runs it and reports
// how it was closed and which boxes were checked. Its controls button opens
// the controls page (platform/controls_dialog.h) above it.
#pragma once

#include "platform/controls_dialog.h"

namespace plat {

// One control, placed in dialog units as the dialog resource places it.
struct DialogControl {
  int id;
  const char* text;
  int x, y, width, height;
};

enum : int { OPTIONS_BOX_COUNT = 3 };

struct OptionsDialogLayout {
  const char* caption;
  const char* fontName;  // the face the dialog was designed in
  int fontPoints;
  int width, height;     // dialog units
  DialogControl heading;                      // centred static text
  DialogControl boxes[OPTIONS_BOX_COUNT];     // auto check boxes
  DialogControl ok;                           // default push button
  DialogControl credit;                       // centred static text
  DialogControl controls;                     // push button: the controls page
  const ControlsPage* controlsPage;
};

// Runs the dialog modally, centred on the screen. checked holds the boxes'
// states on entry and, when OK closes the dialog, their states at that moment.
// 1 for OK; -1 for Esc, the close box, or no display to show it on (checked is
// then left as it was).
int RunOptionsDialog(const OptionsDialogLayout& layout, bool checked[OPTIONS_BOX_COUNT]);

}  // namespace plat
