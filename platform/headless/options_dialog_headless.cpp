// The options dialog without a display: answered by the test's script and
// recorded for it.
#include <deque>

#include "platform/headless/options_script.h"
#include "platform/options_dialog.h"

namespace headless {
namespace {
struct Answer {
  int result;
  int toggleMask;
};

struct DialogState {
  std::deque<Answer> script;
  OptionsDialogSeen seen;
};

DialogState& D() {
  static DialogState state;
  return state;
}
}  // namespace

void ScriptOptionsDialog(int result, int toggleMask) { D().script.push_back({result, toggleMask}); }
const OptionsDialogSeen& LastOptionsDialog() { return D().seen; }
void ResetOptionsDialog() { D() = DialogState{}; }

}  // namespace headless

namespace plat {

int RunOptionsDialog(const OptionsDialogLayout& layout, bool checked[OPTIONS_BOX_COUNT]) {
  headless::DialogState& d = headless::D();
  int shown = d.seen.shown + 1;
  d.seen = headless::OptionsDialogSeen{};
  d.seen.shown = shown;
  d.seen.caption = layout.caption;
  d.seen.fontName = layout.fontName;
  d.seen.heading = layout.heading.text;
  d.seen.credit = layout.credit.text;
  d.seen.okText = layout.ok.text;
  for (int i = 0; i < OPTIONS_BOX_COUNT; ++i) {
    d.seen.boxTexts[i] = layout.boxes[i].text;
    d.seen.boxIds[i] = layout.boxes[i].id;
    d.seen.checkedOnEntry[i] = checked[i];
  }
  if (d.script.empty()) return -1;
  headless::Answer answer = d.script.front();
  d.script.pop_front();
  if (answer.result != 1) return -1;
  for (int i = 0; i < OPTIONS_BOX_COUNT; ++i) {
    if (answer.toggleMask & (1 << i)) checked[i] = !checked[i];
  }
  return 1;
}

}  // namespace plat
