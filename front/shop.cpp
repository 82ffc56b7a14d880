// Offers, trade-ins, the trade itself and restocking.
#include "front/shop.h"

#include <algorithm>

#include "engine/input_snapshot.h"
#include "engine/random.h"
#include "engine/tasks.h"
#include "front/buttons.h"
#include "front/popup.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "gfx/v12.h"
#include "player/record.h"
#include "sound/sound.h"

// Slots 0-3 hold swords and 4-7 shields; a slot whose name starts with 0 is empty and shows as
// "Nothing".
EquipmentEntry ShopOffers[SHOP_SLOTS];
int32_t TradeSlot = 0;

// Each row is a minimum player level followed by the hit, atk and def figures that
// RestockWithChime tests. The rows fall by level, so the first row the player has reached is the
// one used.
const GoodOfferLevel GoodOfferLevels[GOOD_OFFER_ROWS] = {
    {50, 99, 92, 90}, {42, 99, 90, 80}, {39, 98, 75, 65}, {30, 96, 70, 63}, {20, 92, 65, 60}, {10, 88, 55, 50},
};

namespace {
constexpr int OFFER_BUTTON_PICTURE = 6;  // frame of BankMain
constexpr int TO_WAR_PICTURE = 7;
constexpr int QUIT_PICTURE = 8;
constexpr int ROW_STEP = 22;

// Which rows the shop draws from grows with the player's level.
struct RowRange {
  int first, count;
};
// Sword rows start at 0 in EquipmentTable; for example, level 15 draws from rows 0 to 8.
RowRange SwordRange(int level) {
  if (level < 10) return {0, 8};
  if (level < 30) return {0, 9};
  return {0, 10};
}
// Shield rows start at 10; for example, level 20 draws from rows 10 to 17.
RowRange ShieldRange(int level) {
  if (level < 16) return {10, 7};
  if (level < 35) return {10, 8};
  return {10, 9};
}

// Buttons 1-4 lie on the sword list and 5-8 on the shield list. For button 6: k = 5 % 4 = 1, so y
// = SHOP_Y + 178 + 22.
int OfferButtonY(int button) {
  int k = (button - 1) % SHOP_SWORD_SLOTS;
  return (button <= SHOP_SWORD_SLOTS ? SHOP_Y + 60 : SHOP_Y + 178) + ROW_STEP * k;
}

int SetAllNormal() { return GameButtons.SetAllStates(BUTTON_NORMAL); }
}  // namespace

void MakeOffer(int slot, bool isShield) {
  // A slot out of range is ignored and its offer is left unchanged.
  if (slot < 0 || slot >= SHOP_SLOTS) return;
  RowRange range = isShield ? ShieldRange(Player.level) : SwordRange(Player.level);
  int row = range.first;
  // Rare rows are mostly thrown back; after enough throws the last one stays.
  for (int rejected = 0;;) {
    row = range.first + GameRandom.Below(range.count);
    if (GameRandom.Below(EquipmentTable[row].rarity) == 0) break;
    if (++rejected >= MAX_OFFER_DRAWS) break;
  }
  EquipmentEntry& offer = ShopOffers[slot];
  offer = EquipmentTable[row];
  // One roll raises both the rate and the price. For a sword, the price instead uses the mean of
  // the two rolls; for example, d = 4 and e = 8 give 6.
  int d = GameRandom.Below(offer.spread);
  offer.rate = RaiseFigure(offer.rate, d);
  if (!isShield) {
    int e = GameRandom.Below(offer.spread);
    offer.atk = RaiseFigure(offer.atk, e);
    d = (d + e) / 2;
  }
  offer.price = RaisePrice(offer.price, d);
}

// Clearing the group first brings back buttons that earlier trades removed. All ten buttons start
// disabled, and callers enable them with SetAllStates.
int RestockShop() {
  for (int slot = 0; slot < SHOP_SLOTS; ++slot) MakeOffer(slot, slot >= SHOP_SWORD_SLOTS);
  GameButtons.Clear();
  for (int button = 1; button <= SHOP_SLOTS; ++button) {
    if (GameButtons.Add(static_cast<uint16_t>(button), SHOP_X + 28, OfferButtonY(button), &BankMain,
                        OFFER_BUTTON_PICTURE, BUTTON_DISABLED) != 0)
      return -1;
  }
  if (GameButtons.Add(BUTTON_TO_WAR, 433, 246, &BankMain, TO_WAR_PICTURE, BUTTON_DISABLED) != 0) return -1;
  if (GameButtons.Add(BUTTON_QUIT, 513, 246, &BankMain, QUIT_PICTURE, BUTTON_DISABLED) != 0) return -1;
  return 0;
}

// The price on an equipped item is already half of what was paid, because EquipItem halves it.
int32_t TradeIn(int kind) { return kind == EQUIP_SHIELD ? Player.shield.price : Player.sword.price; }

bool CanAfford(int slot) {
  const EquipmentEntry& offer = ShopOffers[slot];
  // For example, an offer priced 500 with a shield trade-in of 120 needs at least 380 gold.
  return Player.gold >= static_cast<int32_t>(offer.price) - TradeIn(offer.kind);
}

void EquipItem(const EquipmentEntry& entry) {
  // Any kind other than a sword goes into the shield slot.
  EquipmentEntry& item = entry.kind != EQUIP_SWORD ? Player.shield : Player.sword;
  item = entry;
  item.price /= 2;
}

// For swords, `both` asks for hit and atk to be met together, otherwise either is enough. Any
// shield whose rate reaches `def` is enough whatever `both` is. The function returns at the first
// slot that qualifies.
bool OffersMeet(int hit, int atk, int def, bool both) {
  for (int slot = 0; slot < SHOP_SWORD_SLOTS; ++slot) {
    const EquipmentEntry& o = ShopOffers[slot];
    bool hitOk = o.rate >= hit;
    bool atkOk = o.atk >= atk;
    if (both ? (hitOk && atkOk) : (hitOk || atkOk)) return true;
  }
  for (int slot = SHOP_SWORD_SLOTS; slot < SHOP_SLOTS; ++slot) {
    if (ShopOffers[slot].rate >= def) return true;
  }
  return false;
}

bool OfferEmpty(int slot) { return slot < 0 || slot >= SHOP_SLOTS || ShopOffers[slot].name[0] == 0; }

void DrawOfferRow(int x, int y, int slot) {
  const Surface* fb = &FrameBuffer;
  if (OfferEmpty(slot)) {
    DrawText(fb, x, y, " -- Nothing --", FONT_SMALL);
    return;
  }
  const EquipmentEntry& offer = ShopOffers[slot];
  DrawText(fb, x, y, NameOf(offer).text, FONT_SMALL);
  int pen = DrawNumber(fb, x + 148, y, offer.rate, FONT_SMALL, ALIGN_RIGHT);
  DrawText(fb, pen, y, "%", FONT_SMALL);
  if (offer.kind == EQUIP_SWORD) DrawNumber(fb, x + 208, y, offer.atk, FONT_SMALL, ALIGN_RIGHT);
  // The gold shown is the offer's price net of the trade-in, matching the test in CanAfford.
  DrawNumber(fb, x + 280, y, static_cast<int32_t>(offer.price) - TradeIn(offer.kind), FONT_SMALL, ALIGN_RIGHT);
}

void DrawShopPanel() {
  const Surface* fb = &FrameBuffer;
  DrawText(fb, SHOP_X + 96, SHOP_Y + 4, "     Trade Shop", FONT_NORMAL);
  DrawText(fb, SHOP_X + 16, SHOP_Y + 40, "-Sword list-      Hit   Atk    Gold", FONT_NORMAL);
  for (int k = 0; k < SHOP_SWORD_SLOTS; ++k) DrawOfferRow(SHOP_X + 34, SHOP_Y + 62 + ROW_STEP * k, k);
  DrawText(fb, SHOP_X + 16, SHOP_Y + 158, "-Shield list-      Def          Gold", FONT_NORMAL);
  for (int k = 0; k < SHOP_SWORD_SLOTS; ++k)
    DrawOfferRow(SHOP_X + 34, SHOP_Y + 180 + ROW_STEP * k, SHOP_SWORD_SLOTS + k);
  DrawText(fb, SHOP_X + 160, 302, "Your Gold [       ]", FONT_NORMAL);
  DrawNumber(fb, SHOP_X + 316, 301, Player.gold, FONT_NORMAL, ALIGN_RIGHT);
}

void ApplyTrade() {
  if (OfferEmpty(TradeSlot)) return;
  EquipmentEntry& offer = ShopOffers[TradeSlot];
  PlayEffect(SE_CONFIRM, 0);
  // The sum is taken in 64 bits and then held to MAX_GOLD; only the upper end is limited.
  int64_t gold = static_cast<int64_t>(Player.gold) + TradeIn(offer.kind) - offer.price;
  Player.gold = static_cast<int32_t>(std::min<int64_t>(gold, MAX_GOLD));
  EquipItem(offer);
  // Clearing the name marks the slot empty; its button id is the slot plus one.
  offer.name[0] = 0;
  GameButtons.Remove(static_cast<uint16_t>(TradeSlot + 1));
}

int RestockWithChime() {
  // One restock per press: the held Tab must be let go and pressed again.
  ForgetHeldKeys(KEY_TAB, 0);
  if (RestockShop() != 0) return -1;
  SetAllNormal();
  // Only the first row whose level the player has reached is tested; the chime sounds when any
  // sword meets its hit or atk figure, or any shield meets its def figure.
  for (const GoodOfferLevel& row : GoodOfferLevels) {
    if (Player.level < row.level) continue;
    if (OffersMeet(row.hit, row.atk, row.def, false)) {
      ResetInput();
      PlayEffect(SE_CHIME, 0);
    }
    break;
  }
  return 0;
}

// Only from level 50 on. It restocks up to DEEP_RESTOCK_TRIES times until a sword meets both the
// hit and atk figures or a shield meets def. Each restock leaves the buttons disabled until
// SetAllNormal runs.
int DeepRestock() {
  if (Player.level < 50) return 0;
  bool met = false;
  for (int i = 0; i < DEEP_RESTOCK_TRIES && !met; ++i) {
    if (RestockShop() != 0) return -1;
    met = OffersMeet(92, 96, 96, true);
  }
  if (met) PlayEffect(SE_CONFIRM, 0);
  ForgetHeldKeys(0, DIR_UP);
  SetAllNormal();
  return 0;
}
