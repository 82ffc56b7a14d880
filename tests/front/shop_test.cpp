// The Trade Shop: the equipment table, offers by level, the figures of an
// offer, trade-ins, gold limits, buying and restocking.
#include <cstring>
#include <map>
#include <string>

#include "engine/input_snapshot.h"
#include "engine/random.h"
#include "engine/tasks.h"
#include "front/buttons.h"
#include "front/popup.h"
#include "front/shop.h"
#include "front/town.h"
#include "gfx/framebuffer.h"
#include "gfx/v12.h"
#include "player/record.h"
#include "player/save_file.h"
#include "tests/front/front_fixture.h"

namespace {
using namespace testbanks;

using ShopTest = FrontTest;

// Matches by name alone, so the first row with that name wins; returns -1 when no row has the
// name.
int RowOf(const EquipmentEntry& e) {
  for (int row = 0; row < EQUIPMENT_ROWS; ++row)
    if (std::strcmp(EquipmentTable[row].name, e.name) == 0) return row;
  return -1;
}

// Integer percentage rise capped at 99: 61 raised by 28 gives 61 + 1708 / 100 = 78, while 90
// raised by 20 gives 108 and so 99.
int Raised(int figure, int percent) {
  int r = figure + figure * percent / 100;
  return r >= 100 ? 99 : r;
}

// Whether some pair of random increases gives exactly this offer.
bool FiguresAgree(const EquipmentEntry& offer) {
  // Tries every rise d below the row's spread for the rate; with a spread of 0 no offer can agree.
  const EquipmentEntry& row = EquipmentTable[RowOf(offer)];
  for (int d = 0; d < row.spread; ++d) {
    if (Raised(row.rate, d) != offer.rate) continue;
    // A shield has no atk, so only d counts and its price rises by the same d percent as its rate.
    if (row.kind == EQUIP_SHIELD) {
      if (offer.atk == 0 && offer.price == row.price + row.price * d / 100) return true;
      continue;
    }
    // A sword tries every second rise e for its atk, and its price rises by the truncated mean: a
    // row priced 50 with d 10 and e 20 gives mean 15 and price 50 + 750 / 100 = 57.
    for (int e = 0; e < row.spread; ++e) {
      int mean = (d + e) / 2;
      if (Raised(row.atk, e) == offer.atk && offer.price == row.price + row.price * mean / 100) return true;
    }
  }
  return false;
}

// Rows 0 to 9 must be swords (kind 0) and the rest shields with atk 0; a name shorter than 16
// characters leaves room for its terminating zero.
TEST_F(ShopTest, TheTableHoldsSwordsThenShields) {
  for (int row = 0; row < EQUIPMENT_ROWS; ++row) {
    const EquipmentEntry& e = EquipmentTable[row];
    EXPECT_LT(std::strlen(e.name), 16u) << row;
    EXPECT_EQ(e.kind, row < 10 ? 0 : 1) << row;
    if (row >= 10) {
      EXPECT_EQ(e.atk, 0) << row;
    }
  }
  EXPECT_STREQ(EquipmentTable[8].name, "Death Firangi");
  EXPECT_STREQ(EquipmentTable[18].name, "Shield of miw");
  // Row 9 read back byte by byte.
  uint8_t bytes[24];
  // Copies the first 24 bytes of the row, so the checks below pin the record's layout: the name in
  // bytes 0 to 15, single bytes at 16, 17, 20 and 21, and two little-endian 16-bit values at 18
  // and 22.
  std::memcpy(bytes, &EquipmentTable[9], sizeof bytes);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes)), "Excalibur");
  EXPECT_EQ(bytes[16], 80);
  EXPECT_EQ(bytes[17], 64);
  EXPECT_EQ(bytes[18] | (bytes[19] << 8), 8000);
  EXPECT_EQ(bytes[20], 255);
  EXPECT_EQ(bytes[21], 56);
  EXPECT_EQ(bytes[22] | (bytes[23] << 8), 0);
  std::memcpy(bytes, &EquipmentTable[17], sizeof bytes);
  EXPECT_EQ(bytes[18] | (bytes[19] << 8), 5000);
  EXPECT_EQ(bytes[22] | (bytes[23] << 8), 1);
}

// Each case gives a level and the last row it may offer: swords widen from row 7 to 9 at levels 10
// and 30, shields from 16 to 18 at levels 16 and 35.
TEST_F(ShopTest, OffersComeFromRowsThatGrowWithTheLevel) {
  const struct {
    uint16_t level;
    bool shield;
    int lastRow;
  } cases[] = {
      {1, false, 7},   {9, false, 7},   {10, false, 8}, {29, false, 8}, {30, false, 9},
      {1, true, 16},   {15, true, 16},  {16, true, 17}, {34, true, 17}, {35, true, 18},
  };
  for (const auto& c : cases) {
    Player.level = c.level;
    // Reseeding per case makes each level's 20000 draws independent of the cases before it.
    GameRandom.SeedWith(777);
    std::map<int, int> seen;
    for (int i = 0; i < 20000; ++i) {
      MakeOffer(c.shield ? 4 : 0, c.shield);
      const EquipmentEntry& offer = ShopOffers[c.shield ? 4 : 0];
      ++seen[RowOf(offer)];
      EXPECT_LE(offer.rate, 99);
      EXPECT_LE(offer.atk, 99);
    }
    int first = c.shield ? 10 : 0;
    // The map is ordered by row, so its first and last keys are the lowest and highest rows
    // offered; a -1 from RowOf would show up as the first key and fail.
    EXPECT_EQ(seen.begin()->first, first) << c.level;
    EXPECT_EQ(seen.rbegin()->first, c.lastRow) << c.level;
    // Common rows come up far more often than rare ones.
    EXPECT_GT(seen[first], EquipmentTable[c.lastRow].rarity / 2 * seen[c.lastRow]) << c.level;
  }
}

// At level 50 every row is reachable; slots 0 to 3 take swords and slots 4 and up shields, and the
// first offer that no pair of rises explains stops the test with its figures.
TEST_F(ShopTest, AnOffersFiguresRiseTogether) {
  Player.level = 50;
  GameRandom.SeedWith(4242);
  for (int i = 0; i < 3000; ++i) {
    for (int slot = 0; slot < SHOP_SLOTS; ++slot) {
      MakeOffer(slot, slot >= 4);
      const EquipmentEntry& offer = ShopOffers[slot];
      ASSERT_TRUE(FiguresAgree(offer)) << offer.name << " " << int(offer.rate) << " " << int(offer.atk) << " "
                                       << offer.price;
      EXPECT_EQ(offer.rarity, EquipmentTable[RowOf(offer)].rarity);
    }
  }
}

// Whatever the shop sells, the save file takes back once it is worn: a save
// holding it is no damaged save.
TEST_F(ShopTest, EveryOfferOnceWornLoadsAgainFromASave) {
  // Level 1 and level 50 cover the narrowest and widest ranges of rows; the seed differs per level
  // so the two runs draw different offers.
  for (uint16_t level : {1, 50}) {
    Player.level = level;
    GameRandom.SeedWith(31337u + level);
    for (int i = 0; i < 3000; ++i) {
      for (int slot = 0; slot < SHOP_SLOTS; ++slot) {
        MakeOffer(slot, slot >= 4);
        EquipItem(ShopOffers[slot]);
        const EquipmentEntry& worn = slot >= 4 ? Player.shield : Player.sword;
        ASSERT_TRUE(EquipmentInReach(worn, worn.kind))
            << worn.name << " " << int(worn.rate) << " " << int(worn.atk) << " " << worn.price;
      }
    }
    // After all slots have been worn in turn, the whole record must still pass the same check a
    // loaded save faces.
    EXPECT_TRUE(RecordInReach(Player));
  }
}

// Over 40000 level-50 draws the Rapier (row 0) must reach both ends of its ranges: rate 61 to 78,
// atk 10 to 12 (10 raised by 28 gives 12) and price 50 to 64.
TEST_F(ShopTest, TheFiguresOfARapierAndAShieldOfMiwStayInTheirRanges) {
  Player.level = 50;
  GameRandom.SeedWith(99);
  int rateLow = 999, rateHigh = 0, atkLow = 999, atkHigh = 0, priceLow = 99999, priceHigh = 0;
  int miwRateHigh = 0, miwPriceHigh = 0, miwCount = 0;
  for (int i = 0; i < 40000; ++i) {
    MakeOffer(0, false);
    const EquipmentEntry& s = ShopOffers[0];
    if (RowOf(s) == 0) {
      rateLow = std::min<int>(rateLow, s.rate);
      rateHigh = std::max<int>(rateHigh, s.rate);
      atkLow = std::min<int>(atkLow, s.atk);
      atkHigh = std::max<int>(atkHigh, s.atk);
      priceLow = std::min<int>(priceLow, s.price);
      priceHigh = std::max<int>(priceHigh, s.price);
    }
    MakeOffer(4, true);
    const EquipmentEntry& m = ShopOffers[4];
    // Row 18 is the Shield of miw, whose rate is capped by Raised and whose price must stay within
    // 15920.
    if (RowOf(m) == 18) {
      ++miwCount;
      miwRateHigh = std::max<int>(miwRateHigh, m.rate);
      miwPriceHigh = std::max<int>(miwPriceHigh, m.price);
    }
  }
  EXPECT_EQ(rateLow, 61);
  EXPECT_EQ(rateHigh, 78);
  EXPECT_EQ(atkLow, 10);
  EXPECT_EQ(atkHigh, 12);
  EXPECT_GE(priceLow, 50);
  EXPECT_LE(priceHigh, 64);
  EXPECT_GT(miwCount, 0);
  EXPECT_LE(miwRateHigh, 99);
  EXPECT_LE(miwPriceHigh, 15920);
}

// A case of the affordability check; tradeIn is written into the worn sword's price, which is the
// figure counted as its trade-in.
struct Afford {
  int32_t gold;
  uint16_t price;
  uint16_t tradeIn;
  bool affordable;
};

// An offer is affordable when gold plus the trade-in reaches its price: 55 + 25 covers 80 but 54 +
// 25 does not, a trade-in above the price needs no gold, and gold of -1 fails even a free offer.
TEST_F(ShopTest, AnOfferIsAffordableWhenGoldCoversItsCost) {
  const Afford cases[] = {
      {55, 80, 25, true}, {54, 80, 25, false}, {0, 20, 25, true}, {0, 25, 25, true},
      {0, 26, 25, false}, {99999, 15920, 0, true}, {-1, 0, 0, false},
  };
  for (const Afford& c : cases) {
    Player.gold = c.gold;
    Player.sword.price = c.tradeIn;
    // Row 1 is copied fresh each case so only the price differs between cases.
    ShopOffers[1] = EquipmentTable[1];
    ShopOffers[1].price = c.price;
    EXPECT_EQ(CanAfford(1), c.affordable) << c.gold << " for " << c.price << " - " << c.tradeIn;
  }
}

// Each digit is drawn in its own colour, SMALL_DIGIT plus the digit, so one pixel on the text line
// at y 104 tells which digit sits at each x, eight pixels apart.
TEST_F(ShopTest, ARowShowsItsCostAfterTheTradeIn) {
  // A Rapier bought at 50 trades in at 25: a Falchion offered at 80 costs 55.
  EquipItem(EquipmentTable[0]);
  // Equipping the Rapier priced 50 leaves 25 as its trade-in.
  EXPECT_EQ(TradeIn(EQUIP_SWORD), 25);
  ShopOffers[1] = EquipmentTable[1];
  DrawOfferRow(98, 104, 1);
  const struct {
    int x;
    int colour;
    const char* what;
  } spots[] = {
      {98, SMALL_GLYPH, "name"},
      {230, SMALL_DIGIT + 5, "hit 5"},     {238, SMALL_DIGIT + 1, "hit 1"},
      {247, SMALL_GLYPH, "percent sign"},
      {290, SMALL_DIGIT + 2, "atk 2"},     {298, SMALL_DIGIT + 0, "atk 0"},
      {362, SMALL_DIGIT + 5, "gold 5"},    {370, SMALL_DIGIT + 5, "gold 5"},
  };
  for (const auto& s : spots) EXPECT_EQ(Pixel(s.x, 104), s.colour) << s.what;

  // A shield row has no Atk; a cheaper item than the trade-in shows a minus.
  UseTestFrameBuffer();
  // Trading in 90 against a price of 85 gives a cost of -5.
  EquipItem(EquipmentTable[12]);  // trade-in 90
  ShopOffers[5] = EquipmentTable[10];
  ShopOffers[5].price = 85;
  DrawOfferRow(98, 104, 5);
  // All 30 pixels from x 280 stay colour 0, so nothing is drawn in the Atk column of a shield row.
  EXPECT_EQ(CountColour(280, 104, 30, 1, 0), 30);
  EXPECT_EQ(Pixel(363, 104), SMALL_GLYPH);  // the minus sign, one pixel right of its place
  EXPECT_EQ(Pixel(370, 104), SMALL_DIGIT + 5);
}

// A slot with an empty name still draws 11 glyph-coloured pixels on the line, one of them at x
// 102, but no digit.
TEST_F(ShopTest, AnEmptySlotShowsNothing) {
  ShopOffers[2].name[0] = 0;
  DrawOfferRow(98, 104, 2);
  EXPECT_EQ(Pixel(102, 104), SMALL_GLYPH);
  EXPECT_EQ(CountColour(90, 104, 400, 1, SMALL_GLYPH), 11);
  EXPECT_EQ(CountColour(90, 104, 400, 1, SMALL_DIGIT), 0);
}

// A trade case: gold before, the worn sword's trade-in, the offer's price and the gold expected
// after.
struct Trade {
  int32_t gold;
  uint16_t tradeIn;
  uint16_t price;
  int32_t goldAfter;
};

// Gold after is gold plus trade-in minus price, capped at 99999: 70 + 25 - 80 = 15, while 99990 +
// 200 - 100 = 100090 is cut to 99999.
TEST_F(ShopTest, CompletingATradePaysEquipsAndEmptiesTheSlot) {
  const Trade cases[] = {
      {70, 25, 80, 15},          // the Falchion of the example
      {99990, 200, 100, 99999},  // the trade-in exceeds the price by 100: gold stops at 99999
      {500, 0, 500, 0},
      {99999, 8000, 0, 99999},
  };
  for (const Trade& c : cases) {
    // Each case starts from a fresh fixture and a restocked shop so the buttons of the earlier
    // case are gone.
    SetUp();
    ASSERT_EQ(RestockShop(), 0);
    Player.gold = c.gold;
    Player.sword.price = c.tradeIn;
    ShopOffers[2] = EquipmentTable[1];
    ShopOffers[2].price = c.price;
    // Slot 2 belongs to button 3, so completing the trade must remove button 3 and leave button 2.
    TradeSlot = 2;
    EXPECT_EQ(CompleteTrade(0), TASK_END);
    EXPECT_EQ(Player.gold, c.goldAfter) << c.gold;
    EXPECT_STREQ(Player.sword.name, "Falchion");
    // The worn sword keeps half the price paid as its next trade-in.
    EXPECT_EQ(Player.sword.price, c.price / 2);
    EXPECT_TRUE(OfferEmpty(2));
    EXPECT_EQ(GameButtons.Find(3), nullptr);
    EXPECT_NE(GameButtons.Find(2), nullptr);
    // CompleteTrade ends its own task; one run of the task list must leave TownControl as the
    // control task.
    GameTasks.Run();
    EXPECT_EQ(LiveTask(TASK_ID_CONTROL), TownControl);
  }
}

// The worn shield trades in at 30, so 1000 + 30 - 400 = 630 is left; the new shield keeps half of
// 400, and the sword is untouched.
TEST_F(ShopTest, AShieldTradeReplacesTheShield) {
  Player.gold = 1000;
  ShopOffers[6] = EquipmentTable[14];
  TradeSlot = 6;
  CompleteTrade(0);
  EXPECT_EQ(Player.gold, 1000 + 30 - 400);
  EXPECT_STREQ(Player.shield.name, "Desert shield");
  EXPECT_EQ(Player.shield.price, 200);
  EXPECT_STREQ(Player.sword.name, "Rapier");
}

// Buttons 1 to 8 stand 22 pixels apart at x 92, with a wider gap between the sword rows (1 to 4)
// and the shield rows (5 to 8); buttons 100 and 101 share the bottom row, and every button starts
// disabled.
TEST_F(ShopTest, RestockingLaysOutTheButtonsDisabled) {
  ASSERT_EQ(RestockShop(), 0);
  const struct {
    uint16_t id;
    int x, y, picture;
  } buttons[] = {
      {1, 92, 80, 6},   {2, 92, 102, 6},  {3, 92, 124, 6},  {4, 92, 146, 6},
      {5, 92, 198, 6},  {6, 92, 220, 6},  {7, 92, 242, 6},  {8, 92, 264, 6},
      {100, 433, 246, 7}, {101, 513, 246, 8},
  };
  for (const auto& b : buttons) {
    const MenuButton* found = GameButtons.Find(b.id);
    ASSERT_NE(found, nullptr) << b.id;
    EXPECT_EQ(found->x, b.x) << b.id;
    EXPECT_EQ(found->y, b.y) << b.id;
    EXPECT_EQ(found->picture, b.picture) << b.id;
    EXPECT_EQ(found->bank, &BankMain);
    EXPECT_EQ(found->state, BUTTON_DISABLED);
  }
  for (int slot = 0; slot < SHOP_SLOTS; ++slot) {
    EXPECT_FALSE(OfferEmpty(slot));
    EXPECT_EQ(ShopOffers[slot].kind, slot < 4 ? 0 : 1);
  }
}

// Fills a slot from row 0 or row 10 and overrides only its rate and atk.
TEST_F(ShopTest, OffersMeetTheirMinimums) {
  auto set = [](int slot, int rate, int atk) {
    ShopOffers[slot] = EquipmentTable[slot < 4 ? 0 : 10];
    ShopOffers[slot].rate = static_cast<int8_t>(rate);
    ShopOffers[slot].atk = static_cast<uint8_t>(atk);
  };
  // Without both, any one figure at its minimum is enough; with both, a sword needs rate and atk
  // together (92/95 fails, 92/96 passes), while a shield reaching its minimum still passes alone.
  const struct {
    int swordRate, swordAtk, shieldRate;
    int h, a, d;
    bool both;
    bool met;
  } cases[] = {
      {90, 10, 10, 88, 55, 50, false, true},   {80, 60, 10, 88, 55, 50, false, true},
      {80, 50, 10, 88, 55, 50, false, false},  {80, 50, 50, 88, 55, 50, false, true},
      {92, 95, 10, 92, 96, 96, true, false},   {92, 96, 10, 92, 96, 96, true, true},
      {99, 99, 95, 92, 96, 96, false, true},   {10, 10, 96, 92, 96, 96, true, true},
  };
  for (const auto& c : cases) {
    // Every slot is first set to rate 1 and atk 0 so only slots 3 and 7 can meet a minimum.
    for (int slot = 0; slot < SHOP_SLOTS; ++slot) set(slot, 1, 0);
    set(3, c.swordRate, c.swordAtk);
    set(7, c.shieldRate, 0);
    ShopOffers[3].name[0] = 0;  // an emptied slot still counts
    EXPECT_EQ(OffersMeet(c.h, c.a, c.d, c.both), c.met) << c.swordRate << "/" << c.swordAtk << "/" << c.shieldRate;
  }
}

// Below level 10 a restock never chimes: Tab is taken from the held keys so holding it does not
// restock again, Ctrl stays, Input.keys is left as it was, and buttons 1 and 101 become usable.
TEST_F(ShopTest, TheChimeRestockNeedsANewPressAndChimesOnGoodOffers) {
  const struct {
    uint16_t level;
    bool inputReset;  // only a chime resets the input
  } cases[] = {{1, false}, {9, false}};
  for (const auto& c : cases) {
    Player.level = c.level;
    RawInput.keysHeld = KeySet().set(KC_TAB).set(KC_CTRL);
    Input.keys = KEY_TAB | KEY_CTRL;
    ASSERT_EQ(RestockWithChime(), 0);
    EXPECT_EQ(RawInput.keysHeld, KeySet().set(KC_CTRL));
    EXPECT_EQ(Input.keys != 0, !c.inputReset);
    EXPECT_EQ(GameButtons.Find(1)->state, BUTTON_NORMAL);
    EXPECT_EQ(GameButtons.Find(101)->state, BUTTON_NORMAL);
  }
  // From level 10 on good offers chime: restock until the row of level 10 is met.
  Player.level = 10;
  bool chimed = false;
  // Input.keys is set again each round because only a chime clears it; each round must chime
  // exactly when the offers meet the minimums 88, 55 and 50.
  for (int i = 0; i < 200 && !chimed; ++i) {
    Input.keys = KEY_TAB | KEY_CTRL;
    ASSERT_EQ(RestockWithChime(), 0);
    chimed = Input.keys == 0;
    EXPECT_EQ(chimed, OffersMeet(88, 55, 50, false));
  }
  EXPECT_TRUE(chimed);
}

// At level 49 the deep restock does nothing at all: no buttons are laid out and the held keys
// stay.
TEST_F(ShopTest, TheDeepRestockLooksForTheBestOffers) {
  Player.level = 49;
  const KeySet up = KeySet().set(KC_UP).set(KC_PAD8);
  RawInput.keysHeld = up;
  ASSERT_EQ(DeepRestock(), 0);
  EXPECT_EQ(GameButtons.Find(1), nullptr);  // nothing happened
  EXPECT_EQ(RawInput.keysHeld, up);

  // At level 50 it stops only on offers meeting the highest minimums with both, then clears every
  // held key and enables the buttons.
  Player.level = 50;
  GameRandom.SeedWith(5);
  ASSERT_EQ(DeepRestock(), 0);
  EXPECT_TRUE(OffersMeet(92, 96, 96, true));
  EXPECT_TRUE(RawInput.keysHeld.none());
  EXPECT_EQ(GameButtons.Find(8)->state, BUTTON_NORMAL);
}

// The control task is added and run first so TownControl is live when BuyOffer opens its popup.
TEST_F(ShopTest, BuyingWithoutGoldShowsAPopupAndKeepsTheControl) {
  ASSERT_EQ(RestockShop(), 0);
  GameTasks.Add({TASK_ID_CONTROL, TownControl, TASK_PRIORITY_CONTROL, 0});
  GameTasks.Run();
  Player.gold = 0;
  ShopOffers[0].price = 500;
  // TASK_NEXT keeps the control task alive; the gold and the offer in slot 0 stay as they were.
  EXPECT_EQ(BuyOffer(1), TASK_NEXT);
  EXPECT_STREQ(ActivePopup.text, "Gold is lacking.");
  EXPECT_EQ(ActivePopup.followUp, TownControl);
  EXPECT_EQ(ActivePopup.steps, 3);
  EXPECT_EQ(ActivePopup.style, 0);
  EXPECT_EQ(Player.gold, 0);
  EXPECT_FALSE(OfferEmpty(0));
}

// Button n buys slot n - 1: button 2 the sword in slot 1, button 7 the shield in slot 6.
TEST_F(ShopTest, BuyingHandsOverToTheTradePopup) {
  const struct {
    int button;
    const char* text;
  } cases[] = {{2, "Trade OK! (Sword)"}, {7, "Trade OK! (Shield)"}};
  for (const auto& c : cases) {
    SetUp();
    ASSERT_EQ(RestockShop(), 0);
    Player.gold = 99999;
    EXPECT_EQ(BuyOffer(c.button), TASK_END);
    EXPECT_EQ(TradeSlot, c.button - 1);
    EXPECT_STREQ(ActivePopup.text, c.text);
    EXPECT_EQ(ActivePopup.followUp, CompleteTrade);
    EXPECT_EQ(Player.gold, 99999);  // paid only once the popup has closed
  }
}

}  // namespace
