// k_keys.cfg read and written: SDL's names of keys and pad controls, from
// the platform, to the bindings table of engine/key_bindings.h and back.
#include "player/controls_file.h"

#include <strings.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "platform/control_names.h"
#include "player/file_replace.h"
#include "player/record.h"
#include "services/game_folders.h"
#include "services/gamefile.h"
#include "services/language.h"
#include "services/messagebox.h"

namespace {
constexpr const char* CAPTION = "KORVEL";
constexpr const char* TEXT_UNREADABLE = PlayerTextMark(
    "操作の設定ファイル k_keys.cfg を読めませんでした。\n"
    "すべての操作を初期設定で使います。ファイルはそのまま残してあります。");
// Ends in a newline, and each LINE_FORMAT entry starts with one, so the list of refused lines
// stands one empty line below this explanation.
constexpr const char* TEXT_REFUSED = PlayerTextMark(
    "操作の設定ファイル k_keys.cfg に読めない行がありました。\n"
    "その操作は初期設定で使います。ファイルはそのまま残してあります。\n");
// Filled with a refused line's number and its Shown text; TellRefused prints it with snprintf into
// a 160-byte buffer, which cuts anything longer.
constexpr const char* LINE_FORMAT = PlayerTextMark("\n%d 行目: %s");
constexpr const char* MORE_LINES_FORMAT = PlayerTextMark("\nほか %d 行");
// A box names this many lines at most.
constexpr size_t LINES_TOLD = 5;
// ... and this much of each.
constexpr size_t LINE_SHOWN = 60;
// Its four characters are the length that StartsWithPad and ParseBinding skip with their literal
// 4s, so a different prefix needs those changed as well.
constexpr const char* PAD_PREFIX = "pad ";

// Every write starts with this header; its lines begin with '#', so a later read takes them as
// notes and never refuses them.
const char* const FILE_HEADER =
    "# KORVEL's controls: one line per action, \"action = key, key, pad button\".\n"
    "# Keys by SDL's names (Return, Keypad 8, Left Shift, V), at most two; a pad\n"
    "# button as \"pad\" and SDL's game-controller name (pad a, pad start, pad dpup,\n"
    "# pad lefttrigger), at most one. An action left out keeps the game's own keys;\n"
    "# \"action =\" with nothing after it has none.\n";
// Like the header, this is a note, and each kept line is written after "# ", so none of it is
// refused again on the next read.
const char* const KEPT_HEADER = "# Lines that were not understood when this file was last read:\n";

// What the last read refused, kept for the next write.
std::vector<ControlsLine> refusedWhenRead;

// Strips spaces, tabs and carriage returns from both ends; " pad a\r" becomes "pad a", and a line
// of blanks becomes "".
std::string Trim(const std::string& s) {
  size_t begin = s.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  size_t end = s.find_last_not_of(" \t\r");
  return s.substr(begin, end - begin + 1);
}

// Case-insensitive search over every action's file name; -1 when none matches, which ParseControls
// refuses.
int ActionOfFileName(const std::string& name) {
  for (int a = 0; a < ACTION_COUNT; ++a)
    if (strcasecmp(ActionFileName(a), name.c_str()) == 0) return a;
  return -1;
}

// The item is already trimmed, so a bare "pad" (three characters) fails this test and is looked up
// as a key name; "PAD start" passes, since case is ignored.
bool StartsWithPad(const std::string& item) {
  return item.size() > 4 && strncasecmp(item.c_str(), PAD_PREFIX, 4) == 0;
}

// One line's binding for action, each key and button acceptable on its own.
bool ParseBinding(int action, const std::string& value, ActionBinding* out) {
  ActionBinding b;
  int keys = 0;
  // An empty value ("action =") leaves b with no keys and no pad, which clears the action.
  if (!value.empty()) {
    size_t start = 0;
    for (;;) {
      size_t comma = value.find(',', start);
      std::string item = Trim(value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      // An empty item, from "V,,B" or a trailing comma, refuses the whole line.
      if (item.empty()) return false;
      if (StartsWithPad(item)) {
        int control = plat::PadControlFromName(Trim(item.substr(4)));
        // An unknown button name, or a second button on the same line, refuses the line.
        if (control == plat::PADCTL_NONE || b.pad != 0) return false;
        // A button is stored as the single bit at its control's index; FormatControls and the
        // page's PadName recognise only values with exactly one bit set.
        b.pad = uint32_t{1} << control;
      } else {
        uint8_t key = plat::KeyFromName(item);
        ActionBindings alone{};
        // Checked against an empty table, so only the key itself can refuse here; clashes with
        // other actions are left to Clash, once the whole file has been read.
        if (KeyRefusal(alone, action, key) != BIND_OK) return false;
        bool again = false;
        // A repeated key counts once: "V, V" gives one key and does not use up the second slot.
        for (int k = 0; k < keys; ++k) again = again || b.keys[k] == key;
        if (!again) {
          // A third distinct key refuses the line.
          if (keys == KEYS_PER_ACTION) return false;
          b.keys[keys++] = key;
        }
      }
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  *out = b;
  return true;
}

// An action whose key or button another action uses where both act; the
// other one in *taker.
bool Clash(const ActionBindings& table, int action, int* taker) {
  // Only BIND_TAKEN counts here, because every other refusal already stopped the line in
  // ParseBinding; *taker receives the other action.
  for (uint8_t key : table[action].keys)
    if (key != KC_NONE && KeyRefusal(table, action, key, taker) == BIND_TAKEN) return true;
  return table[action].pad != 0 && PadRefusal(table, action, table[action].pad, taker) == BIND_TAKEN;
}

// Printable ASCII of a line, cut to a length a box can show.
std::string Shown(const std::string& line) {
  std::string out;
  for (char c : line) {
    // After LINE_SHOWN characters, "..." closes the text, so a line shows as at most 63
    // characters; every byte outside printable ASCII, including each byte of a multi-byte
    // character, becomes '?'.
    if (out.size() == LINE_SHOWN) {
      out += "...";
      break;
    }
    out += (c >= 0x20 && c < 0x7F) ? c : '?';
  }
  return out;
}

void TellRefused(const std::vector<ControlsLine>& refused) {
  std::string text = PlayerText(TEXT_REFUSED);
  char line[160];
  // With eight refused lines, the box names the first five and then fills MORE_LINES_FORMAT with
  // 3.
  for (size_t i = 0; i < refused.size() && i < LINES_TOLD; ++i) {
    std::snprintf(line, sizeof line, PlayerFormat(LINE_FORMAT), refused[i].number, Shown(refused[i].text).c_str());
    text += line;
  }
  if (refused.size() > LINES_TOLD) {
    std::snprintf(line, sizeof line, PlayerFormat(MORE_LINES_FORMAT), static_cast<int>(refused.size() - LINES_TOLD));
    text += line;
  }
  ShowMessage(plat::BOX_OK | plat::BOX_ICON_WARNING, text.c_str(), CAPTION);
}

// The whole file; false when it is there but cannot be read (or is larger
// than any of ours), *missing when there is none.
bool ReadText(const char* path, std::string* text, bool* missing) {
  *missing = false;
  struct stat st;
  if (::stat(path, &st) != 0) {
    *missing = errno == ENOENT;
    return false;
  }
  GameFile file;
  if (file.Open(path, FILE_READ) != 0) return false;
  uint32_t size = file.Size();
  // A directory, or any other non-regular entry, and a file over CONTROLS_FILE_LIMIT are treated
  // as unreadable, like a failed open.
  if (!S_ISREG(st.st_mode) || size > CONTROLS_FILE_LIMIT) return false;
  text->assign(size, '\0');
  // An empty file succeeds without calling Read, and then sets no action.
  return size == 0 || file.Read(text->data(), size) == 1;
}
}  // namespace

ControlsReading ParseControls(const std::string& text) {
  ControlsReading reading;
  // Starting from the defaults means an action the file never names keeps the game's own inputs.
  reading.bindings = DefaultBindings();
  std::vector<std::string> lines;
  // Splits on '\n' and drops one trailing '\r' from each line, so files with CRLF line ends read
  // the same; "a\nb\n" gives two lines, because the loop stops once start reaches the end.
  for (size_t start = 0; start < text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
    start = end + 1;
  }
  // The line (from 1) that set each action; 0 for none.
  int lineOf[ACTION_COUNT] = {};
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = Trim(lines[i]);
    // Trimming comes first, so an indented '#' also marks a note.
    if (line.empty() || line[0] == '#') continue;
    size_t equals = line.find('=');
    int action = equals == std::string::npos ? -1 : ActionOfFileName(Trim(line.substr(0, equals)));
    ActionBinding b;
    // action < 0 is tested first, so ParseBinding never receives -1; when an action is named
    // twice, the first line wins and the later one is refused, recorded with its untrimmed text.
    if (action < 0 || lineOf[action] != 0 || !ParseBinding(action, Trim(line.substr(equals + 1)), &b)) {
      reading.refused.push_back({static_cast<int>(i + 1), lines[i]});
      continue;
    }
    reading.bindings[action] = b;
    // Line numbers are stored from 1, so 0 in lineOf means the file did not set the action.
    lineOf[action] = static_cast<int>(i + 1);
  }

  // Two actions that share an input where both act: the later line goes (an
  // action the file left alone is as the game made it, and those never clash).
  for (;;) {
    // Each round rescans from action 0, because putting one action back to its defaults can end
    // other clashes; since every round resets one file-set action, the loop ends.
    int action = 0, taker = -1;
    while (action < ACTION_COUNT && !Clash(reading.bindings, action, &taker)) ++action;
    if (action == ACTION_COUNT) break;
    int loser = lineOf[taker] > lineOf[action] ? taker : action;
    ControlsLine refused{lineOf[loser], lines[lineOf[loser] - 1]};
    // Inserting by line number keeps refused in the file's order, alongside the lines refused
    // while parsing.
    auto place = reading.refused.begin();
    while (place != reading.refused.end() && place->number < refused.number) ++place;
    reading.refused.insert(place, refused);
    reading.bindings[loser] = DefaultBindings()[loser];
    // Setting lineOf to 0 marks the loser as untouched, so later rounds treat it like any other
    // default.
    lineOf[loser] = 0;
  }
  return reading;
}

std::string FormatControls(const ActionBindings& bindings, const std::vector<ControlsLine>& kept) {
  std::string text = FILE_HEADER;
  // Every action is written, including those still at their defaults, so a written file names them
  // all.
  for (int a = 0; a < ACTION_COUNT; ++a) {
    std::string items;
    for (uint8_t key : bindings[a].keys) {
      if (key == KC_NONE) continue;
      items += (items.empty() ? "" : ", ") + plat::KeyName(key);
    }
    for (int control = 0; control < plat::PADCTL_COUNT; ++control) {
      // The pad value is written only when it equals a single control's bit.
      if (bindings[a].pad != uint32_t{1} << control) continue;
      items += (items.empty() ? "" : ", ") + std::string(PAD_PREFIX) + plat::PadControlName(control);
    }
    // An action with nothing bound is written as "name =", which ParseBinding reads back as no
    // inputs.
    text += std::string(ActionFileName(a)) + " =" + (items.empty() ? "" : " ") + items + "\n";
  }
  if (!kept.empty()) {
    text += KEPT_HEADER;
    for (const ControlsLine& line : kept) text += "# " + line.text + "\n";
  }
  return text;
}

int ReadControlsFile() {
  // Clearing the old refusals and restoring the defaults first means a missing or unreadable file
  // leaves the game's own bindings in use and carries no stale notes.
  refusedWhenRead.clear();
  RestoreDefaultBindings();
  std::string text;
  bool missing = false;
  if (!ReadText(BuildDataPath(CONTROLS_FILE_NAME), &text, &missing)) {
    // Having no file is not an error: 0, with no message.
    if (missing) return 0;
    ShowMessage(plat::BOX_OK | plat::BOX_ICON_WARNING, PlayerText(TEXT_UNREADABLE), CAPTION);
    return -1;
  }
  ControlsReading reading = ParseControls(text);
  // The lines that were understood take effect even when others were refused.
  UseBindings(reading.bindings);
  if (reading.refused.empty()) return 0;
  // Kept so that the next WriteControlsFile carries these lines into the file as notes.
  refusedWhenRead = reading.refused;
  TellRefused(reading.refused);
  return -1;
}

int WriteControlsFile() {
  std::string text = FormatControls(CurrentBindings(), refusedWhenRead);
  // When ReplaceFile fails, the file on disk still holds its earlier contents.
  if (ReplaceFile(BuildDataPath(CONTROLS_FILE_NAME), text.data(), static_cast<uint32_t>(text.size())) != 0) {
    ShowMessage(plat::BOX_ICON_WARNING, PlayerText(SAVE_FAILED_TEXT), CAPTION);
    return -1;
  }
  return 0;
}
