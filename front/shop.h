// The Trade Shop of the town: eight random offers drawn from the equipment
// table on every visit, trading the equipped item in, and the two restocks.
#pragma once
#include <cstdint>

#include "player/equipment.h"

enum : int {
  SHOP_SLOTS = 8,
  SHOP_SWORD_SLOTS = 4,  // slots 0-3 swords, 4-7 shields
  MAX_OFFER_DRAWS = 2000,
  DEEP_RESTOCK_TRIES = 30000,
};

// The town's own two buttons, laid out with the offer buttons 1..8.
enum : uint16_t { BUTTON_TO_WAR = 100, BUTTON_QUIT = 101 };

// Panel window (left, top, width, height).
enum : int { SHOP_X = 64, SHOP_Y = 20, SHOP_WIDTH = 360, SHOP_HEIGHT = 280 };

struct GoodOfferLevel {
  int level, hit, atk, def;
};
enum : int { GOOD_OFFER_ROWS = 6 };
extern const GoodOfferLevel GoodOfferLevels[GOOD_OFFER_ROWS];

extern EquipmentEntry ShopOffers[SHOP_SLOTS];
// The offer slot being bought while its popup is shown.
extern int32_t TradeSlot;

void MakeOffer(int slot, bool isShield);
// Draws all eight offers and lays out the town's buttons (all disabled).
// 0, or -1 when a button cannot be added.
int RestockShop();
// The trade-in value of the equipped item of that kind.
int32_t TradeIn(int kind);
bool CanAfford(int slot);
void EquipItem(const EquipmentEntry& entry);
bool OffersMeet(int hit, int atk, int def, bool both);
bool OfferEmpty(int slot);
void DrawOfferRow(int x, int y, int slot);
void DrawShopPanel();
// The trade of the offer in TradeSlot, once its popup has closed: the gold
// changes hands, the equipped item is traded in and the offer's button goes.
// Nothing for an empty slot.
void ApplyTrade();
// 0, or -1 when the game must end.
int RestockWithChime();
int DeepRestock();
