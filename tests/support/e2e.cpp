// The shared end-to-end helpers.
#include "tests/support/e2e.h"

#include <cstdio>

#include "app/frame.h"
#include "services/errors.h"
#include "battle/battle_records.h"
#include "battle/briefing.h"
#include "battle/reset.h"
#include "battle/war_start.h"
#include "engine/reset.h"
#include "engine/tasks.h"
#include "engine/tick.h"
#include "front/buttons.h"
#include "front/popup.h"
#include "front/reset.h"
#include "front/title.h"
#include "front/town.h"
#include "platform/headless/headless.h"
#include "platform/key_codes.h"
#include "player/record.h"
#include "sound/sound.h"

namespace testing_support {

// Puts every subsystem back to a fresh start; GameRun's constructor calls it before each run.
void ResetGameState() {
  headless::Reset();
  ErrorFlags = 0;
  ResetFrameDriver();
  ResetBattleState();
  ResetFrontState();
  ResetPlayerState();
  ResetSoundState();
  ResetEngineState();
}

void Director::Install() {
  // The hook captures this, so the Director must stay alive while presents can fire. A step that
  // succeeds lets the next one try in the same present. The first false stops the loop, and that
  // step is retried on the next present.
  headless::OnPresent([this] {
    while (next < steps.size() && steps[next]()) ++next;
  });
}

void Tap(int key, uint32_t ms) {
  headless::KeyDown(key);
  // The release is scheduled on the virtual clock, ms after the present time.
  headless::At(headless::Clock() + ms, [key] { headless::KeyUp(key); });
}

void ClickAt(int x, int y) {
  // The pointer moves before the press, so the button goes down at (x, y); it is released 70 ms
  // later.
  headless::MoveMouse(x, y);
  headless::ButtonDown(false);
  headless::At(headless::Clock() + 70, [] { headless::ButtonUp(false); });
}

TaskProcPtr LiveTask(int32_t id) {
  Task t;
  // A nonzero Find means no task has this id. The screen checks compare the returned procedure
  // against known task procedures.
  if (GameTasks.Find(id, &t) != 0) return nullptr;
  return t.proc;
}

bool TitleShown() { return LiveTask(TASK_ID_CONTROL) == TitleControl; }
bool TownReady() { return LiveTask(TASK_ID_CONTROL) == TownControl && TownPhase == TOWN_SHOWN; }

void ThroughTheShop(Director& d, uint32_t& mark, bool* sawShop) {
  d.Then([] {
    if (!TitleShown()) return false;
    Tap(KC_ENTER);  // a new game: there is no save yet
    return true;
  });
  d.Then([] {
    if (!(LiveTask(TASK_ID_SCREEN) == Opening && OpeningState == OPENING_WAIT)) return false;
    Tap(KC_ENTER);
    return true;
  });
  d.Then([&mark] {
    if (!TownReady()) return false;
    const MenuButton* offer = GameButtons.Find(1);
    // Without button 1 nothing is clicked, but mark is still set and the script moves on.
    if (offer) ClickAt(offer->x + 4, offer->y + 4);
    mark = FrameCount;
    return true;
  });
  d.Then([&mark, sawShop] {
    // The shop answers with its box, which closes on a click or by itself.
    if (ActivePopup.state == POPUP_OPEN) {
      if (sawShop) *sawShop = true;
      // With mark 200, a click goes to the screen centre on each present from frame 231 while the
      // box is open; the step cannot finish before frame 210.
      if (FrameCount > mark + 30) ClickAt(320, 240);
      return false;
    }
    return TownReady() && FrameCount >= mark + 10;
  });
}

bool Briefed() { return LiveTask(TASK_ID_CONTROL) == BriefingControlTask && Battle.phase == PH_BRIEFING; }

void IntoTheFight(Director& d, uint32_t& mark) {
  d.Then([&mark] {
    if (!Briefed()) return false;
    ClickAt(320, 240);
    mark = FrameCount;
    return true;
  });
}

std::vector<uint8_t> ReadGameFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return bytes;
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return bytes;
}

namespace {
// A task of the tests' own, above every screen's: it runs first in its pass.
constexpr int32_t END_OF_TEST_ID = 9;
constexpr int32_t END_OF_TEST_PRIORITY = TASK_PRIORITY_CONTROL + 100;
// Ends the game the first time the task runs.
int EndTheGame(int32_t) { return TASK_ABORT; }
}  // namespace

// Returns false until the war set-up task is the screen task, so the director retries. It then
// adds the end task once and returns true, so the task is not added again.
bool EndAtTheDeparture() {
  if (LiveTask(TASK_ID_SCREEN) != WarStartTask) return false;
  GameTasks.Add({END_OF_TEST_ID, EndTheGame, END_OF_TEST_PRIORITY, 0});
  return true;
}

// Open failures and short writes are ignored.
void WriteGameFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

}  // namespace testing_support
