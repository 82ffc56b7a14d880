// Message boxes and the options dialog as HTML dialogs of the page
// (page/korvel.js draws them). The game waits for the answer as it waits for
// a modal box on the desktop: nothing of it runs until the dialog closes.
// The controls page the options dialog opens (page/korvel_controls.js) asks
// the game through the exports at the end, called straight by the page while
// the game waits for the options dialog.
#include <emscripten.h>

#include <string>

#include "platform/options_dialog.h"
#include "platform/platform.h"

namespace plat {
namespace {
// clang-format off
// The buttons' words come as OK, Cancel, Yes, No; "_" marks a button's key.
EM_ASYNC_JS(int, PageMessageBox, (const char* text, const char* caption, unsigned type, const char* const* words), {
  const names = [0, 1, 2, 3].map((i) => UTF8ToString(HEAPU32[(words >> 2) + i]));
  return await Module.korvelPage.messageBox(UTF8ToString(text), UTF8ToString(caption), type,
                                            {ok: names[0], cancel: names[1], yes: names[2], no: names[3]});
});

// The boxes' states go in and come out as bits; -1 when the dialog was not
// closed by OK.
EM_ASYNC_JS(int, PageOptionsDialog, (const char* layoutJson, int checkedBits), {
  return await Module.korvelPage.optionsDialog(JSON.parse(UTF8ToString(layoutJson)), checkedBits);
});
// clang-format on

// A JSON string of UTF-8 text: quotes, backslashes and control characters
// escaped, everything else as it stands.
void AppendJsonString(std::string* out, const char* text) {
  static const char HEX[] = "0123456789abcdef";
  *out += '"';
  for (const char* p = text ? text : ""; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c == '"' || c == '\\') {
      *out += '\\';
      *out += static_cast<char>(c);
    } else if (c < 0x20) {
      *out += "\\u00";
      *out += HEX[c >> 4];
      *out += HEX[c & 15];
    } else {
      *out += static_cast<char>(c);
    }
  }
  *out += '"';
}

void AppendControl(std::string* out, const char* key, const DialogControl& c) {
  *out += '"';
  *out += key;
  *out += "\":{\"text\":";
  AppendJsonString(out, c.text);
  *out += ",\"x\":" + std::to_string(c.x) + ",\"y\":" + std::to_string(c.y) + ",\"width\":" +
          std::to_string(c.width) + ",\"height\":" + std::to_string(c.height) + "}";
}

std::string LayoutJson(const OptionsDialogLayout& layout) {
  std::string json = "{\"caption\":";
  AppendJsonString(&json, layout.caption);
  json += ",\"fontPoints\":" + std::to_string(layout.fontPoints);
  json += ",\"width\":" + std::to_string(layout.width) + ",\"height\":" + std::to_string(layout.height) + ",";
  AppendControl(&json, "heading", layout.heading);
  json += ",\"boxes\":[";
  for (int i = 0; i < OPTIONS_BOX_COUNT; ++i) {
    if (i) json += ',';
    json += '{';
    AppendControl(&json, "box", layout.boxes[i]);
    json += '}';
  }
  json += "],";
  AppendControl(&json, "ok", layout.ok);
  json += ',';
  AppendControl(&json, "credit", layout.credit);
  if (layout.controlsPage) {
    json += ',';
    AppendControl(&json, "controls", layout.controls);
  }
  json += '}';
  return json;
}

// The controls page of the options dialog that is open.
const ControlsPage* openPage = nullptr;
std::string answer;

void AppendTextField(std::string* out, const char* key, const char* text) {
  *out += '"';
  *out += key;
  *out += "\":";
  AppendJsonString(out, text);
}

std::string PageJson(const ControlsPage& page) {
  const ControlsPageTexts& t = page.texts;
  std::string json = "{\"texts\":{";
  AppendTextField(&json, "caption", t.caption);
  json += ',';
  AppendTextField(&json, "hint", t.hint);
  json += ',';
  AppendTextField(&json, "action", t.actionHeading);
  json += ",\"cells\":[";
  for (int c = 0; c < CONTROL_CELLS; ++c) {
    if (c) json += ',';
    AppendJsonString(&json, t.cellHeadings[c]);
  }
  json += "],";
  AppendTextField(&json, "waiting", t.waiting);
  json += ',';
  AppendTextField(&json, "clear", t.clear);
  json += ',';
  AppendTextField(&json, "defaults", t.defaults);
  json += ',';
  AppendTextField(&json, "ok", t.ok);
  json += ',';
  AppendTextField(&json, "cancel", t.cancel);
  json += ',';
  AppendTextField(&json, "note", t.note);
  json += "},\"rows\":[";
  for (int r = 0; r < page.rows; ++r) {
    if (r) json += ',';
    json += '{';
    AppendTextField(&json, "name", page.rowName(r).c_str());
    json += ",\"cells\":[";
    for (int c = 0; c < CONTROL_CELLS; ++c) {
      if (c) json += ',';
      json += '{';
      AppendTextField(&json, "text", page.cellText(r, c).c_str());
      json += page.cellOpen(r, c) ? ",\"open\":true}" : ",\"open\":false}";
    }
    json += "]}";
  }
  json += "]}";
  return json;
}
}  // namespace

int MessageBox(const char* text, const char* caption, unsigned type, const MessageBoxWords& words) {
  const char* const names[] = {words.ok ? words.ok : "", words.cancel ? words.cancel : "", words.yes ? words.yes : "",
                               words.no ? words.no : ""};
  int answer = PageMessageBox(text ? text : "", caption ? caption : "", type, names);
  if (answer != ANSWER_OK && answer != ANSWER_CANCEL && answer != ANSWER_YES && answer != ANSWER_NO)
    answer = ((type & BOX_BUTTONS) == BOX_OK) ? ANSWER_OK : ANSWER_CANCEL;
  return answer;
}

int RunOptionsDialog(const OptionsDialogLayout& layout, bool checked[OPTIONS_BOX_COUNT]) {
  int bits = 0;
  for (int i = 0; i < OPTIONS_BOX_COUNT; ++i)
    if (checked[i]) bits |= 1 << i;
  openPage = layout.controlsPage;
  int closed = PageOptionsDialog(LayoutJson(layout).c_str(), bits);
  openPage = nullptr;
  if (closed < 0) return -1;
  for (int i = 0; i < OPTIONS_BOX_COUNT; ++i) checked[i] = (closed & (1 << i)) != 0;
  return 1;
}

}  // namespace plat

// The controls page's questions, while the options dialog is open; each
// string answered stays valid until the next call.
extern "C" {
void KorvelControlsBegin() {
  if (plat::openPage) plat::openPage->begin();
}
const char* KorvelControlsPage() {
  plat::answer = plat::openPage ? plat::PageJson(*plat::openPage) : "";
  return plat::answer.c_str();
}
const char* KorvelControlsKey(int row, int cell, int key) {
  plat::answer = plat::openPage ? plat::openPage->pressKey(row, cell, static_cast<uint8_t>(key)) : "";
  return plat::answer.c_str();
}
const char* KorvelControlsPad(int row, int cell, int control) {
  plat::answer = plat::openPage ? plat::openPage->pressPad(row, cell, control) : "";
  return plat::answer.c_str();
}
void KorvelControlsClear(int row, int cell) {
  if (plat::openPage) plat::openPage->clearCell(row, cell);
}
void KorvelControlsDefaults() {
  if (plat::openPage) plat::openPage->restoreDefaults();
}
void KorvelControlsFinish(int keep) {
  if (plat::openPage) plat::openPage->finish(keep != 0);
}
}
