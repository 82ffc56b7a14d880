// Soldiers made from their templates, refreshed for a new war, and the
// player's own soldier as a new game, Continue and level-ups make him.
#include <gtest/gtest.h>

#include <cstring>

#include "battle/battle_records.h"
#include "battle/units.h"
#include "engine/random.h"
#include "player/equipment.h"
#include "player/record.h"

namespace {

// Each type's template fixes flags, hit points, attack, hit rate, defence and picture, and a made
// unit starts at full hit points; type 0 is the player, whose numbers come from the new-game kit.
TEST(Units, UnitsComeFromTheirTemplates) {
  const struct {
    int type;
    uint8_t flags, maxHp, attack, hitRate, defence, picture;
  } cases[] = {
      {0, 5, 120, 10, 61, 16, 0},  // the player takes his figures from the new-game kit
      {1, 4, 200, 20, 40, 20, 6},  {2, 4, 120, 15, 35, 10, 5}, {3, 4, 80, 10, 30, 5, 3},
      {4, 4, 50, 5, 16, 2, 4},     {5, 8, 200, 20, 40, 20, 10}, {6, 8, 120, 15, 35, 10, 9},
      {7, 8, 80, 10, 30, 5, 7},    {8, 8, 50, 5, 16, 2, 8},
  };
  // The new game puts the player at level 1, so the generals (types 1 and 5) show their template's
  // 200 hit points without any growth for level.
  NewGame();
  for (const auto& c : cases) {
    Unit u;
    // Filling with 0xAB shows any field MakeUnit fails to write: x and arrowDir must come back 0,
    // and variant must fall in 0..2.
    std::memset(&u, 0xAB, sizeof u);
    MakeUnit(c.type, &u);
    EXPECT_EQ(u.type, c.type);
    EXPECT_EQ(u.flags, c.flags) << c.type;
    EXPECT_EQ(u.maxHp, c.maxHp) << c.type;
    EXPECT_EQ(u.hp, c.maxHp) << c.type;
    EXPECT_EQ(u.attack, c.attack) << c.type;
    EXPECT_EQ(u.hitRate, c.hitRate) << c.type;
    EXPECT_EQ(u.defence, c.defence) << c.type;
    EXPECT_EQ(u.picture, c.picture) << c.type;
    EXPECT_LE(u.variant, 2);
    EXPECT_EQ(u.x, 0);
    EXPECT_EQ(u.arrowDir, 0);
  }
}

// The variant is the scripted draw modulo 3, for example 32767 gives 1, and making a unit uses
// exactly one draw.
TEST(Units, TheVariantIsOneDrawBelowThree) {
  NewGame();
  for (int32_t draw : {0, 1, 2, 3, 32767}) {
    GameRandom.Script({draw});
    Unit u{};
    // Counting draws just before MakeUnit lets the check below prove it takes one draw and no
    // more.
    const uint32_t draws = GameRandom.Draws();
    MakeUnit(UT_KORVEL_SOLDIER, &u);
    EXPECT_EQ(u.variant, draw % 3) << draw;
    EXPECT_EQ(GameRandom.Draws(), draws + 1);
  }
}

// A general's hit points grow by 2 per level above 1 and stop at 255: level 20 gives 200 + 2·19 =
// 238, and level 29 would give 256, so it holds at 255. At territory 99, type 5 gets attack 30,
// hit rate 60 and defence 25, while 98 and 100 leave the template. Type 6 ignores level.
TEST(Units, GeneralsGrowWithThePlayersLevel) {
  const struct {
    uint16_t level;
    int16_t territory;
    int type;
    uint8_t maxHp, attack, hitRate, defence;
  } cases[] = {
      {1, 20, 1, 200, 20, 40, 20},   {20, 20, 1, 238, 20, 40, 20}, {28, 20, 5, 254, 20, 40, 20},
      {29, 20, 5, 255, 20, 40, 20},  {500, 20, 1, 255, 20, 40, 20}, {1, 98, 5, 200, 20, 40, 20},
      {1, 99, 5, 200, 30, 60, 25},   {1, 100, 1, 200, 20, 40, 20},  {50, 99, 6, 120, 15, 35, 10},
  };
  for (const auto& c : cases) {
    // Each case starts from a new game so level and territory are the only things that differ.
    NewGame();
    Player.level = c.level;
    Player.territory = c.territory;
    Unit u{};
    MakeUnit(c.type, &u);
    EXPECT_EQ(u.maxHp, c.maxHp) << c.level << " " << c.type;
    EXPECT_EQ(u.attack, c.attack);
    EXPECT_EQ(u.hitRate, c.hitRate);
    EXPECT_EQ(u.defence, c.defence);
  }
}

// With type 12, MakeUnit keeps the unit's type and stats but sets hp to maxHp and clears step, as
// a refresh does.
TEST(Units, AnUnknownTypeKeepsTheUnitsBytesButRefreshesIt) {
  NewGame();
  Unit u;
  std::memset(&u, 0, sizeof u);
  u.type = 3;
  u.maxHp = 77;
  u.attack = 9;
  u.step = 5;
  MakeUnit(12, &u);
  EXPECT_EQ(u.type, 3);
  EXPECT_EQ(u.maxHp, 77);
  EXPECT_EQ(u.hp, 77);
  EXPECT_EQ(u.attack, 9);
  EXPECT_EQ(u.step, 0);
  // Both calls must return on a null unit without touching memory.
  MakeUnit(1, nullptr);
  RefreshUnit(nullptr);
}

// Refreshing restores hp to maxHp and zeroes the timers, action and step, and poseFacing 0x52
// comes back as 0x50. A unit flagged as the player gets the kit's 10, 61, 16 back, while a
// mercenary keeps 33, 44, 55.
TEST(Units, RefreshClearsTheWarStateAndKeepsTheFacing) {
  NewGame();
  const struct {
    uint8_t flags;
    uint8_t attack, hitRate, defence;
  } cases[] = {{UF_PLAYER | UF_KORVEL, 10, 61, 16}, {UF_KORVEL | UF_MERCENARY, 33, 44, 55}};
  for (const auto& c : cases) {
    Unit u;
    // Filling with 0x5A shows the fields refresh leaves untouched, such as x and arrowDir.
    std::memset(&u, 0x5A, sizeof u);
    u.flags = c.flags;
    u.maxHp = 99;
    u.hp = 3;
    u.attack = 33;
    u.hitRate = 44;
    u.defence = 55;
    u.poseFacing = 0x52;
    RefreshUnit(&u);
    EXPECT_EQ(u.hp, 99);
    EXPECT_EQ(u.barTimer, 0);
    EXPECT_EQ(u.action, 0);
    EXPECT_EQ(u.step, 0);
    EXPECT_EQ(u.actionAge, 0);
    EXPECT_EQ(u.poseTimer, 0);
    EXPECT_EQ(u.arrowSteps, 0);
    EXPECT_EQ(u.poseFacing, 0x50);
    EXPECT_EQ(u.arrowDir, 0x5A);  // the flying arrow is left alone
    EXPECT_EQ(u.x, 0x5A);
    EXPECT_EQ(u.attack, c.attack);
    EXPECT_EQ(u.hitRate, c.hitRate);
    EXPECT_EQ(u.defence, c.defence);
  }
}

// Filling both tables with 0x33 first proves NewGame clears units and marks every squad unused,
// not just that they started zeroed.
TEST(Units, ANewGameClearsTheUnitTableAndFreesEverySquad) {
  std::memset(UnitTable, 0x33, sizeof UnitTable);
  std::memset(SquadTable, 0x33, sizeof SquadTable);
  NewGame();
  NewPlayerUnit();
  EXPECT_EQ(UnitTable[0].hp, 0);
  EXPECT_EQ(UnitTable[UNIT_TABLE_SIZE - 1].type, 0);
  EXPECT_EQ(PlayerUnit.type, UT_PLAYER);
  EXPECT_EQ(PlayerUnit.hp, 120);
  EXPECT_EQ(PlayerUnit.maxHp, PlayerMaxHp(1));
  EXPECT_EQ(Player.soldiersLeft, 8);
  EXPECT_EQ(Player.archersLeft, 8);
  for (const Squad& s : SquadTable) {
    EXPECT_EQ(s.formation, FORMATION_UNUSED);
    EXPECT_EQ(s.leader, 0);
    EXPECT_EQ(s.rank1[13], 0);
    EXPECT_EQ(s.holdTimer, 0);
  }
}

// The player's maximum is 120 + 4·(level − 1), capped at 255: level 34 gives 252, level 35 would
// give 256. Sword 9 and shield 18 give attack 64, hit rate 80 and defence 50, and soldiersLeft
// returns to the 11 hired.
TEST(Units, ContinueMakesTheSoldierWholeByHisLevelAndKit) {
  const struct {
    uint16_t level;
    uint8_t maxHp;
  } cases[] = {{1, 120}, {2, 124}, {34, 252}, {35, 255}, {9999, 255}};
  for (const auto& c : cases) {
    NewGame();
    Player.level = c.level;
    Player.soldiersHired = 11;
    Player.soldiersLeft = 2;
    Player.sword = EquipmentTable[9];
    Player.shield = EquipmentTable[18];
    RememberContinue();
    // The second NewGame wipes the record, so everything checked afterwards must come from what
    // RememberContinue stored.
    NewGame();
    NewPlayerUnit();
    std::memset(SquadTable, 0x33, sizeof SquadTable);
    // Setting hp to 7 shows that resuming heals the soldier.
    PlayerUnit.hp = 7;
    ResumeContinue();
    ResumePlayerUnit();
    EXPECT_EQ(PlayerUnit.maxHp, c.maxHp) << c.level;
    EXPECT_EQ(PlayerUnit.hp, c.maxHp);
    EXPECT_EQ(PlayerUnit.attack, 64);
    EXPECT_EQ(PlayerUnit.hitRate, 80);
    EXPECT_EQ(PlayerUnit.defence, 50);
    EXPECT_EQ(Player.soldiersLeft, 11);  // mercenaries reset for the next war
    for (const Squad& s : SquadTable) EXPECT_EQ(s.formation, FORMATION_UNUSED);
  }
}

// Holds the level and experience still to go, the maxHp before, the experience gained and the
// maxHp expected afterwards.
struct LevelUp {
  uint16_t level;
  int32_t expToNext;
  uint8_t maxHp;
  int32_t gained;
  uint8_t maxHpAfter;
};

// With 100 to go at level 1, a gain of 250 reaches two levels, so 120 becomes 128. Level 9998 can
// reach only 9999, whatever it gains. A stored 65535 still earns one level's 4 points.
TEST(Units, EveryLevelUpGivesTheSoldierFourHitPointsAndMakesHimWhole) {
  const LevelUp cases[] = {
      {1, 100, 120, 250, 128},       // the worked example: two levels
      {1, 100, 120, 99, 120},
      {1, 100, 120, 100, 124},       // exactly used up: one level
      {1, 100, 120, 0, 120},
      {9998, 10, 200, 1000000, 208},  // the level stops at 9999
      {9999, 5, 255, 5, 255},
      {3000, 1, 150, 1, 154},        // more than 99999 to go is cut
      {34, 10, 253, 10, 255},        // hit points stop at 255
      {65535, 10, 100, 10, 104},     // a stored level beyond the limit
  };
  for (const LevelUp& c : cases) {
    NewGame();
    NewPlayerUnit();
    Player.level = c.level;
    Player.expToNext = c.expToNext;
    PlayerUnit.maxHp = c.maxHp;
    PlayerUnit.hp = 1;
    const uint16_t before = Player.level;
    GrowPlayerUnit(GainExperience(c.gained));
    EXPECT_EQ(PlayerUnit.maxHp, c.maxHpAfter) << c.level << " +" << c.gained;
    // With no level gained, hp stays at the 1 set above, so only a level-up is checked for
    // healing.
    if (Player.level != before) {
      EXPECT_EQ(PlayerUnit.hp, PlayerUnit.maxHp);
    }
  }
}

// Out of a war the player's soldier is always whole at the hit points his
// level gives: what the town shows him with.
TEST(Units, BetweenWarsTheSoldierIsWholeAtHisLevelsHitPoints) {
  NewGame();
  NewPlayerUnit();
  EXPECT_EQ(PlayerUnit.hp, PlayerMaxHp(Player.level));
  EXPECT_EQ(PlayerUnit.maxHp, PlayerMaxHp(Player.level));
  // Levels 0 and 65535 lie outside the normal range; the record must still round-trip them to
  // PlayerMaxHp's value.
  for (uint16_t level : {0, 1, 7, 34, 35, 9999, 65535}) {
    Player.level = level;
    RememberContinue();
    ResumeContinue();
    ResumePlayerUnit();
    EXPECT_EQ(PlayerUnit.hp, PlayerMaxHp(level)) << level;
    EXPECT_EQ(PlayerUnit.maxHp, PlayerMaxHp(level)) << level;
  }
  // Levels won in a war keep it so.
  for (int32_t gained : {0, 100, 250, 5000, 1000000}) {
    NewGame();
    NewPlayerUnit();
    GrowPlayerUnit(GainExperience(gained));
    // A refresh after growing must keep the grown maximum and leave the soldier whole.
    RefreshUnit(&PlayerUnit);
    EXPECT_EQ(PlayerUnit.maxHp, PlayerMaxHp(Player.level)) << gained;
    EXPECT_EQ(PlayerUnit.hp, PlayerUnit.maxHp) << gained;
  }
}

}  // namespace
