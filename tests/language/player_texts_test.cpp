// The player's language: how the variables choose it, the catalogue reader,
// and every text of the boxes, the options dialog, the version box and the
// window title shown through the headless platform in Japanese and English.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/frame.h"
#include "services/catalogue.h"
#include "services/edition.h"
#include "services/errors.h"
#include "services/language.h"
#include "services/messagebox.h"
#include "engine/input_snapshot.h"
#include "engine/system_keys.h"
#include "engine/tasks.h"
#include "gfx/archive.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/headless/options_script.h"
#include "player/options.h"
#include "player/record.h"
#include "sound/sound.h"
#include "tests/support/e2e.h"
#include "tests/support/game_run.h"

using testing_support::GameRun;
using testing_support::ResetGameState;

namespace {
// Short codes for the expected column. The result is mapped to one of them, so a failure prints a
// readable language.
constexpr const char* J = "ja";
constexpr const char* E = "en";

// --- the variables ------------------------------------------------------------

TEST(LanguageRules, TheStandardVariablesChooseAsGettextReadsThem) {
  // One value for each of the four variables gettext consults, with nullptr meaning unset.
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, "ja_JP.UTF-8", J},
      {nullptr, nullptr, nullptr, "ja_JP.eucJP", J},
      {nullptr, nullptr, nullptr, "ja", J},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", E},
      {nullptr, nullptr, nullptr, "de_DE.UTF-8", E},
      {nullptr, nullptr, nullptr, "jam_JM", E},   // Jamaican, not Japanese
      {nullptr, nullptr, nullptr, nullptr, E},    // nothing set
      {nullptr, nullptr, nullptr, "C", E},
      {nullptr, nullptr, nullptr, "C.UTF-8", E},
      {"", "", "", "", E},                        // empty counts as unset
      // LC_ALL before LC_MESSAGES before LANG.
      {nullptr, "en_GB.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", E},
      {nullptr, "ja_JP.UTF-8", "en_GB.UTF-8", "en_GB.UTF-8", J},
      {nullptr, nullptr, "ja_JP.UTF-8", "en_US.UTF-8", J},
      {nullptr, "", "en_US.UTF-8", "ja_JP.UTF-8", E},
      // LANGUAGE comes first: its first Japanese or English entry decides.
      {"ja", nullptr, nullptr, "en_US.UTF-8", J},
      {"en", nullptr, nullptr, "ja_JP.UTF-8", E},
      {"fr:de:ja:en", nullptr, nullptr, "en_US.UTF-8", J},
      {"fr:en_GB:ja", nullptr, nullptr, "ja_JP.UTF-8", E},
      {"ja_JP", "de_DE.UTF-8", nullptr, nullptr, J},
      // ... and when it names neither, the locale does.
      {"fr:de", nullptr, nullptr, "ja_JP.UTF-8", J},
      {"fr:de", nullptr, nullptr, "en_US.UTF-8", E},
      {"::", nullptr, nullptr, "ja_JP.UTF-8", J},
      // A "C" or "POSIX" locale, or none, makes gettext ignore LANGUAGE.
      {"ja", nullptr, nullptr, "C", E},
      {"ja", "POSIX", nullptr, "ja_JP.UTF-8", E},
      {"ja", nullptr, nullptr, nullptr, E},
      {"ja", nullptr, nullptr, "C.UTF-8", J},
  };
  // Each case passes the four values straight in, so the environment of the test process plays no
  // part.
  for (const Case& c : cases) {
    Language got = LanguageFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang);
    // The message prints all four variables, because a wrong choice only makes sense when seen
    // together with which of them were set.
    EXPECT_EQ(got == Language::JAPANESE ? J : E, std::string(c.expected))
        << "LANGUAGE=" << (c.language ? c.language : "(unset)") << " LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)")
        << " LC_MESSAGES=" << (c.lcMessages ? c.lcMessages : "(unset)") << " LANG=" << (c.lang ? c.lang : "(unset)");
  }
}

// --- the catalogue reader -------------------------------------------------------

// A .mo file as msgfmt lays it out: header, the two tables, then the texts.
std::vector<uint8_t> MakeCatalogue(std::vector<std::pair<std::string, std::string>> entries, bool bigEndian = false) {
  // The originals are sorted as msgfmt sorts them, so a reader may search the table by halving.
  std::sort(entries.begin(), entries.end());
  const uint32_t n = static_cast<uint32_t>(entries.size());
  // A 28-byte header, then the originals table and the translations table, each with n entries of
  // 8 bytes (length, offset). The texts are appended after these.
  std::vector<uint8_t> out(28 + 16 * n);
  auto put = [&](size_t at, uint32_t v) {
    // In big-endian output the most significant byte is written first. The magic number lets a
    // reader tell the order.
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (bigEndian ? 24 - 8 * i : 8 * i));
  };
  put(0, 0x950412DE);
  // Revision 0.
  put(4, 0);
  put(8, n);
  // The originals table starts right after the header, and the translations table follows it at 28
  // + 8n.
  put(12, 28);
  put(16, 28 + 8 * n);
  for (int table = 0; table < 2; ++table) {
    for (uint32_t i = 0; i < n; ++i) {
      const std::string& text = table == 0 ? entries[i].first : entries[i].second;
      put(28 + table * 8 * n + 8 * i, static_cast<uint32_t>(text.size()));
      // A text's offset is the current end of the output. For n=2 the tables end at 44, so the
      // first original is placed at 44.
      put(28 + table * 8 * n + 8 * i + 4, static_cast<uint32_t>(out.size()));
      out.insert(out.end(), text.begin(), text.end());
      // A NUL ends each text but is not counted in the length stored for it.
      out.push_back(0);
    }
  }
  return out;
}

// A missing text is shown as "(none)", so EXPECT_EQ can compare a null result.
std::string Found(const MessageCatalogue& c, const char* original) {
  const char* t = c.Find(original);
  return t ? t : "(none)";
}

TEST(CatalogueReader, FindsEveryTextInEitherByteOrder) {
  for (bool bigEndian : {false, true}) {
    MessageCatalogue c;
    ASSERT_TRUE(c.Parse(MakeCatalogue({{"", "header"}, {"曲を再生する", "Play music"}, {"OK", "OK!"}, {"b", ""}},
                                      bigEndian)));
    EXPECT_EQ(Found(c, "曲を再生する"), "Play music") << bigEndian;
    EXPECT_EQ(Found(c, "OK"), "OK!");
    EXPECT_EQ(Found(c, "曲を再生"), "(none)");    // a prefix is another text
    EXPECT_EQ(Found(c, "b"), "(none)");           // an empty translation is none
    EXPECT_EQ(Found(c, ""), "(none)");            // the header is no game text
  }
}

// In each case, a refused parse must also leave the catalogue empty. Nothing read before the
// damage may remain findable.
TEST(CatalogueReader, RefusesBytesThatAreNoCatalogue) {
  const std::vector<uint8_t> good = MakeCatalogue({{"a", "A"}, {"b", "B"}});
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
  } cases[] = {
      {"empty", [](std::vector<uint8_t>& b) { b.clear(); }},
      {"cut in the header", [](std::vector<uint8_t>& b) { b.resize(20); }},
      {"wrong magic", [](std::vector<uint8_t>& b) { b[0] ^= 1; }},
      {"a later major revision", [](std::vector<uint8_t>& b) { b[6] = 1; }},
      {"count past the end", [](std::vector<uint8_t>& b) { b[8] = 0xFF; b[9] = 0xFF; }},
      {"table past the end", [](std::vector<uint8_t>& b) { b[16] = 0xF0; b[17] = 0xFF; }},
      {"text past the end", [](std::vector<uint8_t>& b) { b[28 + 4] = 0xF0; b[28 + 5] = 0xFF; }},
      {"length past the end", [](std::vector<uint8_t>& b) { b[28 + 16] = 0xFF; b[28 + 17] = 0xFF; }},
      {"text without its end", [](std::vector<uint8_t>& b) { b.back() = 'x'; }},
      {"cut in the last text", [](std::vector<uint8_t>& b) { b.pop_back(); }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = good;
    c.damage(bytes);
    MessageCatalogue catalogue;
    EXPECT_FALSE(catalogue.Parse(bytes)) << c.name;
    EXPECT_TRUE(catalogue.Empty()) << c.name;
    EXPECT_EQ(catalogue.Find("a"), nullptr) << c.name;
  }
  // The undamaged bytes do parse, so each failure above is caused by its damage.
  MessageCatalogue catalogue;
  EXPECT_TRUE(catalogue.Parse(good));
}

// --- where the catalogue is found, and what a bad one gives -----------------------

class CatalogueFolders : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X's with a unique suffix. The "bin" folder plays the program's folder.
    char pattern[] = "/tmp/korvel-language-XXXXXX";
    const char* made = mkdtemp(pattern);
    ASSERT_NE(made, nullptr);
    root = std::string(made) + "/";
    std::filesystem::create_directories(root + "bin");
  }
  void TearDown() override {
    // Japanese with no folder is the state the other tests expect.
    SelectLanguage(Language::JAPANESE, "");
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  // Writes the English catalogue where the lookup expects it:
  // <folder>/en/LC_MESSAGES/CATALOGUE_NAME.
  void Put(const std::string& folder, const std::vector<uint8_t>& bytes) {
    std::string dir = root + folder + "/en/LC_MESSAGES/";
    std::filesystem::create_directories(dir);
    std::ofstream(dir + CATALOGUE_NAME, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  std::string root;
};

TEST_F(CatalogueFolders, BesideTheProgramFirstThenTheInstalledOne) {
  const char* text = "SAVEに失敗しました";
  // With no catalogue, selecting English fails and the language stays Japanese.
  EXPECT_FALSE(SelectLanguage(Language::ENGLISH, root + "bin"));
  EXPECT_EQ(ShownLanguage(), Language::JAPANESE);
  EXPECT_STREQ(PlayerText(text), text);

  Put("share/locale", MakeCatalogue({{text, "installed"}}));
  // Found under share/locale next to the program's bin folder. A trailing slash on the folder is
  // accepted.
  EXPECT_TRUE(SelectLanguage(Language::ENGLISH, root + "bin/"));
  EXPECT_EQ(ShownLanguage(), Language::ENGLISH);
  EXPECT_STREQ(PlayerText(text), "installed");

  // Once locale/ beside the program holds a catalogue, that one is used instead.
  Put("bin/locale", MakeCatalogue({{text, "beside"}}));
  EXPECT_TRUE(SelectLanguage(Language::ENGLISH, root + "bin"));
  EXPECT_STREQ(PlayerText(text), "beside");

  // Japanese reads no catalogue at all.
  EXPECT_TRUE(SelectLanguage(Language::JAPANESE, root + "bin"));
  EXPECT_STREQ(PlayerText(text), text);

  // A damaged catalogue beside the program is passed over, not shown.
  Put("bin/locale", {'n', 'o', 't', ' ', 'a', ' ', 'c', 'a', 't', 'a', 'l', 'o', 'g', 'u', 'e', 0, 0, 0, 0, 0,
                     0,   0,   0,   0,   0,   0,   0,   0,   0});
  // The damaged file is passed over and the installed catalogue is used, so selection still
  // succeeds.
  EXPECT_TRUE(SelectLanguage(Language::ENGLISH, root + "bin"));
  EXPECT_STREQ(PlayerText(text), "installed");
}

// PlayerFormat uses a translation only when its conversions match the original's. %% is a literal,
// and %n or a lone trailing % is refused.
TEST_F(CatalogueFolders, AFormatWhoseConversionsDifferIsNotUsed) {
  const char* format = "%s が見つかりません";
  struct Case {
    const char* translation;
    bool used;
  } cases[] = {
      {"%s was not found", true},
      {"%s was not found (100%%)", true},
      {"%d was not found", false},
      {"%s%s was not found", false},
      {"was not found", false},
      {"%n was not found", false},
      {"%s was not found %", false},
  };
  for (const Case& c : cases) {
    Put("bin/locale", MakeCatalogue({{format, c.translation}}));
    ASSERT_TRUE(SelectLanguage(Language::ENGLISH, root + "bin"));
    EXPECT_STREQ(PlayerFormat(format), c.used ? c.translation : format) << c.translation;
    // As a plain text the translation is shown whatever it holds.
    EXPECT_STREQ(PlayerText(format), c.translation);
  }
}

// --- every text, in both languages, as the player sees it -------------------------

// Runs one way of making the game show a text and returns the text shown.
using Shower = std::function<std::string()>;

// nth is counted down only for boxes whose caption matches, so nth = 1 gives the second box with
// that caption.
std::string BoxWithCaption(const char* caption, size_t nth = 0) {
  for (const auto& box : headless::Boxes()) {
    if (box.caption == caption && nth-- == 0) return box.text;
  }
  return "(no box captioned " + std::string(caption) + ")";
}

std::string NoArchiveBox(int index) {
  GameRun run(false);
  headless::SetTimeLimit(2000);
  run.Run();
  const auto& boxes = headless::Boxes();
  if (boxes.size() <= static_cast<size_t>(index)) return "(no box)";
  // The folder differs from run to run; the test's text names it "<folder>".
  std::string text = boxes[index].text;
  // The case's expected text writes "<folder>/" where the run's own folder appears.
  size_t at = text.find(run.Folder());
  if (at != std::string::npos) text.replace(at, run.Folder().size(), "<folder>/");
  return text;
}

std::string WrongFormatBox() {
  GameRun run(false);
  // Junk bytes where the archive is read.
  std::ofstream(run.PathOf("data.pac"), std::ios::binary) << "NOT-A-PACK-ARCHIVE-AT-ALL";
  headless::SetTimeLimit(2000);
  run.Run();
  return BoxWithCaption("Box");
}

std::string DiskFullBox() {
  GameRun run(false);
  // 9 << 20 is 9 MiB, which the box reports as "now free space = 9MB".
  headless::SetFreeDiskBytes(uint64_t{9} << 20);
  headless::SetTimeLimit(2000);
  run.Run();
  return headless::Boxes().empty() ? "(no box)" : headless::Boxes()[0].text;
}

// A task that raises the out-of-memory flag and then ends itself.
int RunOutOfMemory(int32_t) {
  ErrorFlags |= ERR_NO_MEMORY;
  return TASK_ABORT;
}

std::string NoMemoryBox() {
  GameRun run(true);
  // Added 1500 ms into the run, once the game is going.
  headless::At(1500, [] { GameTasks.Add(Task{9, RunOutOfMemory, 300, 0}); });
  headless::SetTimeLimit(5000);
  run.Run();
  // Cleared, so the flag does not reach the next case.
  ErrorFlags = 0;
  return BoxWithCaption("KORVEL");
}

std::string WindowTitle(const Edition& edition) {
  SelectEdition(edition);
  GameRun run(true);
  headless::SetTimeLimit(300);
  run.Run();
  // The edition is put back before the title is read, so later cases start from the standard
  // edition.
  SelectEdition(STANDARD_EDITION);
  return headless::WindowTitle();
}

// The files of the player in a folder that is not there.
struct LostFolder {
  // Points the program and data folders at a path that does not exist and empties the save folder,
  // so the writes and reads that follow fail. The destructor resets the state and empties the
  // folders again.
  LostFolder() {
    ResetGameState();
    std::snprintf(ProgramDir, sizeof ProgramDir, "/nonexistent/korvel/");
    std::snprintf(DataRootDir, sizeof DataRootDir, "/nonexistent/korvel/");
    SaveDir[0] = 0;
  }
  ~LostFolder() {
    ResetGameState();
    ProgramDir[0] = DataRootDir[0] = 0;
  }
};

std::string SaveFailedBox() {
  LostFolder lost;
  WriteOptions(3);
  return BoxWithCaption("KORVEL");
}

std::string BadSaveBox() {
  LostFolder lost;
  // A value the case expects ValidateRecord to refuse, which shows the damaged-save box.
  Player.bestBonusGold = 5000;
  ValidateRecord();
  return BoxWithCaption("KORVEL");
}

std::string MissingSoundsBox() {
  LostFolder lost;
  InitGameData();
  ReleaseSound();
  // The archive's own message comes first, in a "KORVEL" box.
  return BoxWithCaption("Box");
}

std::string VersionBox(const Edition& edition) {
  ResetGameState();
  SelectEdition(edition);
  // Holds Ctrl with the version key, so SystemKeys shows the version box.
  Input.keys |= KEY_CTRL | KEY_VERSION;
  SystemKeys(0);
  SelectEdition(STANDARD_EDITION);
  return BoxWithCaption("KORVEL");
}

// A box of the given buttons; their words joined by "|".
std::string ButtonWords(unsigned type) {
  // Only the first box counts, so earlier boxes are cleared first.
  ResetGameState();
  ShowMessage(type, "?", "KORVEL");
  std::string words;
  for (const std::string& w : headless::Boxes().at(0).buttons) words += (words.empty() ? "" : "|") + w;
  return words;
}

// The options dialog once, closed by the script; what it showed.
headless::OptionsDialogSeen OptionsDialog(const Edition& edition) {
  ResetGameState();
  headless::ResetOptionsDialog();
  SelectEdition(edition);
  headless::ScriptOptionsDialog(1, 0);
  // Both bits are set, as the dialog's starting choices.
  uint8_t flags = 3;
  ShowOptionsDialog(&flags);
  SelectEdition(STANDARD_EDITION);
  return headless::LastOptionsDialog();
}

struct TextCase {
  const char* name;
  Shower show;
  const char* japanese;
  const char* english;
};

class PlayerTexts : public ::testing::Test {
 protected:
  void TearDown() override {
    SelectLanguage(Language::JAPANESE, "");
    ResetGameState();
  }
  // The build folder holds the locale/ directory that the English catalogue is built into.
  static bool SelectEnglish() { return SelectLanguage(Language::ENGLISH, KORVEL_BUILD_DIR); }
};

TEST_F(PlayerTexts, EveryTextInJapaneseAndInEnglish) {
  // Three cases need a full game run, which only works when the build produced data.pac.
  const bool archive = testing_support::BuiltArchiveExists();
  std::vector<TextCase> cases = {
      {"disk space", DiskFullBox,
       "ハードディスクの容量が足りません！\n又はＣＤから起動している為、セーブを行えません！\n\n[ now free space = 9MB ]",
       "There is not enough space on the hard disk!\nOr the game was started from a CD, so it cannot save!\n\n"
       "[ now free space = 9MB ]"},
      {"missing archive", [] { return NoArchiveBox(0); },
       "<folder>/data.pac が見つかりません\n又はバージョンが違います\n強制的に終了します",
       "<folder>/data.pac was not found,\nor its version is different.\nThe game will now close."},
      {"no window", [] { return NoArchiveBox(1); },
       "ウインドウを作成できませんでした\n又はデータファイルのバージョンが違います",
       "The window could not be created,\nor the data file is of a different version."},
      {"archive format", WrongFormatBox, "ファイル形式が違います！", "The file format is wrong!"},
      {"save failed", SaveFailedBox, "SAVEに失敗しました", "Saving failed."},
      {"damaged save values", BadSaveBox, "SAVEデータに不正な値が含まれていました！\n値を初期化します。",
       "The save data contained invalid values!\nThe values will be reset."},
      {"missing sound files", MissingSoundsBox, "ＳＥファイルが 足りません", "Sound effect files are missing."},
      {"version box", [] { return VersionBox(STANDARD_EDITION); },
       "Game Version : 1.50\n\n初期バージョン公開日：2001年3月\n最新版：2010年12月\n制作：Halvoren",
       "Game Version : 1.50\n\nFirst released: March 2001\nLatest version: December 2010\nMade by: Halvoren"},
      {"touch version box", [] { return VersionBox(TOUCH_EDITION); },
       "Game Version : 1.50TC\n\n初期バージョン公開日：2001年3月\n最新版：2010年12月\n制作：Halvoren",
       "Game Version : 1.50TC\n\nFirst released: March 2001\nLatest version: December 2010\nMade by: Halvoren"},
      {"dialog caption", [] { return OptionsDialog(STANDARD_EDITION).caption; }, "KORVEL Ver 1.50  サウンドの設定",
       "KORVEL Ver 1.50  Sound Settings"},
      {"touch dialog caption", [] { return OptionsDialog(TOUCH_EDITION).caption; },
       "KORVEL Ver 1.50TC  サウンドの設定", "KORVEL Ver 1.50TC  Sound Settings"},
      {"dialog heading", [] { return OptionsDialog(STANDARD_EDITION).heading; },
       "チェックの付いた項目が有効になります", "Checked items are switched on"},
      {"music box", [] { return OptionsDialog(STANDARD_EDITION).boxTexts[0]; }, "曲を再生する", "Play music"},
      {"sound box", [] { return OptionsDialog(STANDARD_EDITION).boxTexts[1]; }, "効果音を再生する",
       "Play sound effects"},
      {"slow box", [] { return OptionsDialog(STANDARD_EDITION).boxTexts[2]; }, "ゲーム速度を遅くする",
       "Slow game speed"},
      {"box buttons: OK", [] { return ButtonWords(plat::BOX_OK | plat::BOX_ICON_WARNING); }, "OK", "OK"},
      {"box buttons: Yes, No, Cancel", [] { return ButtonWords(plat::BOX_YES_NO_CANCEL); }, "はい(_Y)|いいえ(_N)|キャンセル",
       "_Yes|_No|Cancel"},
      {"box buttons: OK, Cancel", [] { return ButtonWords(plat::BOX_OK_CANCEL); }, "OK|キャンセル", "OK|Cancel"},
      {"OK button", [] { return OptionsDialog(STANDARD_EDITION).okText; }, "OK", "OK"},
      {"credit line, the same in both", [] { return OptionsDialog(STANDARD_EDITION).credit; },
       "Copyright (C) 2001-2010 Halvoren", "Copyright (C) 2001-2010 Halvoren"},
  };
  if (archive) {
    cases.push_back({"out of memory", NoMemoryBox,
                     "メモリが確保できませんでした。\nこれ以上ゲームを続けるのは危険ですので\n強制的に終了します",
                     "Memory could not be allocated.\nGoing on with the game would be dangerous,\nso it will now close."});
    cases.push_back({"window title", [] { return WindowTitle(STANDARD_EDITION); }, "KORVEL (コルヴェル)", "KORVEL"});
    cases.push_back({"touch window title", [] { return WindowTitle(TOUCH_EDITION); },
                     "KORVEL (コルヴェル) - タッチ操作対応版 -", "KORVEL - Touch Edition -"});
  }
  for (const TextCase& c : cases) {
    // Japanese is selected again for every case, because the previous case left English selected.
    SelectLanguage(Language::JAPANESE, "");
    EXPECT_EQ(c.show(), c.japanese) << c.name << ", in Japanese";
    // ASSERT, because without the catalogue every English expectation would fail the same way.
    ASSERT_TRUE(SelectEnglish()) << "no catalogue under " << KORVEL_BUILD_DIR << "/locale";
    EXPECT_EQ(c.show(), c.english) << c.name << ", in English";
  }
  // Skipped only after the other cases ran, so a build without the archive still checks them and
  // reports the gap as a skip.
  if (!archive) GTEST_SKIP() << "this build made no data.pac: the window title and the frame's boxes were not seen";
}
}  // namespace
