// The front end's globals back to their start.
#include "front/reset.h"

#include "front/buttons.h"
#include "front/popup.h"
#include "front/shop.h"
#include "front/title.h"
#include "front/town.h"

void ResetFrontState() {
  GameButtons.Clear();
  ActivePopup = Popup{};
  for (EquipmentEntry& offer : ShopOffers) offer = EquipmentEntry{};
  TradeSlot = 0;
  OpeningState = OPENING_FADE_IN;
  TheTown = TownState{};
}
