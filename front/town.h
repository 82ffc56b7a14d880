// The town between wars: its picture and name, the status panel, the Trade
// Shop, the command window with its two buttons, and leaving it for a war or
// for good.
#pragma once
#include <cstdint>

#include "engine/tasks.h"

enum : uint8_t { TOWN_ENTERING = 0, TOWN_SHOP_OPENING = 1, TOWN_SHOWN = 2, TOWN_LEAVING = 3 };
enum : int { TOWN_LEVELS = 5, SHOP_CURSOR_NONE = -1, SHOP_CURSOR_COMMANDS = 0 };

// What the town keeps between its frames, with the values it starts from:
// forgetting the town is TheTown = TownState{}.
struct TownState {
  uint8_t phase = TOWN_ENTERING;
  uint8_t picture = 1;                   // BankMain frame of the town's picture
  int32_t shopCursor = SHOP_CURSOR_NONE;  // the pad's button in the shop
  int32_t rememberedHitId = -1;
  uint8_t level = 0;                     // which of the town's names it bears
};
extern TownState TheTown;

// The names the town's rules go by, each a part of TheTown.
inline constexpr auto& TownPhase = TheTown.phase;
inline constexpr auto& TownPicture = TheTown.picture;
inline constexpr auto& ShopCursor = TheTown.shopCursor;
inline constexpr auto& RememberedHitId = TheTown.rememberedHitId;
inline constexpr auto& TownLevel = TheTown.level;
extern const char* const TownNames[TOWN_LEVELS];

// Which name the town carries for a territory.
uint8_t TownLevelOf(int territory);

int TownEnter(int32_t counter);
int TownDisplay(int32_t counter);
int TownOpenShop(int32_t counter);
int TownControl(int32_t counter);
// Offer button 1..8 clicked or confirmed in the shop: TASK_END when the
// trade's popup takes over, TASK_NEXT when the gold is lacking, TASK_ABORT on
// failure.
int BuyOffer(int button);
// The task that finishes a trade once its popup has closed and gives the
// town its control back.
int CompleteTrade(int32_t counter);
void DrawTownName();
// Saves the player as the town holds him: what the town's Quit writes, and
// what a player who leaves the town any other way (the close box, a page
// hidden or closed) keeps. 0, or -1 after the failure's message.
int SaveTownProgress();
// True while the town is shown between frames (its name, its shop, a popup
// of its own), not while it arrives or leaves for a war.
bool TownHoldsProgress();
// The pad's cursor keys, as TownControl applies them (newly pressed pad bits).
void MoveShopCursor(uint32_t newlyPressed);
