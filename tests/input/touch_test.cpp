// Touch on the headless machine through the input floor: what the fingers
// reported together record, which edition listens, and one tap being one
// action between the touch state and the pointer button the same finger works.
#include <gtest/gtest.h>

#include <vector>

#include "app/window.h"
#include "engine/input_snapshot.h"
#include "input/events.h"
#include "input/touch.h"
#include "platform/common/event_queue.h"
#include "platform/headless/devices_script.h"
#include "platform/headless/headless.h"
#include "services/edition.h"

namespace {
using headless::FingerPoint;
constexpr headless::FingerPhase DOWN = headless::FINGER_DOWN, MOVED = headless::FINGER_MOVED,
                                UP = headless::FINGER_UP;

class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(TOUCH_EDITION, true); }
  void TearDown() override {
    DestroyMainWindow();
    SelectEdition(STANDARD_EDITION);
  }
  static void Start(const Edition& edition, bool touchScreen) {
    DestroyMainWindow();
    headless::Reset();
    SelectEdition(edition);
    headless::SetTouchScreen(touchScreen);
    ASSERT_EQ(CreateMainWindow("test", 0, 0, false), 0);
    RegisterTouch();
    PollInput();
    ResetInput();
  }
  static void Expect(int32_t down, int32_t move, int32_t x, int32_t y) {
    EXPECT_EQ(TouchDown, down);
    EXPECT_EQ(TouchMove, move);
    EXPECT_EQ(TouchX, x);
    EXPECT_EQ(TouchY, y);
  }
};

TEST_F(TouchTest, FingersReportedTogetherAreReadInOrder) {
  struct Case {
    const char* name;
    std::vector<FingerPoint> batch;
    int32_t down, move, x, y;
  } cases[] = {
      {"down then another finger's move", {{100, 120, 1, DOWN}, {200, 150, 2, MOVED}}, 1, 2, 200, 150},
      {"move then down", {{200, 150, 2, MOVED}, {100, 120, 1, DOWN}}, 2, 1, 100, 120},
      {"up only", {{300, 300, 1, UP}}, 0, 0, 0, 0},
      {"a down between ups", {{1, 1, 2, UP}, {50, 60, 1, DOWN}, {99, 99, 3, UP}}, 2, 0, 50, 60},
      {"one finger down at the picture's far corner", {{639, 479, 7, DOWN}}, 1, 0, 639, 479},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(TOUCH_EDITION, true);
    headless::TouchBatch(c.batch);
    PollInput();
    Expect(c.down, c.move, c.x, c.y);
  }
}

TEST_F(TouchTest, TheStandardEditionAndAMachineWithoutTouchOnlyClear) {
  Start(STANDARD_EDITION, true);
  EXPECT_FALSE(headless::TouchRegistered());
  plat::Event finger;  // as if one came anyway
  finger.kind = plat::EVENT_FINGER_DOWN;
  finger.place = 1;
  finger.x = finger.y = 50;
  plat::PostEvent(finger);
  PollInput();
  Expect(0, 0, 0, 0);
  EXPECT_EQ(RawInput.clicks, 0u);

  Start(TOUCH_EDITION, false);
  EXPECT_FALSE(headless::TouchRegistered());
  headless::FingerDown(1, 50, 50);
  PollInput();
  Expect(0, 0, 0, 0);
}

TEST_F(TouchTest, ATapThatNothingTookAsATouchClicksAsTheMouseDoes) {
  headless::FingerDown(1, 300, 200);
  headless::FingerUp(1, 300, 200);
  PollInput();
  TakeInputSnapshot();
  EXPECT_TRUE(Input.keys & KEY_LEFT_BUTTON);
  EXPECT_EQ(Input.x, 300);
  EXPECT_EQ(Input.y, 200);
  EXPECT_TRUE(RawInput.windowState & WIND_LEFT_RELEASED);
  EXPECT_EQ(TouchDown, 1);
  // Only the first finger works the pointer: a second one touching while it
  // is down clicks nothing more.
  ResetInput();
  headless::FingerDown(1, 10, 10);
  headless::FingerDown(2, 400, 400);
  headless::FingerUp(2, 400, 400);
  PollInput();
  EXPECT_EQ(RawInput.leftClick.x, 10);
  EXPECT_FALSE(RawInput.windowState & WIND_LEFT_RELEASED);
  EXPECT_EQ(TouchX, 400);
}

TEST_F(TouchTest, ATapThatSkipsAWaitClicksNothingAfter) {
  struct Case {
    const char* name;
    uint32_t liftAfter;  // ms after the finger went down
  } cases[] = {{"lifted after the skip", 150}, {"lifted before the wait looked", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start(TOUCH_EDITION, true);
    headless::SetClock(5000);
    headless::At(5100, [] { headless::FingerDown(1, 320, 240); });
    headless::At(5100 + c.liftAfter, [] { headless::FingerUp(1, 320, 240); });
    EXPECT_EQ(WaitSkippable(600), 0);
    EXPECT_LT(headless::Clock(), 5300u);
    EXPECT_EQ(TouchDown, 0);
    headless::SetClock(5400);
    PollInput();  // the rest of the tap, if any
    TakeInputSnapshot();
    EXPECT_FALSE(Input.keys & KEY_LEFT_BUTTON);
    EXPECT_FALSE(RawInput.windowState & (WIND_LEFT_HELD | WIND_LEFT_RELEASED));
  }
}

TEST_F(TouchTest, AResetWhileTheFingerIsDownUsesUpItsTap) {
  headless::FingerDown(1, 100, 100);
  PollInput();
  ASSERT_EQ(TouchDown, 1);
  ResetInput();  // a screen took the touch as its click
  headless::FingerMove(1, 120, 110);
  headless::FingerUp(1, 120, 110);
  PollInput();
  EXPECT_FALSE(RawInput.windowState & (WIND_LEFT_HELD | WIND_LEFT_RELEASED));
  Expect(0, 1, 120, 110);  // the move is still a touch; only its pointer is gone
  // The next tap is a tap again.
  headless::FingerDown(2, 10, 20);
  headless::FingerUp(2, 10, 20);
  PollInput();
  EXPECT_TRUE(RawInput.windowState & WIND_LEFT_RELEASED);
}

}  // namespace
