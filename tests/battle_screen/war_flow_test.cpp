// End to end on the headless platform with the built data.pac: from the town
// into a war, its briefing, a pause and its resumption, the fight to each of
// the four ends, the banner, the results and the way back to the town (and
// into a second war), or after a death to the title with the penalty saved.
// A war is steered to its end by setting up the state its rules allow: the
// clock near its limit, or a general or the player standing next to the
// enemy's general with his last hit point.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "services/edition.h"
#include "battle/battle_records.h"
#include "battle/briefing.h"
#include "battle/end_war.h"
#include "battle/war_frame.h"
#include "engine/tasks.h"
#include "engine/tick.h"
#include "front/buttons.h"
#include "front/title.h"
#include "front/town.h"
#include "gfx/archive.h"
#include "platform/headless/headless.h"
#include "platform/headless/options_script.h"
#include "platform/key_codes.h"
#include "player/record.h"
#include "tests/support/e2e.h"
#include "tests/support/game_run.h"
#include "tools/toolkit/toolkit.h"
#include "services/game_folders.h"

namespace {
using testing_support::Briefed;
using testing_support::Director;
using testing_support::GameRun;
using testing_support::LiveTask;
using testing_support::Tap;
using testing_support::TitleShown;
using testing_support::TownReady;

// With KORVEL_SHOTS naming a folder, the last presented frame is kept there
// as a PNG: pictures of the real game's screens to look at.
void KeepShot(const char* name) {
  const char* folder = std::getenv("KORVEL_SHOTS");
  if (!folder || !*folder) return;
  toolkit::IndexedImage image;
  image.width = 640;
  image.height = 480;
  image.pixels = headless::LastFrame();
  const std::vector<uint8_t>& palette = headless::LastPalette();
  std::memcpy(image.palette.data(), palette.data(), std::min(palette.size(), image.palette.size() * 3));
  std::string error;
  if (!toolkit::WriteIndexedPng(std::string(folder) + "/" + name + ".png", image, &error)) ADD_FAILURE() << error;
}

bool Fighting() { return LiveTask(TASK_ID_CONTROL) == WarFrame && Battle.phase == PH_FIGHT; }

std::vector<uint8_t> SavedImage(int32_t gold, uint16_t level, int16_t territory, uint32_t wars) {
  NewGame();
  Player.gold = gold;
  Player.level = level;
  Player.territory = territory;
  Player.warCount = wars;
  Player.savedMark = 1;
  Player.checksum = RecordChecksum(Player);
  std::vector<uint8_t> bytes(RECORD_SIZE);
  std::memcpy(bytes.data(), &Player, RECORD_SIZE);
  ResetPlayerState();
  return bytes;
}

// Stands unit a on a free neighbouring cell of unit b, idle; false when every
// neighbour is taken.
bool StandNextTo(int a, int b) {
  Unit& u = UnitTable[a];
  const Unit& v = UnitTable[b];
  if (ChebyshevDistance(u.x, u.y, v.x, v.y) == 1) return true;
  for (int d = 0; d < 8; ++d) {
    int x = v.x + DirDX[d], y = v.y + DirDY[d];
    if (!InField(x, y) || CellAt(x, y).unit != 0 || (CellAt(x, y).cellFlags & CELL_RESERVED)) continue;
    if (u.action >= ACTION_MOVE && u.action < ACTION_ATTACK)
      CellAt(u.x + DirDX[u.action % 8], u.y + DirDY[u.action % 8]).cellFlags &= static_cast<uint8_t>(~CELL_RESERVED);
    CellAt(u.x, u.y).unit = 0;
    u.x = static_cast<uint8_t>(x);
    u.y = static_cast<uint8_t>(y);
    CellAt(x, y).unit = static_cast<uint16_t>(a);
    u.action = ACTION_IDLE;
    u.step = 0;
    return true;
  }
  return false;
}

// Points the pointer from the player toward a unit, so that his automatic
// attack picks it among his neighbours.
void PointAt(int unit) {
  CellPoint r = PlayerReferencePoint();
  headless::MoveMouse(r.x + 40 * (UnitTable[unit].x - PlayerUnit.x), r.y + 40 * (UnitTable[unit].y - PlayerUnit.y));
}

int Leader(int row) { return SquadTable[row].leader; }

class WarFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::BuiltArchiveExists()) GTEST_SKIP() << "this build made no data.pac";
    SelectEdition(STANDARD_EDITION);
    ResetPlayerState();
  }
  void TearDown() override {
    headless::OnPresent(nullptr);
    headless::ResetOptionsDialog();
  }
  // A saved game that Continue resumes; the war to come is its wars + 1.
  static void Start(GameRun& run, const std::vector<uint8_t>& save) {
    headless::ResetOptionsDialog();
    testing_support::WriteGameFile(run.PathOf(SAVE_FILE_NAME), save);
    headless::SetTimeLimit(900000);
  }
  // Title, Continue, the town, and off to war: the briefing of the war.
  static void ToTheBriefing(Director& d) {
    d.Then([] {
      if (!TitleShown()) return false;
      Tap(KC_ENTER);
      return true;
    });
    d.Then([] {
      if (!TownReady()) return false;
      Tap(KC_ENTER);
      return true;
    });
    d.Then([] { return Briefed(); });
  }
  // The banner after the end, then the results after their wait.
  static void ThroughTheEnd(Director& d, int outcome, uint32_t* bannerFrame) {
    d.Then([=] {
      if (Battle.phase != PH_BANNER) return false;
      EXPECT_EQ(Battle.outcome, outcome);
      EXPECT_EQ(LiveTask(TASK_ID_SCREEN), EndScreenTask);
      EXPECT_EQ(LiveTask(TASK_ID_CONTROL), EndControlTask);
      // The camera has arrived at the fallen general, or stayed on the player.
      EXPECT_EQ(Battle.cameraX, Battle.cameraToX);
      EXPECT_EQ(Battle.cameraY, Battle.cameraToY);
      *bannerFrame = FrameCount;
      return true;
    });
    d.Then([=] {
      if (FrameCount < *bannerFrame + 25) return false;
      EXPECT_EQ(Battle.phase, PH_BANNER);  // a click waits 20 frames
      KeepShot((std::string("banner_") + std::to_string(outcome)).c_str());
      Tap(KC_ENTER);
      return true;
    });
  }
};

TEST_F(WarFlowTest, APausedDrawReturnsToTheTownWithItsPayAndASecondWarFollows) {
  GameRun run(true);
  Start(run, SavedImage(500, 3, 40, 0));
  Director d;
  ToTheBriefing(d);
  int32_t pausedAt = 0;
  uint32_t until = 0, banner = 0;
  d.Then([] {
    EXPECT_EQ(Player.warCount, 1u);
    EXPECT_EQ(Battle.hudOn, 1);
    EXPECT_GE(Battle.captainsKorvel, 7);  // the player and at least six captains
    EXPECT_EQ(Battle.captainsEnemd, 4);   // the first war's four
    Tap(KC_ENTER);
    return true;
  });
  d.Then([&] {
    if (!Fighting() || Battle.warClock < 40) return false;
    Tap(KC_ESCAPE);
    return true;
  });
  d.Then([&] {
    if (LiveTask(TASK_ID_CONTROL) != BriefingControlTask) return false;
    pausedAt = Battle.warClock;
    until = FrameCount + 30;
    return true;
  });
  d.Then([&] {
    if (FrameCount < until) return false;
    EXPECT_EQ(Battle.phase, PH_BRIEFING);
    EXPECT_EQ(Battle.warClock, pausedAt);  // nothing of the war moved
    Tap(KC_ENTER);
    return true;
  });
  d.Then([&] {
    if (!Fighting()) return false;
    EXPECT_EQ(Battle.warClock, pausedAt + 1);  // one frame of war since the click
    Battle.warClock = WAR_DRAW_CLOCK - 10;
    return true;
  });
  int32_t goldBefore = 0;
  d.Then([&] {
    // Everyone lives until the clock runs out.
    for (int row : {SQUAD_KORVEL_GENERAL, SQUAD_ENEMD_GENERAL})
      if (Leader(row)) UnitTable[Leader(row)].hp = UnitTable[Leader(row)].maxHp;
    if (PlayerUnit.hp > 0) PlayerUnit.hp = PlayerUnit.maxHp;
    if (Battle.phase == PH_FIGHT) return false;
    EXPECT_EQ(Battle.warClock, WAR_DRAW_CLOCK);
    goldBefore = Player.gold;
    return true;
  });
  ThroughTheEnd(d, WAR_DRAW, &banner);
  d.Then([&] {
    if (Battle.phase != PH_RESULTS) return false;
    until = FrameCount + 45;
    return true;
  });
  int32_t bonus = 0;
  d.Then([&] {
    if (FrameCount < until) return false;
    EXPECT_EQ(Battle.bonusTerritory, 0);
    KeepShot("results_draw");
    bonus = Battle.bonusGold;
    EXPECT_GT(bonus, 0);
    Tap(KC_ENTER);
    return true;
  });
  d.Then([&] {
    if (!TownReady()) return false;
    EXPECT_EQ(Battle.phase, PH_LEFT);
    EXPECT_EQ(Player.gold, goldBefore + bonus);
    EXPECT_EQ(Player.territory, 40);
    EXPECT_EQ(Player.bestBonusGold, bonus);
    EXPECT_EQ(PlayerUnit.hp, PlayerUnit.maxHp);
    Tap(KC_ENTER);
    return true;
  });
  d.Then([] {
    if (!Briefed()) return false;
    EXPECT_EQ(Player.warCount, 2u);
    EXPECT_EQ(Battle.warClock, 0);
    headless::PressCloseBox();
    return true;
  });
  d.Install();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(d.Finished());
}

// The briefing opens in the very frame the player pauses: the field drawn
// after the fight's task in that frame sees the input it forgot, so Ctrl
// held on the pause shows no hit-point bars there, though it shows every
// bar in the fight's frame before.
TEST_F(WarFlowTest, TheFrameOfAPauseIsDrawnWithTheInputTheBriefingForgot) {
  struct Pictures {
    std::vector<uint8_t> fight, pause;
    uint32_t frame = 0;
  };
  auto pause = [](bool ctrl) {
    Pictures shown;
    GameRun run(true);
    Start(run, SavedImage(500, 3, 40, 0));
    Director d;
    ToTheBriefing(d);
    d.Then([] {
      Tap(KC_ENTER);
      return true;
    });
    d.Then([ctrl, &shown] {
      if (!Fighting() || Battle.warClock < 40) return false;
      if (ctrl) headless::KeyDown(KC_CTRL);
      shown.frame = FrameCount;
      return true;
    });
    d.Then([&shown] {
      if (FrameCount == shown.frame) return false;
      shown.fight = headless::LastFrame();
      Tap(KC_ESCAPE);
      return true;
    });
    d.Then([&shown] {
      if (Battle.phase != PH_BRIEFING_OPEN) return false;
      EXPECT_EQ(FrameCount, shown.frame + 2);
      EXPECT_EQ(LiveTask(TASK_ID_CONTROL), WarFrame);  // the briefing's tasks start next frame
      shown.pause = headless::LastFrame();
      headless::PressCloseBox();
      return true;
    });
    d.Install();
    EXPECT_EQ(run.Run(), 0);
    EXPECT_TRUE(d.Finished());
    return shown;
  };
  const Pictures plain = pause(false), withCtrl = pause(true);
  ASSERT_FALSE(plain.pause.empty());
  EXPECT_FALSE(plain.fight == withCtrl.fight);
  EXPECT_TRUE(plain.pause == withCtrl.pause);
}

TEST_F(WarFlowTest, KillingEnemdsGeneralWinsAndGrowsTheMercenaries) {
  GameRun run(true);
  Start(run, SavedImage(800, 5, 50, 2));
  Director d;
  ToTheBriefing(d);
  uint32_t banner = 0, until = 0;
  PlayerRecord before{};
  d.Then([&] {
    before = Player;
    Tap(KC_ENTER);
    return true;
  });
  d.Then([&] {
    if (Battle.phase != PH_FIGHT) {
      // Ended: by the player's own blow.
      return Battle.phase != PH_BRIEFING && Battle.phase != PH_BRIEFING_CLICKED && Battle.phase != PH_BRIEFING_OPEN;
    }
    int general = Leader(SQUAD_ENEMD_GENERAL);
    if (!general) return false;
    PlayerUnit.hp = PlayerUnit.maxHp;
    PlayerUnit.hitRate = 100;
    UnitTable[general].hp = 1;
    UnitTable[general].defence = 0;
    if (PlayerUnit.action < ACTION_MOVE && (PlayerUnit.poseFacing & 0x0F) == 0) StandNextTo(1, general);
    PointAt(general);
    return false;
  });
  ThroughTheEnd(d, WAR_VICTORY, &banner);
  d.Then([&] {
    if (Battle.phase != PH_RESULTS) return false;
    EXPECT_EQ(Battle.playerKilledGenerals, 1);
    until = FrameCount + 45;
    return true;
  });
  int32_t gold = 0, territory = 0;
  d.Then([&] {
    if (FrameCount < until) return false;
    KeepShot("results_victory");
    gold = Battle.bonusGold;
    territory = Battle.bonusTerritory;
    EXPECT_GE(territory, 6);
    EXPECT_LE(territory, 10);
    Tap(KC_ENTER);
    return true;
  });
  d.Then([&] {
    if (!TownReady()) return false;
    EXPECT_EQ(Player.gold, before.gold + gold);
    EXPECT_EQ(Player.territory, before.territory + territory);
    EXPECT_EQ(Player.soldiersHired, before.soldiersHired + 1);  // soldiers on a tie
    EXPECT_EQ(Player.archersHired, before.archersHired);
    EXPECT_EQ(Player.soldiersLeft, Player.soldiersHired);
    headless::PressCloseBox();
    return true;
  });
  d.Install();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(d.Finished());
}

TEST_F(WarFlowTest, LosingKorvelsGeneralLosesTerritoryButPays) {
  GameRun run(true);
  Start(run, SavedImage(300, 4, 60, 3));
  Director d;
  ToTheBriefing(d);
  uint32_t banner = 0, until = 0;
  d.Then([&] {
    Tap(KC_ENTER);
    return true;
  });
  d.Then([&] {
    if (Battle.phase != PH_FIGHT) return Battle.phase >= PH_RESULTS;
    int ours = Leader(SQUAD_KORVEL_GENERAL), theirs = Leader(SQUAD_ENEMD_GENERAL);
    if (!ours || !theirs) return false;
    PlayerUnit.hp = PlayerUnit.maxHp;
    UnitTable[theirs].hp = UnitTable[theirs].maxHp;
    UnitTable[ours].hp = 1;
    UnitTable[ours].defence = 0;
    if (UnitTable[ours].action < ACTION_MOVE) StandNextTo(ours, theirs);
    return false;
  });
  ThroughTheEnd(d, WAR_GENERAL_DIED, &banner);
  d.Then([&] {
    if (Battle.phase != PH_RESULTS) return false;
    until = FrameCount + 45;
    return true;
  });
  int32_t gold = 0;
  d.Then([&] {
    if (FrameCount < until) return false;
    KeepShot("results_lose");
    gold = Battle.bonusGold;
    EXPECT_GT(gold, 0);  // a lost war still pays
    EXPECT_TRUE(Battle.bonusTerritory == -10 || Battle.bonusTerritory == -9);
    Tap(KC_ENTER);
    return true;
  });
  d.Then([&] {
    if (!TownReady()) return false;
    EXPECT_EQ(Player.gold, 300 + gold);
    EXPECT_TRUE(Player.territory == 50 || Player.territory == 51);
    headless::PressCloseBox();
    return true;
  });
  d.Install();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(d.Finished());
}

TEST_F(WarFlowTest, DyingSavesThePenaltyAndReturnsToTheTitle) {
  GameRun run(true);
  Start(run, SavedImage(1000, 6, 45, 1));
  Director d;
  ToTheBriefing(d);
  uint32_t banner = 0;
  d.Then([&] {
    Tap(KC_ENTER);
    return true;
  });
  d.Then([&] {
    if (Battle.phase != PH_FIGHT) return Battle.phase >= PH_RESULTS;
    int theirs = Leader(SQUAD_ENEMD_GENERAL);
    if (!theirs) return false;
    UnitTable[theirs].hp = UnitTable[theirs].maxHp;
    PlayerUnit.hp = 1;
    PlayerUnit.defence = 0;
    if (PlayerUnit.action < ACTION_MOVE && (PlayerUnit.poseFacing & 0x0F) == 0) StandNextTo(1, theirs);
    return false;
  });
  std::vector<uint8_t> saved;
  d.Then([&] {
    if (Battle.phase != PH_BANNER) return false;
    EXPECT_EQ(Battle.outcome, WAR_PLAYER_DIED);
    // Saved the moment he fell, with the penalty.
    saved = testing_support::ReadGameFile(run.PathOf(SAVE_FILE_NAME));
    EXPECT_EQ(Player.gold, 1000 - 1000 / 3);
    EXPECT_EQ(Player.territory, 22);
    EXPECT_EQ(NewGameOffered, 0);  // a death after the first war
    banner = FrameCount;
    return true;
  });
  d.Then([&] {
    if (FrameCount < banner + 25) return false;
    KeepShot("banner_1");
    Tap(KC_ENTER);
    return true;
  });
  d.Then([&] {
    if (!TitleShown()) return false;
    EXPECT_EQ(Battle.phase, PH_LEFT);
    EXPECT_EQ(GameButtons.Find(TITLE_NEW_GAME)->state, BUTTON_DISABLED);
    EXPECT_EQ(GameButtons.Find(TITLE_CONTINUE)->state, BUTTON_NORMAL);
    Tap(KC_ESCAPE);
    return true;
  });
  d.Install();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(d.Finished());

  ASSERT_EQ(saved.size(), static_cast<size_t>(RECORD_SIZE));
  EXPECT_EQ(testing_support::ReadGameFile(run.PathOf(SAVE_FILE_NAME)), saved);  // nothing later wrote it
  // The saved penalty loads back byte for byte.
  ResetPlayerState();
  std::snprintf(ProgramDir, sizeof ProgramDir, "%s", run.Folder().c_str());
  std::snprintf(DataRootDir, sizeof DataRootDir, "%s", run.Folder().c_str());
  LoadGame();
  EXPECT_EQ(std::memcmp(&Player, saved.data(), RECORD_SIZE), 0);
  EXPECT_EQ(Player.gold, 667);
  EXPECT_EQ(Player.territory, 22);
  EXPECT_EQ(Player.warCount, 2u);
}

}  // namespace
