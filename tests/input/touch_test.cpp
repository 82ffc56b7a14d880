// Touch on the headless machine through the game window's procedure: what a
// batch of points records, which edition listens, and one tap being one
// action between the touch state and the pointer messages of the same finger.
#include <gtest/gtest.h>

#include "services/edition.h"
#include "services/messagebox.h"
#include "app/window.h"
#include "engine/input_snapshot.h"
#include "input/touch.h"
#include "platform/common/touch_batches.h"
#include "platform/headless/devices_script.h"
#include "platform/headless/headless.h"

namespace {
using plat::TouchInput;
constexpr uint32_t DOWN = plat::TOUCHEVENTF_DOWN, MOVE = plat::TOUCHEVENTF_MOVE, UP = plat::TOUCHEVENTF_UP;

class TouchTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(TOUCH_EDITION, true); }
  void TearDown() override {
    MainWindow.Destroy();
    SelectEdition(STANDARD_EDITION);
  }
  static void Start(const Edition& edition, bool touchScreen) {
    MainWindow.Destroy();
    headless::Reset();
    SelectEdition(edition);
    headless::SetTouchScreen(touchScreen);
    ASSERT_EQ(MainWindow.CreateMainWindow("test", 0, 0, false), 0);
    RegisterTouch();
    PumpMessages();
    ResetInput();
  }
  static void Expect(int32_t down, int32_t move, int32_t x, int32_t y) {
    EXPECT_EQ(TouchDown, down);
    EXPECT_EQ(TouchMove, move);
    EXPECT_EQ(TouchX, x);
    EXPECT_EQ(TouchY, y);
  }
};

TEST_F(TouchTest, PointsAreWholePixelsCutFromHundredths) {
  headless::TouchBatch({TouchInput{123456, 78999, 7, DOWN}});
  PumpMessages();
  Expect(1, 0, 1234, 789);
}

TEST_F(TouchTest, ABatchIsReadInOrder) {
  struct Case {
    const char* name;
    std::vector<TouchInput> batch;
    int32_t down, move, x, y;
  } cases[] = {
      {"down then another finger's move", {{10000, 12000, 1, DOWN}, {20000, 15000, 2, MOVE}}, 1, 2, 200, 150},
      {"move then down", {{20000, 15000, 2, MOVE}, {10000, 12000, 1, DOWN}}, 2, 1, 100, 120},
      {"up only", {{30000, 30000, 1, UP}}, 0, 0, 0, 0},
      {"a down between ups", {{1, 1, 2, UP}, {5000, 6000, 1, DOWN}, {9900, 9900, 3, UP}}, 2, 0, 50, 60},
      {"down and move in one point counts as down", {{4000, 4000, 1, DOWN | MOVE}}, 1, 0, 40, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetTouch();
    headless::TouchBatch(c.batch);
    PumpMessages();
    Expect(c.down, c.move, c.x, c.y);
  }
}

TEST_F(TouchTest, TheStandardEditionAndAMachineWithoutTouchOnlyClear) {
  Start(STANDARD_EDITION, true);
  EXPECT_FALSE(headless::TouchRegistered());
  plat::PostTouchBatch({TouchInput{5000, 5000, 1, DOWN}});  // as if one came anyway
  PumpMessages();
  Expect(0, 0, 0, 0);

  Start(TOUCH_EDITION, false);
  EXPECT_FALSE(headless::TouchRegistered());
  headless::FingerDown(1, 50, 50);
  PumpMessages();
  Expect(0, 0, 0, 0);
}

TEST_F(TouchTest, ATapThatNothingTookAsATouchClicksAsTheMouseDoes) {
  headless::FingerDown(1, 300, 200);
  headless::FingerUp(1, 300, 200);
  PumpMessages();
  TakeInputSnapshot();
  EXPECT_TRUE(Input.keys & KEY_LEFT_BUTTON);
  EXPECT_EQ(Input.x, 300);
  EXPECT_EQ(Input.y, 200);
  EXPECT_TRUE(RawInput.windowState & WIND_LEFT_RELEASED);
  EXPECT_EQ(TouchDown, 1);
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
    PumpMessages();  // the rest of the tap, if any
    TakeInputSnapshot();
    EXPECT_FALSE(Input.keys & KEY_LEFT_BUTTON);
    EXPECT_FALSE(RawInput.windowState & (WIND_LEFT_HELD | WIND_LEFT_RELEASED));
  }
}

TEST_F(TouchTest, AResetWhileTheFingerIsDownUsesUpItsTap) {
  headless::FingerDown(1, 100, 100);
  PumpMessages();
  ASSERT_EQ(TouchDown, 1);
  ResetInput();  // a screen took the touch as its click
  headless::FingerMove(1, 120, 110);
  headless::FingerUp(1, 120, 110);
  PumpMessages();
  EXPECT_FALSE(RawInput.windowState & (WIND_LEFT_HELD | WIND_LEFT_RELEASED));
  Expect(0, 1, 120, 110);  // the move is still a touch; only its pointer is gone
  // The next tap is a tap again.
  headless::FingerDown(2, 10, 20);
  headless::FingerUp(2, 10, 20);
  PumpMessages();
  EXPECT_TRUE(RawInput.windowState & WIND_LEFT_RELEASED);
}

}  // namespace
