// The options dialog and its controls page without a display: answered by the
// test's script and recorded for it.
#include <deque>

#include "platform/headless/options_script.h"
#include "platform/options_dialog.h"

namespace headless {
namespace {
// One scripted close of the options dialog: its result and the boxes to click.
struct Answer {
  int result;
  int toggleMask;
};

// One scripted visit to the controls page: the acts, then OK (keep) or Cancel.
struct PageScript {
  std::vector<ControlsAct> acts;
  bool keep;
};

// Both queues are used oldest first, one entry per dialog or page. Each run overwrites the seen
// records but carries their shown counts forward.
struct DialogState {
  std::deque<Answer> script;
  std::deque<PageScript> pages;
  OptionsDialogSeen seen;
  ControlsPageSeen pageSeen;
};

DialogState& D() {
  static DialogState state;
  return state;
}

// The page opened, the acts done, the page closed; what it showed kept.
void RunPage(const plat::ControlsPage& page, const PageScript& script) {
  ControlsPageSeen& seen = D().pageSeen;
  // The count is saved before the record is cleared so that it keeps counting across runs.
  int shown = seen.shown + 1;
  seen = ControlsPageSeen{};
  seen.shown = shown;
  const plat::ControlsPageTexts& t = page.texts;
  seen.caption = t.caption;
  seen.hint = t.hint;
  seen.note = t.note;
  seen.headings = {t.actionHeading, t.cellHeadings[0], t.cellHeadings[1], t.cellHeadings[2]};
  seen.buttons = {t.clear, t.defaults, t.ok, t.cancel};
  page.begin();
  // The page starts on row 0, cell 0, so a key or pad press before any CHOOSE goes to that cell.
  int row = 0, cell = 0;
  for (const ControlsAct& act : script.acts) {
    std::string word;
    switch (act.kind) {
      case ControlsAct::CHOOSE:
        row = act.row;
        cell = act.cell;
        break;
      case ControlsAct::KEY:
        word = page.pressKey(row, cell, static_cast<uint8_t>(act.code));
        break;
      case ControlsAct::PAD:
        word = page.pressPad(row, cell, act.code);
        break;
      case ControlsAct::CLEAR:
        page.clearCell(row, cell);
        break;
      case ControlsAct::DEFAULTS:
        page.restoreDefaults();
        break;
    }
    // Only non-empty words from pressKey and pressPad are recorded; CLEAR and DEFAULTS never add
    // one.
    if (!word.empty()) seen.words.push_back(word);
  }
  // Cells are read after every act but before finish, so they show the page as it stood when it
  // closed, even on Cancel.
  for (int r = 0; r < page.rows; ++r) {
    seen.rowNames.push_back(page.rowName(r));
    std::array<std::string, 3> cells;
    std::array<bool, 3> open;
    for (int c = 0; c < plat::CONTROL_CELLS; ++c) {
      cells[c] = page.cellText(r, c);
      open[c] = page.cellOpen(r, c);
    }
    seen.cells.push_back(cells);
    seen.open.push_back(open);
  }
  page.finish(script.keep);
}
}  // namespace

void ScriptOptionsDialog(int result, int toggleMask) { D().script.push_back({result, toggleMask}); }
const OptionsDialogSeen& LastOptionsDialog() { return D().seen; }
void ResetOptionsDialog() { D() = DialogState{}; }
void ScriptControlsPage(std::vector<ControlsAct> acts, bool keep) { D().pages.push_back({std::move(acts), keep}); }
const ControlsPageSeen& LastControlsPage() { return D().pageSeen; }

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
  // A dialog with no controls button records an empty text.
  d.seen.controlsText = layout.controls.text ? layout.controls.text : "";
  for (int i = 0; i < OPTIONS_BOX_COUNT; ++i) {
    d.seen.boxTexts[i] = layout.boxes[i].text;
    d.seen.boxIds[i] = layout.boxes[i].id;
    d.seen.checkedOnEntry[i] = checked[i];
  }
  // A page script is used only by a dialog whose layout has a controls page; otherwise it waits
  // for a later dialog. The page runs even when no answer is scripted.
  if (!d.pages.empty() && layout.controlsPage) {
    headless::PageScript page = d.pages.front();
    d.pages.pop_front();
    headless::RunPage(*layout.controlsPage, page);
  }
  // Without an answer the dialog returns -1 and leaves every box as it was.
  if (d.script.empty()) return -1;
  headless::Answer answer = d.script.front();
  d.script.pop_front();
  // A result other than 1 still uses up its answer, but returns -1 without clicking any box.
  if (answer.result != 1) return -1;
  for (int i = 0; i < OPTIONS_BOX_COUNT; ++i) {
    // Example: mask 5 (binary 101) flips the first and third boxes.
    if (answer.toggleMask & (1 << i)) checked[i] = !checked[i];
  }
  return 1;
}

}  // namespace plat
