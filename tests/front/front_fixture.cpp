// FrontTest: fresh globals for every case.
#include "tests/front/front_fixture.h"

#include "engine/input_snapshot.h"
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

// A fixed seed before NewGame makes every later random draw repeat from case to case; the test
// fonts, colours and frame buffer are installed last.
void FrontTest::SetUp() {
  testing_support::ResetGameState();
  TransitionPointer = DrawMenuPointer;
  GameRandom.SeedWith(12345);
  NewGame();
  testbanks::UseTestFrameBuffer();
  testbanks::UseTestColourTables();
  testbanks::LoadTestFonts();
}

// Ends the tasks and buttons so none left by one case runs or is found in the next.
void FrontTest::TearDown() {
  GameTasks.Destroy();
  GameButtons.Clear();
}
