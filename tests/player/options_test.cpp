// The options byte, its file and the dialog's logic on the headless platform.
#include "services/edition.h"
#include "platform/headless/headless.h"
#include "platform/headless/options_script.h"
#include "player/file_replace.h"
#include "player/options.h"
#include "tests/support/player_files.h"

namespace {

using OptionsTest = PlayerFiles;

// On a first start with no options file, reading stores the default 3 both in OptionFlags and as a
// one-byte file, and it shows no message.
TEST_F(OptionsTest, FirstStartWritesTheDefault) {
  EXPECT_EQ(ReadOptions(), 3);
  EXPECT_EQ(OptionFlags, 3);
  EXPECT_EQ(ReadBytes(OPTIONS_FILE_NAME), std::vector<uint8_t>{3});
  EXPECT_TRUE(headless::Boxes().empty());
}

// Every stored value comes back unmasked, including the bits above the three boxes. Only closing
// the dialog with OK cuts the flags down to those bits.
TEST_F(OptionsTest, AnyStoredByteIsTakenAsItIs) {
  for (uint8_t stored : {0x00, 0x01, 0x07, 0x80, 0xFF}) {
    WriteBytes(OPTIONS_FILE_NAME, {stored});
    EXPECT_EQ(ReadOptions(), stored);
    EXPECT_EQ(OptionFlags, stored);
  }
}

TEST_F(OptionsTest, AnEmptyFileReadsAsTheDefault) {
  WriteBytes(OPTIONS_FILE_NAME, {});
  // OptionFlags is cleared first, so the 3 seen afterwards must come from the read and not from a
  // value left by the fixture.
  OptionFlags = 0;
  EXPECT_EQ(ReadOptions(), 3);
  EXPECT_EQ(OptionFlags, 3);
}

TEST_F(OptionsTest, WritingReplacesTheFile) {
  // A four-byte file is replaced by exactly one byte, and the temporary file beside it is gone
  // once the write returns 0.
  WriteBytes(OPTIONS_FILE_NAME, {1, 2, 3, 4});
  EXPECT_EQ(WriteOptions(0x85), 0);
  EXPECT_EQ(OptionFlags, 0x85);
  EXPECT_EQ(ReadBytes(OPTIONS_FILE_NAME), std::vector<uint8_t>{0x85});
  EXPECT_FALSE(Exists("k_opt.sys.new"));
}

TEST_F(OptionsTest, AFolderThatCannotBeWrittenGivesTheSaveMessage) {
  // With the folder gone, the read still yields the default but reports one failed save in a box
  // of type 0x80 with the game's caption.
  LoseFolder();
  EXPECT_EQ(ReadOptions(), 3);
  ASSERT_EQ(headless::Boxes().size(), 1u);
  EXPECT_EQ(headless::Boxes()[0].text, "SAVEに失敗しました");
  EXPECT_EQ(headless::Boxes()[0].caption, "KORVEL");
  EXPECT_EQ(headless::Boxes()[0].type, 0x80u);
  // A failed write returns -1, yet OptionFlags already holds the new value, so the session keeps
  // the choice even though the file does not.
  EXPECT_EQ(WriteOptions(5), -1);
  EXPECT_EQ(OptionFlags, 5);
}

// One scripted showing of the dialog: the flags it starts from, how it closes, what it presented
// and what it leaves behind.
struct DialogCase {
  uint8_t before;
  int result;      // scripted close: 1 OK, -1 Esc or close box, 0 unscripted
  // The cases use this as a bit mask where bit i clicks box i, so 3 with toggles 1 gives 2, and 3
  // with toggles 4 gives 7.
  int toggles;     // boxes clicked before closing
  bool checked[3]; // what the dialog opened with
  int returned;
  uint8_t after;
};

// Box i opens checked when bit i of the flags is set, so 0x0C checks only the third box. OK stores
// just the three box bits, which turns 0xFF into 7. Esc, the close box and an unscripted dialog
// all return -1 and leave the flags untouched, whatever was clicked.
TEST_F(OptionsTest, TheDialogPresetsTheBoxesAndOkTakesThem) {
  const DialogCase cases[] = {
      {3, 1, 0, {true, true, false}, 1, 3},
      {0xFF, 1, 0, {true, true, true}, 1, 7},      // OK drops bits 3-7
      {0xFF, -1, 0, {true, true, true}, -1, 0xFF},  // Esc keeps everything
      {0xFF, -1, 7, {true, true, true}, -1, 0xFF},  // clicks then the close box
      {3, 1, 4, {true, true, false}, 1, 7},
      {3, 1, 1, {true, true, false}, 1, 2},
      {0, 1, 7, {false, false, false}, 1, 7},
      {0x0C, 1, 0, {false, false, true}, 1, 4},
      {5, 0, 0, {true, false, true}, -1, 5},        // no display: nothing changes
  };
  for (const DialogCase& c : cases) {
    // Resetting clears the previous showing, so seen.shown counts exactly this call.
    headless::ResetOptionsDialog();
    if (c.result != 0) headless::ScriptOptionsDialog(c.result, c.toggles);
    uint8_t flags = c.before;
    EXPECT_EQ(ShowOptionsDialog(&flags), c.returned) << int(c.before);
    EXPECT_EQ(flags, c.after) << int(c.before);
    const headless::OptionsDialogSeen& seen = headless::LastOptionsDialog();
    EXPECT_EQ(seen.shown, 1);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(seen.checkedOnEntry[i], c.checked[i]) << int(c.before) << " box " << i;
  }
}

TEST_F(OptionsTest, TheDialogShowsItsTextsAndTheEditionsVersion) {
  const struct {
    const Edition* edition;
    const char* caption;
  } cases[] = {
      {&STANDARD_EDITION, "KORVEL Ver 1.50  サウンドの設定"},
      {&TOUCH_EDITION, "KORVEL Ver 1.50TC  サウンドの設定"},
  };
  for (const auto& c : cases) {
    // Only the caption differs between editions, because it carries each edition's version text;
    // the heading, box texts, control ids 1002 to 1004 and OK label are the same for both.
    SelectEdition(*c.edition);
    uint8_t flags = 3;
    ShowOptionsDialog(&flags);
    const headless::OptionsDialogSeen& seen = headless::LastOptionsDialog();
    EXPECT_EQ(seen.caption, c.caption);
    EXPECT_EQ(seen.heading, "チェックの付いた項目が有効になります");
    EXPECT_EQ(seen.boxTexts[0], "曲を再生する");
    EXPECT_EQ(seen.boxTexts[1], "効果音を再生する");
    EXPECT_EQ(seen.boxTexts[2], "ゲーム速度を遅くする");
    EXPECT_EQ(seen.boxIds[0], 1002);
    EXPECT_EQ(seen.boxIds[1], 1003);
    EXPECT_EQ(seen.boxIds[2], 1004);
    EXPECT_EQ(seen.okText, "OK");
    EXPECT_NE(seen.credit.find("Halvoren"), std::string::npos);
  }
  // Puts the standard edition back, so the selection from the last case does not carry into later
  // tests.
  SelectEdition(STANDARD_EDITION);
}

TEST_F(OptionsTest, ReplacingAFileNeverLeavesHalfOfIt) {
  const std::string path = PathOf("some.file");
  WriteBytes("some.file", {9, 9, 9});
  const uint8_t bytes[] = {1, 2};
  // WriteReplacement only fills the .new file beside the target. The target keeps its old bytes
  // until CommitReplacement renames the new file over it.
  ASSERT_EQ(WriteReplacement(path.c_str(), bytes, 2), 0);
  EXPECT_EQ(ReadBytes("some.file"), (std::vector<uint8_t>{9, 9, 9}));
  EXPECT_EQ(ReadBytes("some.file.new"), (std::vector<uint8_t>{1, 2}));
  ASSERT_EQ(CommitReplacement(path.c_str()), 0);
  EXPECT_EQ(ReadBytes("some.file"), (std::vector<uint8_t>{1, 2}));
  EXPECT_FALSE(Exists("some.file.new"));
  // Nothing to commit, or nowhere to write: the file stays as it is.
  EXPECT_EQ(CommitReplacement(path.c_str()), -1);
  // ReplaceFile into a folder that does not exist returns -1 without touching the file committed
  // above.
  EXPECT_EQ(ReplaceFile((folder + "missing/some.file").c_str(), bytes, 2), -1);
  EXPECT_EQ(ReadBytes("some.file"), (std::vector<uint8_t>{1, 2}));
}

}  // namespace
