// End to end on the headless platform with the built data.pac: the options
// dialog at start, the title with and without a save, a new game through the
// opening into the town, Continue, a trade from click to gold, leaving for a
// war, and the Escape paths.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/battle_records.h"
#include "services/edition.h"
#include "services/exit_codes.h"
#include "engine/tasks.h"
#include "front/buttons.h"
#include "front/popup.h"
#include "front/shop.h"
#include "front/title.h"
#include "front/town.h"
#include "gfx/archive.h"
#include "platform/headless/headless.h"
#include "platform/headless/options_script.h"
#include "platform/key_codes.h"
#include "player/options.h"
#include "player/record.h"
#include "tests/front/front_fixture.h"
#include "tests/support/player_files.h"
#include "tests/support/e2e.h"
#include "tests/support/game_run.h"
#include "tools/toolkit/toolkit.h"
#include "services/game_folders.h"

namespace {
using testing_support::ClickAt;
using testing_support::Director;
using testing_support::GameRun;
using testing_support::Tap;
using testing_support::TitleShown;
using testing_support::TownReady;

// A new game's record with gold, level and territory changed, as the town
// saves it.
PlayerRecord SavedRecord(int32_t gold, uint16_t level, int16_t territory) {
  // The record is built from a fresh new game, so every field not set here keeps its new-game
  // value. The player state is reset afterwards so the run starts without it in memory.
  NewGame();
  Player.gold = gold;
  Player.level = level;
  Player.territory = territory;
  Player.savedMark = 1;
  PlayerRecord r = Player;
  ResetPlayerState();
  return r;
}

PlayerRecord LoadFrom(const GameRun& run) {
  ResetPlayerState();
  // LoadFrom points ProgramDir at this run's folder so that LoadGame reads that run's save. It
  // returns the loaded Player and also sets HasContinue as a side effect.
  std::snprintf(ProgramDir, sizeof ProgramDir, "%s", run.Folder().c_str());
  LoadGame();
  return Player;
}

class FlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test here runs against the built archive, so a build without one skips the test
    // instead of failing it.
    if (!testing_support::BuiltArchiveExists()) GTEST_SKIP() << "this build made no data.pac";
    SelectEdition(STANDARD_EDITION);
    testing_support::ResetGameState();
  }
  void TearDown() override {
    // TearDown clears the present hook and the scripted options dialog so the next test starts
    // from neither.
    headless::OnPresent(nullptr);
    headless::ResetOptionsDialog();
    testing_support::ResetGameState();
  }
  static void Start(GameRun&) {
    headless::ResetOptionsDialog();
    // This bounds how far the headless clock may run, so a director step that never matches still
    // ends the run.
    headless::SetTimeLimit(300000);
  }
  // The same with a save, written as the game writes it.
  static void Start(GameRun& run, const PlayerRecord& saved) {
    Start(run);
    // The save is written before the run starts, so the title already sees it and enables
    // Continue.
    ASSERT_EQ(WriteSave(run.PathOf(SAVE_FILE_NAME), saved), 0);
  }
  // The same, and the step that continues the save from the title with Enter:
  // the director's next step sees the town come up.
  static void ContinueSaved(GameRun& run, Director& d, const PlayerRecord& saved) {
    Start(run, saved);
    // The step returns false until the title is up; once it returns true, the director moves on to
    // the caller's next step.
    d.Then([] {
      if (!TitleShown()) return false;
      Tap(KC_ENTER);
      return true;
    });
  }
};

TEST_F(FlowTest, ANewGameGoesThroughTheOpeningIntoTheTownAndQuittingSaves) {
  GameRun run(true);
  Start(run);
  headless::ScriptOptionsDialog(1, 0);
  Director d;
  bool titleChecked = false;
  d.Then([&] {
    if (!TitleShown()) return false;
    EXPECT_EQ(HasContinue, 0);
    // Without a save, only Continue is disabled, so Enter on the title starts a new game.
    EXPECT_EQ(GameButtons.Find(TITLE_NEW_GAME)->state, BUTTON_NORMAL);
    EXPECT_EQ(GameButtons.Find(TITLE_CONTINUE)->state, BUTTON_DISABLED);
    EXPECT_EQ(GameButtons.Find(TITLE_QUIT)->state, BUTTON_NORMAL);
    titleChecked = true;
    Tap(KC_ENTER);
    return true;
  });
  d.Then([] {
    // Enter is tapped only once the opening is waiting on the screen task, so the tap reaches that
    // wait.
    if (!(LiveTask(TASK_ID_SCREEN) == Opening && OpeningState == OPENING_WAIT)) return false;
    Tap(KC_ENTER);
    return true;
  });
  d.Then([] {
    if (!TownReady()) return false;
    EXPECT_EQ(TownLevel, 2);
    EXPECT_STREQ(TownNames[TownLevel], "Korvel Ctiy");
    for (int slot = 0; slot < SHOP_SLOTS; ++slot) EXPECT_FALSE(OfferEmpty(slot));
    EXPECT_EQ(Player.gold, 70);
    // Escape in the town quits, and the save it writes is checked after the run.
    Tap(KC_ESCAPE);
    return true;
  });
  d.Install();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(d.Finished());
  EXPECT_TRUE(titleChecked);

  const headless::OptionsDialogSeen& seen = headless::LastOptionsDialog();
  // The options file is one byte whose bits follow the three checkboxes: 3 sets bits 0 and 1, the
  // first two boxes. The 5 in the Escape test gives the first and third boxes.
  EXPECT_EQ(seen.shown, 1);
  EXPECT_TRUE(seen.checkedOnEntry[0]);
  EXPECT_TRUE(seen.checkedOnEntry[1]);
  EXPECT_FALSE(seen.checkedOnEntry[2]);
  FILE* f = std::fopen(run.PathOf(OPTIONS_FILE_NAME).c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fgetc(f), 3);
  // The second read hitting EOF shows the file is exactly one byte long.
  EXPECT_EQ(std::fgetc(f), EOF);
  std::fclose(f);

  PlayerRecord saved = LoadFrom(run);
  EXPECT_EQ(HasContinue, 1);
  EXPECT_EQ(saved.level, 1);
  EXPECT_EQ(saved.gold, 70);
  EXPECT_EQ(saved.savedMark, 1);
  EXPECT_EQ(saved.checksum, 32);
  EXPECT_STREQ(saved.sword.name, "Rapier");
}

TEST_F(FlowTest, ContinueResumesTheSavedRecord) {
  GameRun run(true);
  Start(run, SavedRecord(4321, 7, 60));
  Director d;
  d.Then([] {
    if (!TitleShown()) return false;
    EXPECT_EQ(HasContinue, 1);
    EXPECT_EQ(GameButtons.Find(TITLE_CONTINUE)->state, BUTTON_NORMAL);
    Tap(KC_ENTER);  // Enter continues when there is a saved game
    return true;
  });
  d.Then([] {
    if (!TownReady()) return false;
    EXPECT_EQ(Player.gold, 4321);
    EXPECT_EQ(Player.level, 7);
    EXPECT_EQ(PlayerUnit.maxHp, 144);
    EXPECT_EQ(NewGameOffered, 1);
    EXPECT_STREQ(TownNames[TownLevel], "Korvel Land");
    Tap(KC_ESCAPE);
    return true;
  });
  d.Install();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(d.Finished());
  PlayerRecord saved = LoadFrom(run);
  EXPECT_EQ(saved.gold, 4321);
  EXPECT_EQ(saved.level, 7);
}

TEST_F(FlowTest, ATradeGoesFromTheClickToTheGold) {
  GameRun run(true);
  Director d;
  ContinueSaved(run, d, SavedRecord(50000, 1, 20));
  EquipmentEntry bought{};
  int32_t expectedGold = 0;
  d.Then([&] {
    if (!TownReady()) return false;
    bought = ShopOffers[0];
    // The shop takes the offer's price and pays the current sword's price back. For example, a
    // sword at 100 traded for an offer at 300 would leave 50000 + 100 - 300 = 49800.
    expectedGold = 50000 + Player.sword.price - bought.price;
    // Button id 1 is taken here as the first offer's button, and the click lands 4 pixels inside
    // its corner. After the trade that button is gone, as checked below.
    const MenuButton* offer = GameButtons.Find(1);
    ClickAt(offer->x + 4, offer->y + 4);
    return true;
  });
  d.Then([] {
    if (ActivePopup.state != POPUP_OPEN) return false;
    EXPECT_STREQ(ActivePopup.text, "Trade OK! (Sword)");
    EXPECT_EQ(ActivePopup.followUp, CompleteTrade);
    return true;
  });
  d.Then([&] {
    // Slot 0 turning empty while the town is ready marks the end of the trade. The new sword is
    // then held at half its shop price.
    if (!(TownReady() && OfferEmpty(0))) return false;
    EXPECT_EQ(Player.gold, expectedGold);
    EXPECT_STREQ(Player.sword.name, bought.name);
    EXPECT_EQ(Player.sword.price, bought.price / 2);
    EXPECT_EQ(GameButtons.Find(1), nullptr);
    Tap(KC_ESCAPE);
    return true;
  });
  d.Install();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(d.Finished());
  PlayerRecord saved = LoadFrom(run);
  EXPECT_EQ(saved.gold, expectedGold);
  EXPECT_STREQ(saved.sword.name, bought.name);
}

// The step lambdas capture nothing, so the count of departure matches lives at file scope. It is
// reset at the start of the test that uses it.
int DepartureRuns = 0;

TEST_F(FlowTest, EnterInTheTownLeavesForAWarThroughTheScreenMap) {
  GameRun run(true);
  Start(run, SavedRecord(500, 3, 40));
  DepartureRuns = 0;
  Director d;
  d.Then([] {
    if (!TitleShown()) return false;
    Tap(KC_ENTER);
    return true;
  });
  d.Then([] {
    if (!TownReady()) return false;
    // Only the in-memory record changes: after leaving, ContinueCopy holds 777, while the save
    // file still reads 500.
    Player.gold = 777;  // remembered for Continue, not saved
    Tap(KC_ENTER);
    return true;
  });
  d.Then([] {
    // The town's tasks are gone; the war's set-up runs alone.
    if (!testing_support::EndAtTheDeparture()) return false;
    ++DepartureRuns;
    EXPECT_EQ(LiveTask(TASK_ID_CONTROL), nullptr);
    return true;
  });
  d.Install();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(d.Finished());
  EXPECT_EQ(DepartureRuns, 1);
  EXPECT_EQ(TownPhase, TOWN_LEAVING);
  EXPECT_EQ(ContinueCopy.gold, 777);
  EXPECT_EQ(LoadFrom(run).gold, 500);
}

// Held past the keyboard's repeat delay, Ctrl+Tab restocks the shop once.
TEST_F(FlowTest, HoldingCtrlTabRestocksTheShopOnce) {
  GameRun run(true);
  Director d;
  ContinueSaved(run, d, SavedRecord(500, 3, 85));
  std::vector<EquipmentEntry> before;
  int changes = 0;
  // offers copies the SHOP_SLOTS entries of the shop. Both vectors compared by same come from it
  // and have equal length, which is what makes the memcmp length valid.
  auto offers = [] { return std::vector<EquipmentEntry>(ShopOffers, ShopOffers + SHOP_SLOTS); };
  auto same = [](const std::vector<EquipmentEntry>& a, const std::vector<EquipmentEntry>& b) {
    return std::memcmp(a.data(), b.data(), a.size() * sizeof(EquipmentEntry)) == 0;
  };
  uint32_t releaseAt = 0;
  d.Then([&] {
    if (!TownReady()) return false;
    before = offers();
    headless::KeyDown(KC_CTRL);
    // Ctrl is held down throughout while Tab is held for 1500 ms. Release is checked at 1600 ms,
    // after the Tab hold has ended.
    headless::HoldKey(KC_TAB, 1500);
    releaseAt = headless::Clock() + 1600;
    return true;
  });
  d.Then([&] {
    std::vector<EquipmentEntry> now = offers();
    // Each step compares the offers with those from the previous step. Exactly one change over the
    // whole hold means the key repeats did not restock again.
    if (!same(now, before)) ++changes;
    before = now;
    if (headless::Clock() < releaseAt) return false;
    headless::KeyUp(KC_CTRL);
    Tap(KC_ESCAPE);
    return true;
  });
  d.Install();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(d.Finished());
  EXPECT_EQ(changes, 1);
}

// Replaces the run's data.pac by one packed from the generated members with
// member cut to its first 16 bytes.
void UseArchiveWithCutMember(const GameRun& run, const char* member) {
  namespace fs = std::filesystem;
  // The generated members are copied into a staging src/Data in the run's folder, the chosen
  // member is truncated, the folder is packed into the run's data.pac, and the staging tree is
  // removed.
  const fs::path data = fs::path(run.Folder()) / "src" / "Data";
  fs::create_directories(data.parent_path());
  fs::copy(KORVEL_STAGE_DATA_DIR, data, fs::copy_options::recursive);
  fs::resize_file(data / member, 16);
  toolkit::Bytes pack;
  std::string error;
  ASSERT_TRUE(toolkit::BuildPack(data.string(), &pack, &error)) << error;
  ASSERT_TRUE(toolkit::WriteFile(run.PathOf("data.pac"), pack, &error)) << error;
  fs::remove_all(data.parent_path());
}

TEST_F(FlowTest, ADamagedTownBankEndsTheGameWithTheArchivesMessageAsAFailure) {
  GameRun run(true);
  UseArchiveWithCutMember(run, "mainBG.v12");
  Start(run, SavedRecord(300, 2, 30));
  Director d;
  d.Then([] {
    if (!TitleShown()) return false;
    // No message box appears while the title is up; the failure expected below comes only after
    // Continue.
    EXPECT_TRUE(headless::Boxes().empty());
    Tap(KC_ENTER);  // Continue
    return true;
  });
  d.Install();
  // The run must end with the fatal-error code, with one box captioned KORVEL whose text begins
  // with the archive's path, and with the window closed.
  EXPECT_EQ(run.Run(), EXIT_FATAL_ERROR);  // no success to a script either
  EXPECT_TRUE(d.Finished());
  ASSERT_EQ(headless::Boxes().size(), 1u);
  EXPECT_EQ(headless::Boxes()[0].caption, "KORVEL");
  EXPECT_EQ(headless::Boxes()[0].text, run.PathOf("data.pac") + " が見つかりません\n又はバージョンが違います\n強制的に終了します");
  EXPECT_FALSE(headless::WindowOpen());
}

// A quick tap of Enter, pressed and let go within one frame, starts a new
// game wherever it falls between two frames.
TEST_F(FlowTest, ATwentyMillisecondTapOfEnterOnTheTitleStartsTheGame) {
  // Phases 0 to 45 in steps of 9 spread the press over a 50 ms frame period. At 0 to 27 the 20 ms
  // release comes before the 50 ms mark; at 36 and 45 it comes after it.
  for (uint32_t phase : {0u, 9u, 18u, 27u, 36u, 45u}) {
    SCOPED_TRACE("tap " + std::to_string(phase) + " ms after a frame");
    testing_support::ResetGameState();
    GameRun run(true);
    Start(run);
    headless::ScriptOptionsDialog(1, 0);
    Director d;
    d.Then([phase] {
      if (!TitleShown()) return false;
      uint32_t down = headless::Clock() + phase;
      headless::At(down, [] { headless::KeyDown(KC_ENTER); });
      headless::At(down + 20, [] { headless::KeyUp(KC_ENTER); });
      // The limit ends the run 2000 ms after the press, so a tap the title misses shows up as an
      // unfinished director.
      headless::SetTimeLimit(down + 2000);
      return true;
    });
    d.Then([] {
      if (LiveTask(TASK_ID_SCREEN) != Opening) return false;
      // Reaching the opening is the check; the close box then ends the run, and run.Run's result
      // is not checked.
      headless::PressCloseBox();
      return true;
    });
    d.Install();
    run.Run();
    EXPECT_TRUE(d.Finished());
  }
}

TEST_F(FlowTest, EscapeOnTheTitleQuitsWithoutSaving) {
  GameRun run(true);
  Start(run);
  // The options byte is preset to 5 so the test can show it comes back unchanged.
  testing_support::WriteGameFile(run.PathOf(OPTIONS_FILE_NAME), {5});
  Director d;
  d.Then([] {
    if (!TitleShown()) return false;
    Tap(KC_ESCAPE);
    return true;
  });
  d.Install();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(d.Finished());
  FILE* save = std::fopen(run.PathOf(SAVE_FILE_NAME).c_str(), "rb");
  // No save file exists: leaving from the title never writes one.
  EXPECT_EQ(save, nullptr);
  if (save) std::fclose(save);
  // The dialog was closed without OK: the byte is written back unchanged.
  const headless::OptionsDialogSeen& seen = headless::LastOptionsDialog();
  EXPECT_TRUE(seen.checkedOnEntry[0]);
  EXPECT_FALSE(seen.checkedOnEntry[1]);
  EXPECT_TRUE(seen.checkedOnEntry[2]);
  FILE* f = std::fopen(run.PathOf(OPTIONS_FILE_NAME).c_str(), "rb");
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(std::fgetc(f), 5);
  std::fclose(f);
}

}  // namespace
