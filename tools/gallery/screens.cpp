// The title, town and results screens, laid out as the game lays them out.
#include <cstring>

#include "battle/units.h"
#include "engine/random.h"
#include "engine/tick.h"
#include "front/buttons.h"
#include "front/shop.h"
#include "front/title.h"
#include "front/town.h"
#include "gfx/draw.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "gfx/v12.h"
#include "player/record.h"
#include "player/status_panel.h"
#include "tools/gallery/gallery.h"

namespace gallery {

namespace {

// Starts a fresh game, then overwrites the record with fixed mid-game values so that every screen
// shows the same well-equipped player. UpdateRank runs last, after level and the other fields are
// set.
void SamplePlayer() {
  NewGame();
  NewPlayerUnit();
  Player.level = 14;
  Player.expToNext = 312;
  Player.gold = 2480;
  Player.territory = 46;
  Player.warCount = 9;
  Player.bestBonusGold = 560;
  Player.soldiersHired = Player.soldiersLeft = 6;
  Player.archersHired = 5;
  Player.archersLeft = 4;
  std::strcpy(Player.sword.name, "Silver sword");
  Player.sword.rate = 66;
  Player.sword.atk = 41;
  std::strcpy(Player.shield.name, "Kite shield");
  Player.shield.rate = 27;
  PlayerUnit.type = UT_PLAYER;
  PlayerUnit.maxHp = 86;
  PlayerUnit.hp = 61;
  UpdateRank();
}

}  // namespace

// Frame 0 of the title bank is the background. f is a quarter of frame 1's height and spaces the
// three buttons; a height of 160 gives f = 40 and buttons at y 313, 353 and 393, with the middle
// one shown hovered.
void ComposeTitle() {
  FrameCount = 0;
  BankMain.DrawFast(&FrameBuffer, 0, 0, 0);
  int f = BankMain.FrameInfo(1).height >> 2;
  GameButtons.Clear();
  GameButtons.Add(TITLE_NEW_GAME, 236, 313, &BankMain, 1, BUTTON_NORMAL);
  GameButtons.Add(TITLE_CONTINUE, 236, 313 + f, &BankMain, 2, BUTTON_HOVER);
  GameButtons.Add(TITLE_QUIT, 236, 313 + 2 * f, &BankMain, 3, BUTTON_NORMAL);
  GameButtons.Draw();
  for (const CreditLine& line : TitleCredits) DrawText(&FrameBuffer, line.x, line.y, line.text, FONT_NORMAL);
  DrawSysCell(&FrameBuffer, 330, 313 + f + 14, 7, 0, FrameCount);
  // The buttons are cleared so they do not carry over into the next composed screen.
  GameButtons.Clear();
}

void ComposeTown() {
  SamplePlayer();
  // Seeding with a fixed value before RestockShop makes the shop's stock the same on every run.
  GameRandom.SeedWith(20101);
  FrameCount = 6;
  RestockShop();
  ShopOffers[5].name[0] = 0;  // a bought slot
  TownLevel = TownLevelOf(Player.territory);
  BankMain.DrawFast(&FrameBuffer, 0, 0, 0);
  BankMain.DrawFast(&FrameBuffer, 0, 0, 5);
  // ShopCursor is set before the panel and the button states are drawn, because both read it.
  ShopCursor = 2;
  BankMain.DrawMapped(&FrameBuffer, &FrameBuffer, 0, 0, 9, ShadeTable[2]);
  DrawWindowFrame(64, 20, 360, 280, 1);
  DrawWindowFrame(175, 16, 142, 32, 3);
  DrawWindowFrame(212, 290, 186, 40, 0);
  DrawShopPanel();
  DrawWindowFrame(435, 249, 158, 80, 2);
  DrawTownName();
  // Every button is reset to normal first, so only the cursor's button ends up hovered.
  GameButtons.SetAllStates(BUTTON_NORMAL);
  GameButtons.SetState(static_cast<uint16_t>(ShopCursor), BUTTON_HOVER);
  HighlightPanelLine(&FrameBuffer, 1);
  // A hurt player, which the town never shows, to show the gauge's colours.
  DrawStatusPanel(&FrameBuffer, nullptr, PlayerUnit.hp, PlayerUnit.maxHp);
  GameButtons.Draw();
  DrawSysCell(&FrameBuffer, 470, 210, 6, 0, FrameCount);
  GameButtons.Clear();
}

}  // namespace gallery
