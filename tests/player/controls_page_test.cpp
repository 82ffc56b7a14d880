// The controls page behind the options dialog, played by the headless
// platform's script: what it lists, how a key or a pad button pressed for a
// cell is taken or refused with a word, Clear and Defaults, and what OK and
// Cancel leave behind (the bindings in use and k_keys.cfg).
#include <string>
#include <vector>

#include "engine/key_bindings.h"
#include "input/pad.h"
#include "platform/control_names.h"
#include "platform/controls_dialog.h"
#include "platform/headless/headless.h"
#include "platform/headless/options_script.h"
#include "player/controls_file.h"
#include "player/options.h"
#include "tests/support/player_files.h"

namespace {
using headless::ControlsAct;
using headless::PageChoose;
using headless::PageClear;
using headless::PageDefaults;
using headless::PageKey;
using headless::PagePad;

class ControlsPageTest : public PlayerFiles {
 protected:
  void TearDown() override {
    headless::ResetOptionsDialog();
    PlayerFiles::TearDown();
  }
  // The options dialog opened, the page worked by acts and closed, then the
  // dialog closed with OK.
  static void OnThePage(std::vector<ControlsAct> acts, bool keep = true) {
    headless::ScriptControlsPage(std::move(acts), keep);
    headless::ScriptOptionsDialog(1, 0);
    uint8_t flags = 3;
    EXPECT_EQ(ShowOptionsDialog(&flags), 1);
    EXPECT_EQ(flags, 3);
  }
  static const headless::ControlsPageSeen& Seen() { return headless::LastControlsPage(); }
  std::string FileText() const {
    std::vector<uint8_t> bytes = ReadBytes(CONTROLS_FILE_NAME);
    return {bytes.begin(), bytes.end()};
  }
};

constexpr int KEY_1 = plat::CELL_KEY_1, KEY_2 = plat::CELL_KEY_2, PAD = plat::CELL_PAD;

TEST_F(ControlsPageTest, ThePageListsEveryActionWithItsKeysAndPadButton) {
  OnThePage({});
  const headless::ControlsPageSeen& seen = Seen();
  EXPECT_EQ(seen.shown, 1);
  EXPECT_EQ(headless::LastOptionsDialog().controlsText, "操作設定…");
  EXPECT_EQ(seen.caption, "KORVEL  操作の設定");
  EXPECT_EQ(seen.headings, (std::vector<std::string>{"操作", "キー1", "キー2", "パッド"}));
  EXPECT_EQ(seen.buttons, (std::vector<std::string>{"消去", "初期設定に戻す", "OK", "キャンセル"}));
  ASSERT_EQ(seen.rowNames.size(), static_cast<size_t>(ACTION_COUNT + 2));
  const struct {
    int row;
    const char* name;
    std::array<std::string, 3> cells;
    std::array<bool, 3> open;
  } rows[] = {
      {ACTION_CONFIRM, "決定", {"Return", "", "a"}, {true, true, true}},
      {ACTION_START, "出撃・一時停止", {"", "", "start"}, {false, false, true}},
      {ACTION_WALK_UP, "上へ歩く", {"Keypad 8", "Up", "dpup"}, {true, true, true}},
      {ACTION_WALK_DOWN_RIGHT, "右下へ歩く", {"Keypad 3", "PageDown", ""}, {true, true, true}},
      {ACTION_RUN_FAST, "早送り", {"Left Shift", "", "b"}, {true, true, true}},
      {ACTION_DEEP_RESTOCK, "品物の大入れ替え", {"", "", "x"}, {false, false, true}},
      {ACTION_SCREENSHOT, "画面の保存", {"S", "", ""}, {true, true, true}},
      // What follows other rows' buttons is shown, not chosen.
      {ACTION_COUNT, "隊形（押したまま方向）", {"", "", "a"}, {false, false, false}},
      {ACTION_COUNT + 1, "店のカーソル", {"", "", "dpup dpdown dpleft dpright"}, {false, false, false}},
  };
  for (const auto& r : rows) {
    EXPECT_EQ(seen.rowNames[r.row], r.name);
    EXPECT_EQ(seen.cells[r.row], r.cells) << r.name;
    EXPECT_EQ(seen.open[r.row], r.open) << r.name;
  }
  // Nothing was changed: nothing is written.
  EXPECT_FALSE(Exists(CONTROLS_FILE_NAME));
  EXPECT_EQ(CurrentBindings(), DefaultBindings());
}

TEST_F(ControlsPageTest, ConfirmSetToAnotherKeyAndAPadButtonIsUsedAndWritten) {
  OnThePage({PageChoose(ACTION_CONFIRM, KEY_1), PageKey('Z'), PageChoose(ACTION_CONFIRM, PAD),
             PagePad(plat::PADCTL_LEFT_SHOULDER)});
  EXPECT_TRUE(Seen().words.empty());
  EXPECT_EQ(Seen().cells[ACTION_CONFIRM], (std::array<std::string, 3>{"Z", "", "leftshoulder"}));
  EXPECT_EQ(Seen().cells[ACTION_COUNT][PAD], "leftshoulder");  // the formation follows
  EXPECT_EQ(CurrentBindings()[ACTION_CONFIRM], (ActionBinding{{'Z'}, PAD_BUTTON5}));
  EXPECT_NE(FileText().find("\nconfirm = Z, pad leftshoulder\n"), std::string::npos) << FileText();
  ControlsReading back = ParseControls(FileText());
  EXPECT_EQ(back.bindings, CurrentBindings());
}

TEST_F(ControlsPageTest, AnInputAnotherActionUsesOnTheSameScreenIsRefusedWithAWord) {
  const struct {
    std::vector<ControlsAct> acts;
    const char* word;
  } cases[] = {
      {{PageChoose(ACTION_CONFIRM, KEY_2), PageKey(KC_SPACE)}, "Space は同じ画面で「突撃」に使われています。"},
      {{PageChoose(ACTION_RUSH, KEY_1), PageKey(KC_UP)}, "Up は同じ画面で「上へ歩く」に使われています。"},
      {{PageChoose(ACTION_RUSH, KEY_1), PageKey('V')}, "V は同じ画面で「バージョン表示」に使われています。"},
      {{PageChoose(ACTION_CONFIRM, PAD), PagePad(plat::PADCTL_B)}, "b は同じ画面で「早送り」に使われています。"},
      {{PageChoose(ACTION_RESTOCK, PAD), PagePad(plat::PADCTL_DPAD_UP)},
       "dpup は同じ画面で「上へ歩く」に使われています。"},
      {{PageChoose(ACTION_RUSH, KEY_1), PageKey(KC_ALT)}, "Alt と F11 はウインドウが使います。"},
      {{PageChoose(ACTION_RUSH, KEY_1), PageKey(KC_F11)}, "Alt と F11 はウインドウが使います。"},
      {{PageChoose(ACTION_RUSH, KEY_1), PageKey(KC_NONE)}, "このキーはゲームでは使えません。"},
      {{PageChoose(ACTION_START, PAD), PageKey('Q')}, "この操作はパッドのボタンだけで行います。"},
      {{PageChoose(ACTION_RUSH, PAD), PagePad(plat::PADCTL_NONE)}, "このボタンはゲームでは使えません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    Fresh();
    OnThePage(c.acts);
    EXPECT_EQ(Seen().words, std::vector<std::string>{c.word});
    EXPECT_EQ(CurrentBindings(), DefaultBindings());
    EXPECT_FALSE(Exists(CONTROLS_FILE_NAME));
  }
}

// Inputs two actions never use on one screen may be shared: Tab restocks in
// the town and may rush in a war; the deeper restock's X may too.
TEST_F(ControlsPageTest, AnInputMayServeActionsOfDifferentScreens) {
  OnThePage({PageChoose(ACTION_RUSH, KEY_2), PageKey(KC_TAB), PageChoose(ACTION_RUSH, PAD),
             PagePad(plat::PADCTL_X)});
  EXPECT_TRUE(Seen().words.empty());
  EXPECT_EQ(CurrentBindings()[ACTION_RUSH], (ActionBinding{{KC_SPACE, KC_TAB}, PAD_BUTTON1}));
  EXPECT_EQ(CurrentBindings()[ACTION_RESTOCK], DefaultBindings()[ACTION_RESTOCK]);
}

TEST_F(ControlsPageTest, ClearDefaultsAndAKeyMovedWithinItsRow) {
  OnThePage({PageChoose(ACTION_WALK_UP, KEY_2), PageClear(), PageChoose(ACTION_WALK_UP, PAD), PageClear(),
             PageChoose(ACTION_STAND, KEY_2), PageKey(KC_PAD5)});
  ActionBinding walkUp{{KC_PAD8}, 0}, stand{{KC_NONE, KC_PAD5}, 0};
  EXPECT_EQ(CurrentBindings()[ACTION_WALK_UP], walkUp);
  EXPECT_EQ(CurrentBindings()[ACTION_STAND], stand);  // moved from the first cell to the second
  EXPECT_EQ(Seen().cells[ACTION_COUNT + 1][PAD], "dpdown dpleft dpright");
  EXPECT_NE(FileText().find("\nwalk_up = Keypad 8\n"), std::string::npos) << FileText();

  OnThePage({PageChoose(ACTION_RUSH, KEY_1), PageKey('Q'), PageDefaults()});
  EXPECT_EQ(CurrentBindings(), DefaultBindings());
  EXPECT_EQ(ParseControls(FileText()).bindings, DefaultBindings());
}

TEST_F(ControlsPageTest, CancelLeavesTheBindingsAndTheFileAsTheyWere) {
  OnThePage({PageChoose(ACTION_CONFIRM, KEY_1), PageKey('Z')}, false);
  EXPECT_EQ(Seen().cells[ACTION_CONFIRM][KEY_1], "Z");
  EXPECT_EQ(CurrentBindings(), DefaultBindings());
  EXPECT_FALSE(Exists(CONTROLS_FILE_NAME));
  // A damaged file the player looks at and leaves alone stays as he wrote it.
  const std::string damaged = "confirm = Retrun\n";
  WriteBytes(CONTROLS_FILE_NAME, {damaged.begin(), damaged.end()});
  EXPECT_EQ(ReadControlsFile(), -1);
  OnThePage({});
  EXPECT_EQ(FileText(), damaged);
}

}  // namespace
