// The results panel: its title, the kill table, the three reward lines with
// their record and level-up marks, and the mercenary line of a victory won by
// the player's own blow.
#include <gtest/gtest.h>

#include <string>

#include "battle/battle_records.h"
#include "battle/end_war.h"
#include "battle/results.h"
#include "engine/tick.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "player/record.h"
#include "tests/battle_screen/screen_fixture.h"
#include "tests/support/test_banks.h"

using screen_test::ReadDigits;
using screen_test::ReadRow;

namespace {

struct Shown {
  std::string gold, exp, territory, mercenary;
};

// The panel for a war's end, as read back from the picture: each line from
// where its values start.
Shown Panel(int outcome) {
  Battle.outcome = outcome;
  screen_test::DrawTextOver([] { DrawResults(); });
  return {ReadRow(162, 260), ReadRow(184, 260), ReadRow(206, 260), ReadRow(232, 198)};
}

void Rewards(int gold, int best, int exp, int toNext, int territory) {
  Battle.bonusGold = gold;
  Player.bestBonusGold = best;
  Battle.bonusExp = exp;
  Player.expToNext = toNext;
  Battle.bonusTerritory = static_cast<int8_t>(territory);
}

TEST_F(ScreenTest, TheTitleAndTheKillTableByColumn) {
  Battle.playerKilledGenerals = 1;
  Battle.playerKilledCaptains = 2;
  Battle.playerKilledSoldiers = 30;
  Battle.mercKilledCaptains = 4;
  Battle.mercKilledSoldiers = 5;
  SumKills();
  struct Case {
    int outcome;
    const char* title;
  } cases[] = {{WAR_VICTORY, "-WARResults:VICTORY-"}, {WAR_GENERAL_DIED, "-WARResults:LOSE-"},
               {WAR_DRAW, "-WARResults:DRAW-"}};
  for (const Case& c : cases) {
    Panel(c.outcome);
    EXPECT_EQ(ReadRow(54), c.title);
    // General, captains, total: the player's row, then the mercenaries'.
    EXPECT_EQ(ReadDigits(110, 300, 350), "1");
    EXPECT_EQ(ReadDigits(110, 380, 430), "2");
    EXPECT_EQ(ReadDigits(110, 450, 500), "33");
    EXPECT_EQ(ReadDigits(132, 300, 350), "0");
    EXPECT_EQ(ReadDigits(132, 380, 430), "4");
    EXPECT_EQ(ReadDigits(132, 450, 500), "9");
  }
}

TEST_F(ScreenTest, TheRecordMarkOnlyForANewBest) {
  struct Case {
    int gold, best;
    std::string line;
  } cases[] = {
      {260, 100, "***260*****___Record!"},
      // An equal war is no record: the old one is shown in brackets.
      {260, 260, "***260**********260*"},
      {40, 560, "***40**********560*"},
      // No gain: no plus sign.
      {0, 0, "**0**********0*"},
  };
  for (const Case& c : cases) {
    Rewards(c.gold, c.best, 0, 100, 0);
    EXPECT_EQ(Panel(WAR_DRAW).gold, c.line) << c.gold << " against " << c.best;
  }
}

TEST_F(ScreenTest, TheLevelUpMarkExactlyWhenALevelIsGained) {
  struct Case {
    int exp, toNext;
    bool mark;
  } cases[] = {{361, 300, true}, {300, 300, true}, {299, 300, false}, {0, 1, false}};
  for (const Case& c : cases) {
    Rewards(10, 0, c.exp, c.toNext, 0);
    std::string line = Panel(WAR_DRAW).exp;
    EXPECT_EQ(line.find("___LevelUP!") != std::string::npos, c.mark) << line;
    EXPECT_EQ(ReadDigits(184, 260, 330), std::to_string(c.exp));
    // And the mark says what the record will do.
    int level = Player.level;
    GainExperience(c.exp);
    EXPECT_EQ(Player.level > level, c.mark);
    Player.level = static_cast<uint16_t>(level);
  }
}

TEST_F(ScreenTest, TheTerritoryLineShowsTheChangeOrDashes) {
  struct Case {
    int change;
    std::string line;
  } cases[] = {{8, "***8*"}, {1, "***1*"}, {0, "*****"}, {-9, "**-9*"}, {-10, "**-10*"}};
  for (const Case& c : cases) {
    Rewards(10, 0, 0, 100, c.change);
    EXPECT_EQ(Panel(WAR_GENERAL_DIED).territory, c.line) << c.change;
  }
}

TEST_F(ScreenTest, TheMercenaryLineAfterTheGeneralFellToThePlayer) {
  Rewards(300, 0, 10, 100, 6);
  Player.soldiersHired = 9;
  Player.archersHired = 9;
  Battle.playerKilledGenerals = 1;
  FrameCount = 0;
  EXPECT_EQ(Panel(WAR_VICTORY).mercenary, "Generalkilled=MercenaryUP!");
  // It blinks: shown six of every ten steps of three frames.
  FrameCount = 18;
  EXPECT_EQ(Panel(WAR_VICTORY).mercenary, "");
  FrameCount = 30;
  EXPECT_EQ(Panel(WAR_VICTORY).mercenary, "Generalkilled=MercenaryUP!");
  // Both units full.
  Player.soldiersHired = 14;
  Player.archersHired = 14;
  EXPECT_EQ(Panel(WAR_VICTORY).mercenary, std::string(19, '*'));
  // A general killed by a mercenary, or a war not won, shows nothing.
  Player.archersHired = 9;
  Battle.playerKilledGenerals = 0;
  Battle.mercKilledGenerals = 1;
  EXPECT_EQ(Panel(WAR_VICTORY).mercenary, "");
  Battle.playerKilledGenerals = 1;
  EXPECT_EQ(Panel(WAR_DRAW).mercenary, "");
}

TEST_F(ScreenTest, TheBannerOfEachEnd) {
  struct Case {
    int outcome;
    const char* read;
  } cases[] = {{WAR_DRAW, "Drawwars!-Timeover-"},
               {WAR_PLAYER_DIED, "Youdied!-Gameover-"},
               {WAR_GENERAL_DIED, "Generaldied!-LoseofKorvel-"},
               {WAR_VICTORY, "VictoryofKorvel!!"}};
  for (const Case& c : cases) {
    Battle.outcome = c.outcome;
    screen_test::DrawTextOver(DrawEndBanner);
    BoxRect box;
    CentreMessageBox(EndBannerText(c.outcome), &box);
    EXPECT_EQ(ReadRow(box.top + 12), c.read);
  }
}

}  // namespace
