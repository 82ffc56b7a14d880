// Message boxes and the options dialog as HTML dialogs of the page
// (page/korvel.js draws them). The game waits for the answer as it waits for
// a modal box on the desktop: nothing of it runs until the dialog closes.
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
  json += '}';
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
  int answer = PageOptionsDialog(LayoutJson(layout).c_str(), bits);
  if (answer < 0) return -1;
  for (int i = 0; i < OPTIONS_BOX_COUNT; ++i) checked[i] = (answer & (1 << i)) != 0;
  return 1;
}

}  // namespace plat
