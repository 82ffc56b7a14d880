// FrontTest: fresh globals for every case.
#include "tests/front/front_fixture.h"

#include "engine/input.h"
#include "engine/random.h"
#include "engine/tasks.h"
#include "engine/tick.h"
#include "engine/transition.h"
#include "front/buttons.h"
#include "front/popup.h"
#include "front/town.h"
#include "gfx/framebuffer.h"
#include "platform/headless/headless.h"
#include "player/record.h"

void FrontTest::SetUp() {
  headless::Reset();
  GameTasks.Destroy();
  GameButtons.Clear();
  ResetInput();
  Input = InputState{};
  RawInput = RawInputState{};
  TransitionPointer = DrawMenuPointer;
  FrameCount = 0;
  ActivePopup = Popup{};
  ShopCursor = SHOP_CURSOR_NONE;
  RememberedHitId = -1;
  DepartureTask = nullptr;
  ResetPlayerState();
  GameRandom.SeedWith(12345);
  NewGame();
  testbanks::UseTestFrameBuffer();
  testbanks::UseTestColourTables();
  testbanks::LoadTestFonts();
}

void FrontTest::TearDown() {
  GameTasks.Destroy();
  GameButtons.Clear();
}

TaskProcPtr LiveTask(int32_t id) {
  Task t;
  if (GameTasks.Find(id, &t) != 0) return nullptr;
  return t.proc;
}
