// Frame pacing on the virtual clock, the input snapshot and the skippable wait.
#include <gtest/gtest.h>

#include <vector>

#include "app/window.h"
#include "engine/input_snapshot.h"
#include "input/events.h"
#include "input/pad.h"
#include "input/touch.h"
#include "platform/headless/devices_script.h"
#include "platform/headless/headless.h"
#include "engine/reset.h"

namespace {
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetEngineState();
    headless::Reset();
    ASSERT_EQ(CreateMainWindow("test", 0, 0, false), 0);
    PollInput();  // the activation of the new window
    ResetInput();
  }
  void TearDown() override { DestroyMainWindow(); }

  // Takes in what the script queued, then takes a snapshot.
  void Snapshot() {
    PollInput();
    TakeInputSnapshot();
  }
};

// Each keypad digit and the key that shares its place (arrows, Home, End...)
// steer alike, and no two places steer the same way.
TEST_F(InputTest, BothKeysOfAKeypadPlaceSteerAlike) {
  const int pairs[][2] = {
      {KC_PAD0, KC_INSERT}, {KC_PAD1, KC_END}, {KC_PAD2, KC_DOWN},  {KC_PAD3, KC_PAGE_DOWN},
      {KC_PAD4, KC_LEFT},   {KC_PAD6, KC_RIGHT}, {KC_PAD7, KC_HOME}, {KC_PAD8, KC_UP},
      {KC_PAD9, KC_PAGE_UP},
  };
  uint16_t seen = 0;
  for (const auto& pair : pairs) {
    uint16_t dirs[2];
    for (int k = 0; k < 2; ++k) {
      headless::KeyDown(pair[k]);
      Snapshot();
      dirs[k] = Input.dirs;
      EXPECT_EQ(Input.keys, 0) << pair[k];
      headless::KeyUp(pair[k]);
      Snapshot();
      EXPECT_EQ(Input.dirs, 0) << pair[k];
    }
    EXPECT_NE(dirs[0], 0) << pair[0];
    EXPECT_EQ(dirs[0], dirs[1]) << pair[0];
    EXPECT_EQ(seen & dirs[0], 0) << pair[0];
    seen |= dirs[0];
  }
}

TEST_F(InputTest, KeysAndKeypadReachTheSnapshot) {
  headless::KeyDown(KC_SHIFT);
  headless::KeyDown(KC_SPACE);
  headless::KeyDown(KC_UP);
  Snapshot();
  EXPECT_EQ(Input.keys, 0x0003);
  EXPECT_EQ(Input.dirs, 0x0100);
  headless::KeyUp(KC_UP);
  headless::KeyDown(KC_PAD8);
  Snapshot();
  EXPECT_EQ(Input.dirs, 0x0100);
  headless::KeyUp(KC_SHIFT);
  headless::KeyUp(KC_SPACE);
  headless::KeyUp(KC_PAD8);
  Snapshot();
  EXPECT_EQ(Input.keys, 0);
  EXPECT_EQ(Input.dirs, 0);
}

// V and S are the system keys' letters: the snapshot holds them only with
// Ctrl, so alone they leave the key word (and the screens' exact tests of
// it, such as Enter alone) as they were.
TEST_F(InputTest, SystemKeyLettersCountOnlyWithCtrl) {
  struct Case {
    const char* name;
    std::vector<int> held;
    uint16_t keys;
  };
  const Case cases[] = {
      {"Ctrl+V", {KC_CTRL, 'V'}, KEY_CTRL | KEY_VERSION},
      {"Ctrl+S", {KC_CTRL, 'S'}, KEY_CTRL | KEY_SCREENSHOT},
      {"V alone", {'V'}, 0},
      {"S with Enter", {'S', KC_ENTER}, KEY_ENTER},
      {"Ctrl with another letter", {KC_CTRL, 'D'}, KEY_CTRL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetInput();
    for (int key : c.held) headless::KeyDown(key);
    Snapshot();
    EXPECT_EQ(Input.keys, c.keys);
    for (int key : c.held) headless::KeyUp(key);
    Snapshot();
  }
  // A Ctrl+V tapped between two snapshots is seen once, like any key.
  ResetInput();
  headless::KeyDown(KC_CTRL);
  headless::KeyDown('V');
  headless::KeyUp('V');
  headless::KeyUp(KC_CTRL);
  Snapshot();
  EXPECT_EQ(Input.keys, KEY_CTRL | KEY_VERSION);
  Snapshot();
  EXPECT_EQ(Input.keys, 0);
}

// Pad buttons the player gave to V and to Ctrl: V counts only with Ctrl, as
// the key does; the pad word the game reads (and a recording keeps) holds
// what the buttons are bound to, not the buttons.
TEST_F(InputTest, PadButtonsGivenToActionsReachTheSnapshotAsTheirKeysWould) {
  ActionBindings b = DefaultBindings();
  b[ACTION_VERSION].pad = PAD_BUTTON5;
  b[ACTION_ALL_HIT_POINTS].pad = PAD_BUTTON6;
  b[ACTION_CONFIRM].pad = PAD_BUTTON7;
  UseBindings(b);
  headless::PlugController();
  PollInput();
  struct Case {
    const char* name;
    uint16_t buttons;
    uint8_t trigger;
    uint16_t keys;
    uint32_t pad;
  } cases[] = {
      {"the left shoulder: V alone", plat::PADBTN_LEFT_SHOULDER, 0, 0, 0},
      {"both shoulders: Ctrl+V", plat::PADBTN_LEFT_SHOULDER | plat::PADBTN_RIGHT_SHOULDER, 0,
       KEY_VERSION | KEY_CTRL, 0},
      {"the left trigger: confirm's button", 0, 255, 0, PAD_BUTTON3},
      {"A: nothing now", plat::PADBTN_A, 0, 0, 0},
      {"B: still running fast", plat::PADBTN_B, 0, KEY_SPEED, PAD_BUTTON4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    plat::ControllerReading r;
    r.buttons = c.buttons;
    r.leftTrigger = c.trigger;
    headless::SetController(r);
    Snapshot();
    EXPECT_EQ(Input.keys, c.keys);
    EXPECT_EQ(PadBits() & 0xFFFF, c.pad);
    headless::SetController(plat::ControllerReading{});
    Snapshot();
  }
  RestoreDefaultBindings();
}

TEST_F(InputTest, AHeldKeyIsOnePressWhileTheKeyboardRepeatsIt) {
  // A screen takes the press and clears it, as the shop's restock and a
  // closing popup do; the keyboard's repeats must not bring it back.
  headless::SetClock(1000);
  headless::HoldKey(KC_TAB, 1500);
  Snapshot();
  ASSERT_TRUE(Input.keys & KEY_TAB);
  ForgetHeldKeys(KEY_TAB, 0);
  for (uint32_t t = 1100; t < 2500; t += 100) {
    headless::SetClock(t);
    Snapshot();
    EXPECT_FALSE(Input.keys & KEY_TAB) << "at " << t;
  }
  headless::SetClock(2600);  // let go
  Snapshot();
  headless::KeyDown(KC_TAB);
  Snapshot();
  EXPECT_TRUE(Input.keys & KEY_TAB);
}

// A key pressed and let go between two snapshots reads as down in the next
// one only; a snapshot no frame used hands its taps on to the next.
TEST_F(InputTest, AKeyTappedBetweenSnapshotsIsSeenOnce) {
  headless::KeyDown(KC_ENTER);
  headless::KeyUp(KC_ENTER);
  headless::KeyDown(KC_UP);
  headless::KeyUp(KC_UP);
  Snapshot();
  EXPECT_EQ(Input.keys, KEY_ENTER);
  EXPECT_EQ(Input.dirs, DIR_UP);
  Snapshot();
  EXPECT_EQ(Input.keys, 0);
  EXPECT_EQ(Input.dirs, 0);

  headless::KeyDown(KC_ESCAPE);
  headless::KeyUp(KC_ESCAPE);
  Snapshot();
  KeepTaps();  // no frame was due
  Snapshot();
  EXPECT_EQ(Input.keys, KEY_ESCAPE);
  Snapshot();
  EXPECT_EQ(Input.keys, 0);

  // A reset forgets a tap no frame has seen yet.
  headless::KeyDown(KC_SPACE);
  headless::KeyUp(KC_SPACE);
  PollInput();
  ResetInput();
  Snapshot();
  EXPECT_EQ(Input.keys, 0);
}

TEST_F(InputTest, ShortClickIsSeenOnceAtItsPressPosition) {
  headless::MoveMouse(100, 200);
  headless::ButtonDown(false);
  headless::MoveMouse(150, 250);
  headless::ButtonUp(false);
  Snapshot();
  EXPECT_TRUE(Input.keys & KEY_LEFT_BUTTON);
  EXPECT_EQ(Input.x, 100);
  EXPECT_EQ(Input.y, 200);
  Snapshot();
  EXPECT_FALSE(Input.keys & KEY_LEFT_BUTTON);
  EXPECT_EQ(Input.x, 150);
}

// A click pressed and let go before a frame ran (a touchpad's tap) is seen by
// the frame that runs, once, at its press position; the button counts as held
// for that frame too, for the screens that read the held buttons.
TEST_F(InputTest, AClickLetGoBeforeAFrameRanIsSeenByTheFrameThatRuns) {
  struct Case {
    bool right;
    uint16_t key;
    uint32_t held;
  } cases[] = {{false, KEY_LEFT_BUTTON, WIND_LEFT_HELD}, {true, KEY_RIGHT_BUTTON, WIND_RIGHT_HELD}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.right ? "right" : "left");
    ResetInput();
    headless::MoveMouse(100, 200);
    headless::ButtonDown(c.right);
    headless::ButtonUp(c.right);
    headless::MoveMouse(300, 300);
    Snapshot();
    EXPECT_TRUE(Input.keys & c.key);
    KeepTaps();  // no frame was due
    headless::MoveMouse(310, 310);
    Snapshot();  // the frame that runs
    EXPECT_TRUE(Input.keys & c.key);
    EXPECT_EQ(Input.x, 100);
    EXPECT_EQ(Input.y, 200);
    EXPECT_TRUE(RawInput.windowState & c.held);
    Snapshot();
    EXPECT_FALSE(Input.keys & c.key);
    EXPECT_FALSE(RawInput.windowState & c.held);
    EXPECT_EQ(Input.x, 310);
  }
}

// Of two clicks before a frame, the first one pressed is the one reported,
// also when a snapshot that ran no frame came between them.
TEST_F(InputTest, TheFirstClickKeptWaitingWinsOverALaterOne) {
  headless::MoveMouse(10, 20);
  headless::ButtonDown(false);
  headless::ButtonUp(false);
  Snapshot();
  KeepTaps();
  headless::MoveMouse(30, 40);
  headless::ButtonDown(false);
  headless::ButtonUp(false);
  Snapshot();
  EXPECT_TRUE(Input.keys & KEY_LEFT_BUTTON);
  EXPECT_EQ(Input.x, 10);
  Snapshot();
  EXPECT_FALSE(Input.keys & KEY_LEFT_BUTTON);
}

TEST_F(InputTest, LeftClickWinsOverRightClickBetweenSnapshots) {
  headless::MoveMouse(10, 20);
  headless::ButtonDown(false);
  headless::ButtonUp(false);
  headless::MoveMouse(30, 40);
  headless::ButtonDown(true);
  headless::ButtonUp(true);
  Snapshot();
  EXPECT_TRUE(Input.keys & KEY_LEFT_BUTTON);
  EXPECT_FALSE(Input.keys & KEY_RIGHT_BUTTON);
  EXPECT_EQ(Input.x, 10);
  Snapshot();
  EXPECT_FALSE(Input.keys & (KEY_LEFT_BUTTON | KEY_RIGHT_BUTTON));
}

TEST_F(InputTest, PointerOutsideTheWindowIsClamped) {
  headless::MoveMouse(-30, -4);
  Snapshot();
  EXPECT_EQ(Input.x, 0);
  EXPECT_EQ(Input.y, 0);
  headless::MoveMouse(900, 700);
  Snapshot();
  EXPECT_EQ(Input.x, 639);
  EXPECT_EQ(Input.y, 479);
}

TEST_F(InputTest, SwitchingAwayReleasesHeldKeysAndButtons) {
  headless::KeyDown(KC_SPACE);
  headless::ButtonDown(false);
  headless::Activate(false);
  Snapshot();
  EXPECT_EQ(Input.keys & (KEY_SPACE | KEY_LEFT_BUTTON), 0);
  EXPECT_FALSE(GameWindowShown());
}

TEST_F(InputTest, PacingRunsEveryFiftyMillisecondsAndDropsMissedFrames) {
  headless::SetClock(1000);
  EXPECT_EQ(FrameIsDue(), 0);  // starts the clock
  headless::SetClock(1001);
  EXPECT_EQ(FrameIsDue(), 1);
  EXPECT_EQ(FrameDue, 1050u);
  headless::SetClock(1050);
  EXPECT_EQ(FrameIsDue(), 0);
  headless::SetClock(1051);
  EXPECT_EQ(FrameIsDue(), 1);
  // A one-second pause: one frame, then the due time is the first step
  // not earlier than now.
  headless::SetClock(2077);
  EXPECT_EQ(FrameIsDue(), 1);
  EXPECT_EQ(FrameDue, 2100u);
  EXPECT_EQ(FrameIsDue(), 0);
}

TEST_F(InputTest, SkippableWaitEndsByTimeOrRightClickEnterPadButton3OrTouchButNotLeftClick) {
  struct Case {
    const char* name;
    void (*act)();
    bool early;
  } cases[] = {
      {"nothing", [] {}, false},
      {"left click", [] { headless::ButtonDown(false); headless::ButtonUp(false); }, false},
      {"right click", [] { headless::ButtonDown(true); headless::ButtonUp(true); }, true},
      {"enter", [] { headless::KeyDown(KC_ENTER); }, true},
      {"pad button 3", [] { headless::SetController(plat::ControllerReading{plat::PADBTN_A}); }, true},
      {"pad button 4", [] { headless::SetController(plat::ControllerReading{plat::PADBTN_B}); }, false},
      {"a touch", [] { TouchDown = 1; }, true},
  };
  for (const Case& c : cases) {
    headless::Reset();
    headless::PlugController();
    CreateMainWindow("test", 0, 0, false);
    PollInput();
    ResetInput();
    headless::SetClock(5000);
    headless::At(5100, c.act);
    EXPECT_EQ(WaitSkippable(600), 0) << c.name;
    uint32_t took = headless::Clock() - 5000;
    if (c.early) {
      EXPECT_LT(took, 200u) << c.name;
    } else {
      EXPECT_GE(took, 600u) << c.name;
      EXPECT_LT(took, 620u) << c.name;
    }
    headless::KeyUp(KC_ENTER);
    EXPECT_EQ(TouchDown, 0) << c.name;
  }
}

TEST_F(InputTest, SkippableWaitReportsAQuit) {
  headless::At(headless::Clock() + 10, [] { headless::PressCloseBox(); });
  EXPECT_EQ(WaitSkippable(600), -1);
}
}  // namespace
