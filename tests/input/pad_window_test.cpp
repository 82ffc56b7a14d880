// Pads through the input floor on the headless machine: device changes, a
// lost joystick, the snapshot's pad bits and the motors on activation.
#include <gtest/gtest.h>

#include "app/window.h"
#include "engine/input_snapshot.h"
#include "input/events.h"
#include "input/pad.h"
#include "platform/headless/devices_script.h"
#include "platform/headless/headless.h"

namespace {
class PadWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    ASSERT_EQ(CreateMainWindow("test", 0, 0, false), 0);
    PollInput();
    ResetInput();
  }
  void TearDown() override {
    DestroyMainWindow();
    headless::Reset();
    RecheckJoystick();
  }
  static uint32_t Snapshot() {
    TakeInputSnapshot();
    return PadBits();
  }
};

TEST_F(PadWindowTest, ALostJoystickReadsNothingUntilTheGameHearsOfADeviceChange) {
  headless::PlugJoystick();
  headless::SetJoystick(plat::JoystickReading{0x7FFF, 0x0000, 0x0001});
  EXPECT_EQ(Snapshot(), 0u);  // not captured before the device change arrives
  PollInput();
  EXPECT_EQ(Snapshot(), 0x1001u);
  EXPECT_EQ(Input.dirs & 0x0100, 0x0100);  // up reaches the snapshot's directions

  headless::UnplugJoystick();
  EXPECT_EQ(Snapshot(), 0u);
  EXPECT_TRUE(PadLost());
  headless::PlugJoystick();
  EXPECT_EQ(Snapshot(), 0u);  // lost stays lost until the device change is taken in
  PollInput();
  EXPECT_FALSE(PadLost());
  EXPECT_EQ(Snapshot(), 0x1001u);
}

TEST_F(PadWindowTest, ButtonFourSpeedsUpAndTheStickSteers) {
  headless::PlugController();
  PollInput();
  plat::ControllerReading r;
  r.buttons = plat::PADBTN_B;
  r.thumbLX = -20000;
  r.thumbLY = 20000;
  headless::SetController(r);
  EXPECT_EQ(Snapshot(), 0x0008u);
  EXPECT_EQ(Input.keys & KEY_SPEED, KEY_SPEED);
  EXPECT_EQ(Input.dirs, 0x0010 | 0x0100);
  // A reset forgets the stick with the bits.
  ResetInput();
  EXPECT_EQ(PadLeftStick().x, 0);
  EXPECT_EQ(PadBits(), 0u);
}

TEST_F(PadWindowTest, SwitchingAwayStopsTheMotors) {
  headless::PlugController();
  PollInput();
  StartVibration(3, 3);
  ASSERT_FALSE(headless::MotorLog().empty());
  EXPECT_EQ(headless::MotorLog().back().left, 65535);
  headless::Activate(false);
  PollInput();
  EXPECT_EQ(headless::MotorLog().back().left, 0);
  EXPECT_EQ(headless::MotorLog().back().right, 0);
  EXPECT_EQ(CurrentVibration().leftFrames, 0);
}

}  // namespace
