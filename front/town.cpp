// TownEnter, TownDisplay, TownOpenShop, TownControl and their drawing, and
// the steps of a purchase: its popup, and the town taking over again after it.
#include "front/town.h"

#include "engine/input_snapshot.h"
#include "engine/screens.h"
#include "engine/tick.h"
#include "engine/transition.h"
#include "front/buttons.h"
#include "front/popup.h"
#include "front/shop.h"
#include "gfx/archive.h"
#include "gfx/draw.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "gfx/v12.h"
#include "input/pad.h"
#include "player/record.h"
#include "player/status_panel.h"
#include "sound/music.h"
#include "sound/sound.h"

// ResetFrontState sets this back to a default TownState.
TownState TheTown;
// Indexed by TownLevelOf's result, 0 to 4.
const char* const TownNames[TOWN_LEVELS] = {"Korvel Ruins", "Korvel Town", "Korvel Ctiy", "Korvel Land",
                                           "Korvel Nation"};

namespace {
// Frames of BankMain while it holds the town pictures.
constexpr int TOWN_BACKGROUND = 0;
constexpr int TOWN_ARRIVING = 1;
constexpr int TOWN_SHOWN_PICTURE = 5;
constexpr int DEPARTURE_PICTURE = 3;
constexpr int HIGHLIGHT_SWORDS = 9;
constexpr int HIGHLIGHT_SHIELDS = 10;
constexpr int HIGHLIGHT_COMMANDS = 11;

constexpr int SHOP_OPEN_STEPS = 6;
// The town picture is composed in only this many rows of BackBuffer, so the dissolve covers just
// those rows.
constexpr int TOWN_PICTURE_ROWS = 339;

// Pad bits the town reads.
constexpr uint32_t PAD_RESTOCK = PAD_BUTTON2;       // held
constexpr uint32_t PAD_DEEP_RESTOCK = PAD_BUTTON1;  // newly pressed
constexpr uint32_t PAD_TO_WAR = PAD_BUTTON10;       // newly pressed
// The restock keys and pad buttons do nothing until the player holds this much territory.
constexpr int RESTOCK_TERRITORY = 80;

int DrawTownPictures(int32_t) {
  BankMain.DrawFast(&FrameBuffer, 0, 0, TOWN_BACKGROUND);
  BankMain.DrawFast(&FrameBuffer, 0, 0, TownPicture);
  return 0;
}

int DrawDeparturePicture(int32_t) {
  BankMain.DrawFast(&FrameBuffer, 0, 0, DEPARTURE_PICTURE);
  return 0;
}

// Between wars the player's soldier is whole: his hit points are the
// maximum his level gives.
void DrawTownStatusPanel(const uint8_t* table) {
  // The same value is passed as both current and maximum hit points.
  const int32_t hp = PlayerMaxHp(Player.level);
  DrawStatusPanel(&FrameBuffer, table, hp, hp);
}

// Cursor values 1-4 point at sword offers and 5-8 at shield offers, the same numbers as those
// offers' button ids.
bool CursorOnSwords() { return ShopCursor >= 1 && ShopCursor <= SHOP_SWORD_SLOTS; }
bool CursorOnShields() { return ShopCursor > SHOP_SWORD_SLOTS && ShopCursor <= SHOP_SLOTS; }

void DrawCursorHighlight() {
  // Values outside 0-8 draw no highlight; 0 highlights the command window.
  if (ShopCursor < 0 || ShopCursor > SHOP_SLOTS) return;
  int picture = ShopCursor == 0 ? HIGHLIGHT_COMMANDS : CursorOnSwords() ? HIGHLIGHT_SWORDS : HIGHLIGHT_SHIELDS;
  // Pulses through shade levels 0..6..1, three frames each.
  int f = static_cast<int>((FrameCount / 3) % 12);
  if (f >= 6) f = 12 - f;
  BankMain.DrawMapped(&FrameBuffer, &FrameBuffer, 0, 0, picture, ShadeTable[f]);
}

void DrawTownWindows() {
  DrawWindowFrame(SHOP_X, SHOP_Y, SHOP_WIDTH, SHOP_HEIGHT, 1);
  DrawWindowFrame(175, 16, 142, 32, 3);
  DrawWindowFrame(212, 290, 186, 40, 0);
  DrawShopPanel();
  DrawWindowFrame(435, 249, 158, 80, 2);
  DrawTownName();
}

// Two rules meet here. When the pointer's hit button changes while the pad cursor is in use, the
// cursor is dropped and every button returns to normal. While the cursor is in use, all buttons
// are set back to normal on every frame, and the offer under the cursor is shown hovered. The
// cursor therefore overrides pointer hover until the pointer moves onto another button.
void DrawShownTown() {
  // Moving the pointer onto another button takes over from the pad's cursor.
  int32_t hit = GameButtons.HitId();
  if (hit != RememberedHitId) {
    RememberedHitId = hit;
    if (ShopCursor != SHOP_CURSOR_NONE) {
      GameButtons.SetAllStates(BUTTON_NORMAL);
      ShopCursor = SHOP_CURSOR_NONE;
    }
  }
  DrawCursorHighlight();
  DrawTownWindows();
  if (ShopCursor >= 0) {
    GameButtons.SetAllStates(BUTTON_NORMAL);
    if (ShopCursor == SHOP_CURSOR_COMMANDS) {
      // The two boxes outline the window that holds the To War and Quit buttons.
      DrawBox(&FrameBuffer, 435, 249, 159, 80, 94);
      DrawBox(&FrameBuffer, 436, 250, 157, 78, 191);
    } else {
      GameButtons.SetState(static_cast<uint16_t>(ShopCursor), BUTTON_HOVER);
    }
  }
  if (CursorOnSwords()) HighlightPanelLine(&FrameBuffer, 1);
  if (CursorOnShields()) HighlightPanelLine(&FrameBuffer, 2);
  DrawTownStatusPanel(nullptr);
  GameButtons.Draw();
}

// Leaves for a war: the town fades under the departure picture.
int GoToWar() {
  PlayEffect(SE_DEPARTURE, 0);
  RememberContinue();
  StopMusic();
  GameButtons.Clear();
  TownPhase = TOWN_LEAVING;
  TownPicture = TOWN_ARRIVING;
  Surface band = {FrameBuffer.pixels, 0, 0, SCREEN_WIDTH, BankMain.FrameInfo(TOWN_ARRIVING).height, SCREEN_WIDTH};
  if (RunTransition(&band, TRANS_FADE_OUT, TownDisplay, 50, DrawDeparturePicture) == TRANSITION_QUIT) return TASK_ABORT;
  ClearFrame();
  BankMain.DrawFast(&FrameBuffer, 0, 0, TOWN_BACKGROUND);
  DrawTownStatusPanel(nullptr);
  GameButtons.Draw();
  BankMain.DrawFast(&FrameBuffer, 0, 0, DEPARTURE_PICTURE);
  if (PresentFrame(1) == -1) return TASK_ABORT;
  // The war itself works from Player and the banks already loaded.
  ShowScreen(SCREEN_DEPARTURE);
  return TASK_END;
}

// Saves and ends the program behind a banded fade.
int QuitFromTown() {
  PlayEffect(SE_OPEN, 0);
  StopMusic();
  SaveTownProgress();
  RunTransition(&FrameBuffer, TRANS_BAND_FADE_OUT, TownDisplay, 20, nullptr);
  return TASK_ABORT;
}

// Ctrl+Tab, or a held pad button, restocks with the chime check; a new press of another pad button
// runs the deep restock. Both can run in the same frame.
int RestockKeys() {
  if (Player.territory < RESTOCK_TERRITORY) return 0;
  bool chime = ((Input.keys & KEY_TAB) && (Input.keys & KEY_CTRL)) || (PadBits() & PAD_RESTOCK);
  if (chime && RestockWithChime() != 0) return -1;
  if ((PadNewlyPressed() & PAD_DEEP_RESTOCK) && DeepRestock() != 0) return -1;
  return 0;
}
}  // namespace

// For example, territory 30 gives 2, and 99 or more gives 4.
uint8_t TownLevelOf(int territory) {
  if (territory <= 1) return 0;
  if (territory <= 19) return 1;
  if (territory <= 50) return 2;
  if (territory <= 98) return 3;
  return 4;
}

int SaveTownProgress() { return SaveGame(); }

// True only while TownDisplay is the screen task and the player is not leaving for war.
bool TownHoldsProgress() {
  Task screen;
  return GameTasks.Find(TASK_ID_SCREEN, &screen) == 0 && screen.proc == TownDisplay && TownPhase != TOWN_LEAVING;
}

void DrawTownName() {
  // A level out of range falls back to the first name.
  const char* name = TownNames[TownLevel < TOWN_LEVELS ? TownLevel : 0];
  int width = MeasureText(name, FONT_NORMAL) + 26;
  DrawGrowingWindow(4, 16, 8, width, 38, 0, 4);
  DrawText(&FrameBuffer, 30, 20, name, FONT_NORMAL);
}

// The steps run in this order: banks and music load, the town fades in, a skippable wait follows,
// and the town picture dissolves in. Then TownDisplay is added, and the town-name popup opens with
// TownOpenShop as its follow-up. No TownControl exists until the shop window has finished growing.
int TownEnter(int32_t) {
  if (LoadGameBanks() != 0) return TASK_ABORT;
  PlayTrack(TRACK_TOWN, 1);
  ShopCursor = SHOP_CURSOR_NONE;
  // Popups centre in the area above the status panel.
  ViewArea.left = 32;
  ViewArea.top = 16;
  ViewArea.width = 576;
  ViewArea.height = 320;
  TownPhase = TOWN_ENTERING;
  TownPicture = TOWN_ARRIVING;
  UpdateRank();
  GameButtons.Clear();
  if (RunTransition(&FrameBuffer, TRANS_FADE_IN, TownDisplay, 30, nullptr) == TRANSITION_QUIT) return TASK_ABORT;
  if (WaitSkippable(600) == -1) return TASK_ABORT;
  TownPicture = TOWN_SHOWN_PICTURE;
  PlayEffect(SE_TOWN_ARRIVAL, 0);
  // The town picture is composed off screen and dissolves in over the background.
  Surface town = BackBuffer;
  town.height = TOWN_PICTURE_ROWS;
  BankMain.Draw(&town, &town, 0, 0, TOWN_BACKGROUND);
  BankMain.Draw(&town, &town, 0, 0, TOWN_SHOWN_PICTURE);
  BankMain.DrawFast(&FrameBuffer, 0, 0, TOWN_BACKGROUND);
  if (PresentFrame(1) == -1) return TASK_ABORT;
  if (RunTransition(&town, TRANS_DISSOLVE_IN, nullptr, 100, nullptr) == TRANSITION_QUIT) return TASK_ABORT;
  if (GameTasks.Add({TASK_ID_SCREEN, TownDisplay, TASK_PRIORITY_SCREEN, 0}) != 0) return TASK_ABORT;
  // Computed before the popup, because the popup's text is the town name at this level.
  TownLevel = TownLevelOf(Player.territory);
  if (ShowPopup(TownNames[TownLevel], 0, TownOpenShop, 4) != 0) return TASK_ABORT;
  return TASK_END;
}

// While the shop opens, the window grows over SHOP_OPEN_STEPS. When it is done, the buttons are
// enabled and TownControl is added. The status panel's shade level = 13 - 2 * counter, clamped to
// 0-16: counter 0 gives 13, counter 5 gives 3, and 7 or more gives 0.
int TownDisplay(int32_t counter) {
  DrawTownPictures(counter);
  switch (TownPhase) {
    case TOWN_SHOP_OPENING: {
      int result = TASK_NEXT;
      if (DrawGrowingWindow(counter, SHOP_X, SHOP_Y, SHOP_WIDTH, SHOP_HEIGHT, 1, SHOP_OPEN_STEPS) == 0) {
        // The buttons are enabled only once the window is fully open, so none can be hit while it
        // grows.
        GameButtons.SetAllStates(BUTTON_NORMAL);
        TownPhase = TOWN_SHOWN;
        if (GameTasks.Add({TASK_ID_CONTROL, TownControl, TASK_PRIORITY_CONTROL, 0}) != 0) return TASK_ABORT;
        result = TASK_HOLD;
      }
      DrawTownName();
      int level = 13 - 2 * counter;
      DrawTownStatusPanel(ShadeTable[level < 0 ? 0 : level > 16 ? 16 : level]);
      GameButtons.Draw();
      return result;
    }
    case TOWN_SHOWN:
      DrawShownTown();
      return TASK_HOLD;
    case TOWN_LEAVING:
      DrawTownStatusPanel(nullptr);
      GameButtons.Draw();
      return TASK_HOLD;
    default:
      GameButtons.Draw();
      return TASK_HOLD;
  }
}

// Runs as the popup's follow-up: new offers and disabled buttons first, then TownDisplay grows the
// window.
int TownOpenShop(int32_t) {
  if (RestockShop() != 0) return TASK_ABORT;
  TownPhase = TOWN_SHOP_OPENING;
  return TASK_END;
}

// Only one direction is taken per call, tested as down, up, right, then left. Down wraps from 8 to
// 0, and up wraps from 0 or below to 8.
void MoveShopCursor(uint32_t pressed) {
  if (pressed & PAD_DOWN) {
    PlayEffect(SE_CURSOR, 0);
    ShopCursor = ShopCursor >= SHOP_SLOTS ? 0 : ShopCursor + 1;
  } else if (pressed & PAD_UP) {
    PlayEffect(SE_CURSOR, 0);
    ShopCursor = ShopCursor <= 0 ? SHOP_SLOTS : ShopCursor - 1;
  } else if (pressed & PAD_RIGHT) {
    PlayEffect(SE_CURSOR, 0);
    ShopCursor = SHOP_CURSOR_COMMANDS;
  } else if (pressed & PAD_LEFT) {
    PlayEffect(SE_CURSOR, 0);
    ShopCursor = 1;
  }
}

// The button id is the slot plus one; an empty slot does nothing. Without enough gold, the popup
// gets no follow-up, so the control task it suspends comes back after it. With enough gold,
// TradeSlot holds the slot until CompleteTrade applies the trade.
int BuyOffer(int button) {
  int slot = button - 1;
  if (OfferEmpty(slot)) return TASK_NEXT;
  if (!CanAfford(slot)) {
    PlayEffect(SE_REFUSE, 0);
    return ShowPopup("Gold is lacking.", 0, nullptr, 3) == 0 ? TASK_NEXT : TASK_ABORT;
  }
  TradeSlot = slot;
  PlayEffect(SE_TRADE, 0);
  const char* text = ShopOffers[slot].kind == EQUIP_SHIELD ? "Trade OK! (Shield)" : "Trade OK! (Sword)";
  return ShowPopup(text, 0, CompleteTrade, 3) == 0 ? TASK_END : TASK_ABORT;
}

// Runs after the trade popup closes: it applies the trade, then hands control back to TownControl
// and ends itself.
int CompleteTrade(int32_t) {
  ApplyTrade();
  if (GameTasks.Add({TASK_ID_CONTROL, TownControl, TASK_PRIORITY_CONTROL, 0}) != 0) return TASK_ABORT;
  return TASK_END;
}

// The order of precedence is the pad's To War button, then confirm with the cursor, then Escape or
// the pad's quit, then a clicked button, and finally the restock keys. On confirm, the cursor
// value serves as the offer's button id.
int TownControl(int32_t) {
  uint32_t pressed = PadNewlyPressed();
  MoveShopCursor(pressed);
  int choice = GameButtons.Clicked();
  if (pressed & PAD_TO_WAR) return GoToWar();
  if ((pressed & PAD_BUTTON3) || (Input.keys & KEY_ENTER)) {
    // With no cursor on an offer, confirming means going to war.
    if (ShopCursor <= 0) return GoToWar();
    if (!OfferEmpty(ShopCursor - 1)) {
      choice = ShopCursor;
    } else {
      PlayEffect(SE_REFUSE, 0);
    }
  } else if ((PadBits() & PAD_QUIT) || (Input.keys & KEY_ESCAPE)) {
    return QuitFromTown();
  }
  if (choice == BUTTON_TO_WAR) return GoToWar();
  if (choice == BUTTON_QUIT) return QuitFromTown();
  if (choice >= 1 && choice <= SHOP_SLOTS) return BuyOffer(choice);
  return RestockKeys() == 0 ? TASK_NEXT : TASK_ABORT;
}
