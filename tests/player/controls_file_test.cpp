// k_keys.cfg: the text it is written as, the lines it takes and those it
// refuses, and what the player is told of a file that cannot be read or
// has lines that are not understood (the file itself is left as it is).
#include <sys/stat.h>

#include <string>
#include <vector>

#include "engine/key_bindings.h"
#include "input/pad.h"
#include "platform/headless/headless.h"
#include "player/controls_file.h"
#include "tests/support/player_files.h"

namespace {

using ControlsFileTest = PlayerFiles;

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
std::string Text(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The file's line for an action, as FormatControls writes it.
std::string LineOf(const std::string& text, const char* action) {
  std::string start = std::string(action) + " =";
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    std::string line = text.substr(at, end - at);
    if (line.rfind(start, 0) == 0) return line;
    at = end + 1;
  }
  return "";
}

TEST_F(ControlsFileTest, TheGamesOwnTableIsWrittenInSdlsNamesAndReadsBack) {
  std::string text = FormatControls(DefaultBindings());
  const struct {
    const char* action;
    const char* line;
  } lines[] = {
      {"confirm", "confirm = Return, pad a"},
      {"cancel", "cancel = Escape, pad back"},
      {"start", "start = pad start"},
      {"walk_up", "walk_up = Keypad 8, Up, pad dpup"},
      {"walk_down_right", "walk_down_right = Keypad 3, PageDown"},
      {"stand", "stand = Keypad 5"},
      {"run_fast", "run_fast = Left Shift, pad b"},
      {"run_fast_2", "run_fast_2 = Keypad 0, Insert"},
      {"all_hit_points", "all_hit_points = Left Ctrl"},
      {"restock", "restock = Tab, pad y"},
      {"deep_restock", "deep_restock = pad x"},
      {"version", "version = V"},
      {"screenshot", "screenshot = S"},
  };
  for (const auto& l : lines) EXPECT_EQ(LineOf(text, l.action), l.line);
  for (int a = 0; a < ACTION_COUNT; ++a) EXPECT_NE(LineOf(text, ActionFileName(a)), "") << ActionFileName(a);
  ControlsReading back = ParseControls(text);
  EXPECT_EQ(back.bindings, DefaultBindings());
  EXPECT_TRUE(back.refused.empty());

  ActionBindings changed = DefaultBindings();
  changed[ACTION_CONFIRM] = {{'Z'}, PAD_BUTTON5};
  changed[ACTION_STAND] = {};
  changed[ACTION_RUSH] = {{KC_SPACE, 'X'}, PAD_BUTTON8};
  text = FormatControls(changed);
  EXPECT_EQ(LineOf(text, "confirm"), "confirm = Z, pad leftshoulder");
  EXPECT_EQ(LineOf(text, "stand"), "stand =");
  EXPECT_EQ(LineOf(text, "rush"), "rush = Space, X, pad righttrigger");
  back = ParseControls(text);
  EXPECT_EQ(back.bindings, changed);
  EXPECT_TRUE(back.refused.empty());
}

// Each file holds one line (with the line of another action before it where
// the case needs one); the line is taken or refused, and a refused action
// keeps its default.
TEST_F(ControlsFileTest, ALineIsTakenOrRefusedAsAWhole) {
  const struct {
    const char* text;
    bool taken;        // the last line
    ActionBinding confirm;  // what confirm ends as
  } cases[] = {
      {"confirm = Z", true, {{'Z'}, 0}},
      {"  CONFIRM=z ,  PAD A  \r", true, {{'Z'}, PAD_BUTTON3}},
      {"confirm = pad leftshoulder, Keypad Enter", true, {{KC_ENTER}, PAD_BUTTON5}},
      {"confirm = Right Shift", false, {{KC_ENTER}, PAD_BUTTON3}},  // running fast's, everywhere
      {"confirm = Z, Z", true, {{'Z'}, 0}},
      {"confirm =", true, {}},
      {"confirm = Retrun", false, {{KC_ENTER}, PAD_BUTTON3}},
      {"confirm = pad guide", false, {{KC_ENTER}, PAD_BUTTON3}},
      {"confirm = Z, X, C", false, {{KC_ENTER}, PAD_BUTTON3}},
      {"confirm = pad a, pad b", false, {{KC_ENTER}, PAD_BUTTON3}},
      {"confirm = Z,, X", false, {{KC_ENTER}, PAD_BUTTON3}},
      {"confirm = F11", false, {{KC_ENTER}, PAD_BUTTON3}},
      {"confirm = Left Alt", false, {{KC_ENTER}, PAD_BUTTON3}},
      {"confirm Z", false, {{KC_ENTER}, PAD_BUTTON3}},
      {"confirmation = Z", false, {{KC_ENTER}, PAD_BUTTON3}},
      {"start = Return", false, {{KC_ENTER}, PAD_BUTTON3}},     // to war takes a button only
      {"confirm = Z\nconfirm = X", false, {{'Z'}, 0}},          // an action named twice
      {"rush = Return", false, {{KC_ENTER}, PAD_BUTTON3}},      // confirm's key
      {"confirm = Space", false, {{KC_ENTER}, PAD_BUTTON3}},    // rush's, and confirm's keys are its own
      {"rush = Q\nconfirm = Q", false, {{KC_ENTER}, PAD_BUTTON3}},  // the later line goes
      {"confirm = Q\nrush = Q", false, {{'Q'}, 0}},
      {"rush = Return\nconfirm = Z", true, {{'Z'}, 0}},         // the key confirm gives up serves another
      {"# confirm = Z", true, {{KC_ENTER}, PAD_BUTTON3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ControlsReading r = ParseControls(c.text);
    int lines = 1;
    for (const char* p = c.text; *p; ++p) lines += *p == '\n';
    bool lastRefused = !r.refused.empty() && r.refused.back().number == lines;
    EXPECT_EQ(!lastRefused, c.taken);
    EXPECT_EQ(r.bindings[ACTION_CONFIRM], c.confirm);
  }
}

TEST_F(ControlsFileTest, WithoutAFileTheGamesOwnTableIsUsedAndNothingIsTold) {
  ActionBindings changed = DefaultBindings();
  changed[ACTION_RUSH] = {{'Q'}, 0};
  UseBindings(changed);
  EXPECT_EQ(ReadControlsFile(), 0);
  EXPECT_EQ(CurrentBindings(), DefaultBindings());
  EXPECT_TRUE(headless::Boxes().empty());
  EXPECT_FALSE(Exists(CONTROLS_FILE_NAME));  // nothing is written until the player changes something
}

TEST_F(ControlsFileTest, LinesNotUnderstoodAreToldOnceTheirActionsKeepTheirDefaultsAndTheFileIsKept) {
  const std::string text =
      "# mine\r\n"
      "confirm = Z, pad leftshoulder\r\n"
      "rush = Spcae\r\n"
      "walk_up = W\r\n"
      "jump = J\r\n"
      "\r\n"
      "walk_down = S\r\n";  // the screenshot's key, which acts everywhere
  WriteBytes(CONTROLS_FILE_NAME, Bytes(text));
  EXPECT_EQ(ReadControlsFile(), -1);
  EXPECT_EQ(CurrentBindings()[ACTION_CONFIRM], (ActionBinding{{'Z'}, PAD_BUTTON5}));
  EXPECT_EQ(CurrentBindings()[ACTION_WALK_UP], (ActionBinding{{'W'}, 0}));
  EXPECT_EQ(CurrentBindings()[ACTION_RUSH], DefaultBindings()[ACTION_RUSH]);
  EXPECT_EQ(CurrentBindings()[ACTION_WALK_DOWN], DefaultBindings()[ACTION_WALK_DOWN]);
  ASSERT_EQ(headless::Boxes().size(), 1u);
  const headless::BoxRecord& box = headless::Boxes()[0];
  EXPECT_EQ(box.caption, "KORVEL");
  EXPECT_EQ(box.type, 0x80u);
  EXPECT_EQ(box.text,
            "操作の設定ファイル k_keys.cfg に読めない行がありました。\n"
            "その操作は初期設定で使います。ファイルはそのまま残してあります。\n"
            "\n3 行目: rush = Spcae\n5 行目: jump = J\n7 行目: walk_down = S");
  EXPECT_EQ(Text(ReadBytes(CONTROLS_FILE_NAME)), text);
}

TEST_F(ControlsFileTest, AFileThatCannotBeReadIsToldAndEveryActionKeepsItsDefault) {
  for (const char* what : {"a folder", "larger than any of ours"}) {
    SCOPED_TRACE(what);
    Fresh();
    if (std::string(what) == "a folder") {
      ASSERT_EQ(mkdir(PathOf(CONTROLS_FILE_NAME).c_str(), 0755), 0);
    } else {
      WriteBytes(CONTROLS_FILE_NAME, Bytes("confirm = Z\n" + std::string(CONTROLS_FILE_LIMIT, '#')));
    }
    UseBindings(ActionBindings{});
    EXPECT_EQ(ReadControlsFile(), -1);
    EXPECT_EQ(CurrentBindings(), DefaultBindings());
    ASSERT_EQ(headless::Boxes().size(), 1u);
    EXPECT_EQ(headless::Boxes()[0].text,
              "操作の設定ファイル k_keys.cfg を読めませんでした。\n"
              "すべての操作を初期設定で使います。ファイルはそのまま残してあります。");
  }
}

TEST_F(ControlsFileTest, ManyBadLinesAreCountedAndEachShownAsPrintableText) {
  std::string text;
  for (int i = 0; i < 8; ++i) text += "nothing = \x01\xff" + std::string(70, 'x') + "\n";
  WriteBytes(CONTROLS_FILE_NAME, Bytes(text));
  EXPECT_EQ(ReadControlsFile(), -1);
  ASSERT_EQ(headless::Boxes().size(), 1u);
  const std::string& shown = headless::Boxes()[0].text;
  EXPECT_NE(shown.find("\n1 行目: nothing = ??xxxxxxxx"), std::string::npos) << shown;
  EXPECT_NE(shown.find("xxx...\n2 行目"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\n5 行目: "), std::string::npos) << shown;
  EXPECT_EQ(shown.find("\n6 行目: "), std::string::npos) << shown;
  EXPECT_NE(shown.find("\nほか 3 行"), std::string::npos) << shown;
}

// Written again (the player changed something on the controls page), the
// file holds the bindings in use and, as notes, the lines it refused.
TEST_F(ControlsFileTest, WritingKeepsTheRefusedLinesAsNotes) {
  WriteBytes(CONTROLS_FILE_NAME, Bytes("confirm = Z\nrush = Spcae\n"));
  EXPECT_EQ(ReadControlsFile(), -1);
  ActionBindings changed = CurrentBindings();
  changed[ACTION_STAND] = {{'C'}, 0};
  UseBindings(changed);
  EXPECT_EQ(WriteControlsFile(), 0);
  std::string written = Text(ReadBytes(CONTROLS_FILE_NAME));
  EXPECT_EQ(written, FormatControls(changed, {{2, "rush = Spcae"}}));
  EXPECT_NE(written.find("\n# rush = Spcae\n"), std::string::npos) << written;
  EXPECT_FALSE(Exists("k_keys.cfg.new"));
  UseBindings(DefaultBindings());
  EXPECT_EQ(ReadControlsFile(), 0);  // nothing left to tell
  EXPECT_EQ(CurrentBindings(), changed);
  EXPECT_EQ(headless::Boxes().size(), 1u);
}

TEST_F(ControlsFileTest, AFolderThatCannotBeWrittenGivesTheSaveMessage) {
  LoseFolder();
  EXPECT_EQ(WriteControlsFile(), -1);
  ASSERT_EQ(headless::Boxes().size(), 1u);
  EXPECT_EQ(headless::Boxes()[0].text, "SAVEに失敗しました");
  EXPECT_EQ(headless::Boxes()[0].type, 0x80u);
}

}  // namespace
