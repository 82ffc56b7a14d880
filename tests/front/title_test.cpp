// The opening picture of a new game: its fade from dark, the wait for a new
// click or Enter, and its fade into the town.
#include "engine/input_snapshot.h"
#include "engine/screens.h"
#include "engine/tasks.h"
#include "front/title.h"
#include "gfx/framebuffer.h"
#include "gfx/v12.h"
#include "tests/front/front_fixture.h"

namespace {
using namespace testbanks;

using OpeningTest = FrontTest;

constexpr uint8_t PICTURE_COLOUR = 60;

// The opening picture must show through the expected shade level.
void DrawnLevel(int32_t counter, int expectedLevel) {
  EXPECT_EQ(Pixel(5, 5), ShadeTable[expectedLevel][PICTURE_COLOUR]) << "counter " << counter;
}

TEST_F(OpeningTest, ThePictureComesUpFromDarkWaitsAndFadesIntoTheTown) {
  std::vector<toolkit::V12Frame> frames(11, Solid(8, 8, 1));
  frames[10] = Solid(16, 16, PICTURE_COLOUR);
  AttachFrames(BankMain, frames);
  OpeningState = OPENING_FADE_IN;

  // Levels 16, 15, ... 0 over 17 frames; input held meanwhile is forgotten.
  for (int32_t c = 0; c <= 16; ++c) {
    Input.keys = KEY_ENTER;
    ASSERT_EQ(Opening(c), TASK_NEXT);
    DrawnLevel(c, 16 - c);
    EXPECT_EQ(OpeningState, c < 16 ? OPENING_FADE_IN : OPENING_WAIT) << c;
  }
  EXPECT_EQ(Input.keys, 0);

  const struct {
    uint16_t keys;
    uint8_t state;
  } waits[] = {
      {0, OPENING_WAIT},          {KEY_ESCAPE, OPENING_WAIT},         {KEY_SPACE, OPENING_WAIT},
      {KEY_ENTER, OPENING_FADE_OUT}, {KEY_LEFT_BUTTON, OPENING_FADE_OUT}, {KEY_RIGHT_BUTTON, OPENING_FADE_OUT},
  };
  for (const auto& w : waits) {
    OpeningState = OPENING_WAIT;
    Input.keys = w.keys;
    EXPECT_EQ(Opening(17), TASK_HOLD) << w.keys;
    DrawnLevel(17, 0);
    EXPECT_EQ(OpeningState, w.state) << w.keys;
  }

  // The counter enters the fade-out at 17 and counts down: 0, 0, 2 ... 14, 16.
  const int levels[] = {0, 0, 2, 4, 6, 8, 10, 12, 14, 16};
  int32_t c = 17;
  // The town is asked for once, in the frame that reaches black.
  for (int level : levels) {
    ASSERT_EQ(Opening(c), TASK_BACK);
    DrawnLevel(c, level);
    EXPECT_EQ(TakeAskedScreen(), level == 16 ? SCREEN_TOWN : SCREEN_NONE) << "counter " << c;
    --c;
  }
}

}  // namespace
