// The input floor's door on the headless machine: what each of the
// platform's events leaves in the raw input, the window's state and the run.
#include <gtest/gtest.h>

#include "app/window.h"
#include "engine/input_snapshot.h"
#include "engine/key_bindings.h"
#include "gfx/framebuffer.h"
#include "input/events.h"
#include "platform/common/event_queue.h"
#include "platform/events.h"
#include "platform/headless/headless.h"

namespace {
class EventsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::Reset();
    RawInput = RawInputState{};
    ASSERT_EQ(CreateMainWindow("test", 0, 0, false), 0);
    ASSERT_EQ(PollInput(), 0);  // the activation of the new window
    ResetInput();
  }
  void TearDown() override {
    DestroyMainWindow();
    headless::Reset();
  }
};

TEST_F(EventsTest, AButtonLetGoUnseenIsLetGoAtTheNextPollWithoutCountingAsAClickDone) {
  struct Case {
    bool right;
    uint32_t held;
    uint16_t key;
  } cases[] = {{false, WIND_LEFT_HELD, KEY_LEFT_BUTTON}, {true, WIND_RIGHT_HELD, KEY_RIGHT_BUTTON}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right ? "right" : "left");
    ResetInput();
    headless::MoveMouse(50, 60);
    headless::ButtonDown(c.right);
    PollInput();
    TakeInputSnapshot();
    EXPECT_TRUE(Input.keys & c.key);
    EXPECT_TRUE(RawInput.windowState & c.held);
    headless::MoveMouse(700, 60);  // off the window, where it is let go
    headless::LetGoUnseen(c.right);
    PollInput();
    EXPECT_FALSE(RawInput.windowState & c.held);
    EXPECT_FALSE(RawInput.windowState & WIND_LEFT_RELEASED);
    TakeInputSnapshot();
    EXPECT_FALSE(Input.keys & c.key);
  }
}

TEST_F(EventsTest, AltKeysAreTheSystemsAndTheCloseBoxAloneEndsTheRun) {
  headless::KeyDown(KC_SPACE);
  headless::ButtonDown(false);
  ASSERT_EQ(PollInput(), 0);
  headless::AltKeyDown(KC_F4);
  EXPECT_EQ(PollInput(), 0);  // Alt+F4 does not close the game ...
  TakeInputSnapshot();
  EXPECT_EQ(Input.keys, 0);  // ... and whatever was held is forgotten
  headless::AltKeyDown(KC_ENTER);
  PollInput();
  TakeInputSnapshot();
  EXPECT_EQ(Input.keys, 0);  // no Enter for the game either

  headless::PressCloseBox();
  EXPECT_EQ(PollInput(), -1);
  int code = -5;
  EXPECT_TRUE(plat::QuitPosted(&code));
  EXPECT_EQ(code, 0);
  EXPECT_EQ(PollInput(), -1);  // and stays so for every wait after
}

// The touch edition's buttons for the war's commands press the keys the
// player's controls give pause, rush and fast speed, as the keys themselves
// would: held while the button is, gone once it is let go.
TEST_F(EventsTest, ThePagesWarCommandsPressTheKeysThePlayersControlsGiveThem) {
  ActionBindings rebound = DefaultBindings();
  rebound[ACTION_CANCEL].keys[0] = 'P';
  rebound[ACTION_RUSH] = ActionBinding{{KC_NONE, 'R'}, 0};
  rebound[ACTION_RUN_FAST] = ActionBinding{};
  struct Case {
    const char* what;
    const ActionBindings* bindings;
    uint16_t pause, rush, fast;  // the key word's bits each command sets
  } cases[] = {
      {"as the game was made", &DefaultBindings(), KEY_ESCAPE, KEY_SPACE, KEY_SPEED},
      {"P pauses, R rushes, nothing hurries", &rebound, KEY_ESCAPE, KEY_SPACE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UseBindings(*c.bindings);
    const uint16_t wanted[plat::WAR_COMMANDS] = {c.pause, c.rush, c.fast};
    for (uint8_t command = 0; command < plat::WAR_COMMANDS; ++command) {
      SCOPED_TRACE(command);
      ResetInput();
      plat::Event e;
      e.kind = plat::EVENT_COMMAND_DOWN;
      e.command = command;
      plat::PostEvent(e);
      PollInput();
      TakeInputSnapshot();
      EXPECT_EQ(Input.keys, wanted[command]);
      TakeInputSnapshot();
      EXPECT_EQ(Input.keys, wanted[command]) << "held while the button is";
      e.kind = plat::EVENT_COMMAND_UP;
      plat::PostEvent(e);
      PollInput();
      TakeInputSnapshot();
      EXPECT_EQ(Input.keys, 0);
    }
  }
  RestoreDefaultBindings();
}

TEST_F(EventsTest, TheSystemPointerHidesOverThePictureOfTheActiveWindowOnly) {
  const struct {
    const char* what;
    void (*act)();
    bool shown;
  } steps[] = {
      {"over the picture", [] { headless::MoveMouse(100, 100); }, false},
      {"off it", [] { headless::MoveMouse(-3, 100); }, true},
      {"back over it", [] { headless::MoveMouse(639, 479); }, false},
      {"over it, the window inactive", [] { headless::Activate(false); headless::MoveMouse(10, 10); }, true},
      {"over it, active again", [] { headless::Activate(true); headless::MoveMouse(12, 10); }, false},
  };
  for (const auto& s : steps) {
    s.act();
    PollInput();
    EXPECT_EQ(headless::CursorShown(), s.shown) << s.what;
  }
}

TEST_F(EventsTest, FramesRunOnlyWhileTheWindowIsActiveAndNotMinimised) {
  EXPECT_TRUE(GameWindowShown());
  headless::Minimise();
  PollInput();
  EXPECT_FALSE(GameWindowShown());
  headless::Activate(true);  // restored by activation
  PollInput();
  EXPECT_TRUE(GameWindowShown());
  headless::Activate(false);
  PollInput();
  EXPECT_FALSE(GameWindowShown());
}

TEST_F(EventsTest, AnExposedOrActivatedWindowShowsItsFrameAgain) {
  ASSERT_EQ(GameCanvas.AllocSlots(1), 0);
  ASSERT_EQ(GameCanvas.CreateSlot(0, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
  const uint32_t presents = headless::PresentCount();
  headless::Expose();
  PollInput();
  EXPECT_EQ(headless::PresentCount(), presents + 1);
  headless::Activate(true);
  PollInput();
  EXPECT_EQ(headless::PresentCount(), presents + 2);
  headless::Activate(false);  // nothing to show while in the background
  PollInput();
  EXPECT_EQ(headless::PresentCount(), presents + 2);
  GameCanvas.AllocSlots(0);
}

}  // namespace
