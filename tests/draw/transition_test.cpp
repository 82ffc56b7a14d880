// Screen transitions on the headless platform: every kind's effect per step,
// the skip rules, and FrameTime after every way out.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/window.h"
#include "engine/input_snapshot.h"
#include "engine/transition.h"
#include "front/buttons.h"
#include "gfx/framebuffer.h"
#include "gfx/v12.h"
#include "input/events.h"
#include "input/touch.h"
#include "platform/events.h"
#include "platform/headless/devices_script.h"
#include "platform/headless/headless.h"
#include "tests/draw/bank_builder.h"
#include "tests/support/e2e.h"

namespace {

constexpr uint8_t FILL = 0x5F;  // ramp 5, brightest: every shade level differs

// What the drawing procedures saw; the procedures are plain functions, so the
// test talks to them through this record.
struct Seen {
  std::vector<int> before, after;
  int mismatches = 0;
  int quitAtStep = -1;
  std::vector<uint8_t> source;  // the dissolve's source picture
} seen;

uint8_t* Pixels() { return FrameBuffer.pixels; }

int RefillFrame(int32_t step) {
  seen.before.push_back(step);
  std::fill(Pixels(), Pixels() + SCREEN_WIDTH * SCREEN_HEIGHT, FILL);
  if (step == seen.quitAtStep) plat::PostQuit(0);
  return 0;
}

// Expected pixel of the frame after `done` steps of a kind over the whole
// frame buffer, redrawn with FILL before every step.
uint8_t Expected(int kind, int done, int y) {
  const int s = done - 1;
  switch (kind) {
    case TRANS_BAND_FADE_IN:
    case TRANS_BAND_FADE_OUT: {
      const int c = kind == TRANS_BAND_FADE_IN ? s : 31 - s;
      return ShadeTable[std::clamp(16 - c + y % 16, 0, 16)][FILL];
    }
    case TRANS_FADE_IN: return ShadeTable[16 - s][FILL];
    case TRANS_FADE_OUT: return ShadeTable[s][FILL];
  }
  return 0;
}

int kindUnderTest = 0;
int CheckWholeFrame(int32_t done) {
  seen.after.push_back(done);
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    const uint8_t want = Expected(kindUnderTest, done, y);
    for (int x = 0; x < SCREEN_WIDTH; ++x) seen.mismatches += Pixels()[y * SCREEN_WIDTH + x] != want;
  }
  return 0;
}

class Transitions : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::ResetGameState();
    BuildColourTables();
    ASSERT_EQ(GameCanvas.AllocSlots(1), 0);
    ASSERT_EQ(GameCanvas.CreateSlot(0, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
    FrameBuffer = Surface{GameCanvas.SlotBits(0), 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH};
    ASSERT_EQ(CreateMainWindow("test", 0, 0, false), 0);
    PollInput();
    ResetInput();
    TransitionPointer = DrawMenuPointer;
    BankSys.Unload();
    seen = Seen{};
    FrameTime = 50;
  }
  void TearDown() override {
    DestroyMainWindow();
    headless::Reset();
    GameCanvas.AllocSlots(0);
    FrameBuffer = Surface{};
  }
};

TEST_F(Transitions, FadesShadeEveryRowAsTheirStepSays) {
  for (int kind : {TRANS_BAND_FADE_IN, TRANS_BAND_FADE_OUT, TRANS_FADE_IN, TRANS_FADE_OUT}) {
    SCOPED_TRACE(kind);
    seen = Seen{};
    kindUnderTest = kind;
    EXPECT_EQ(RunTransition(&FrameBuffer, kind, RefillFrame, 20, CheckWholeFrame), 0);
    const int steps = TransitionSteps(kind);
    EXPECT_EQ(seen.mismatches, 0);
    ASSERT_EQ(static_cast<int>(seen.before.size()), steps);
    for (int s = 0; s < steps; ++s) {
      EXPECT_EQ(seen.before[s], s);
      EXPECT_EQ(seen.after[s], s + 1);
    }
    EXPECT_EQ(FrameTime, 50);
  }
}

TEST_F(Transitions, BandedFadeOnTheFullFrameShadesThirtyBands) {
  // Half-way through a fade-in each band is dark at its top and clear at its
  // bottom; counting the dark-to-clear edges counts the bands.
  std::fill(Pixels(), Pixels() + SCREEN_WIDTH * SCREEN_HEIGHT, FILL);
  Transition = TransitionState{&FrameBuffer, TRANS_BAND_FADE_IN, 8};
  TransitionStep();
  int bands = 0;
  for (int y = 0; y < SCREEN_HEIGHT; ++y) {
    const uint8_t first = Pixels()[y * SCREEN_WIDTH];
    for (int x = 1; x < SCREEN_WIDTH; ++x) ASSERT_EQ(Pixels()[y * SCREEN_WIDTH + x], first);
    if (first == COLOUR_BLACK && (y == 0 || Pixels()[(y - 1) * SCREEN_WIDTH] != COLOUR_BLACK)) ++bands;
  }
  EXPECT_EQ(bands, 30);
  EXPECT_EQ(Transition.step, 9);
}

TEST_F(Transitions, BandsOfAShortTargetStayInsideIt) {
  std::fill(Pixels(), Pixels() + SCREEN_WIDTH * SCREEN_HEIGHT, FILL);
  const Surface band{Pixels(), 0, 0, SCREEN_WIDTH, 40, SCREEN_WIDTH};
  Transition = TransitionState{&band, TRANS_BAND_FADE_OUT, 31};  // c = 0: all dark
  TransitionStep();
  EXPECT_EQ(Pixels()[39 * SCREEN_WIDTH + 5], COLOUR_BLACK);
  EXPECT_EQ(Pixels()[40 * SCREEN_WIDTH + 5], FILL);
  // A picture whose pitch is -1 is walked by its width.
  std::vector<uint8_t> picture(50 * 20, FILL);
  const Surface own{picture.data(), 0, 0, 50, 20, -1};
  Transition = TransitionState{&own, TRANS_BAND_FADE_IN, 0};
  TransitionStep();
  EXPECT_EQ(std::count(picture.begin(), picture.end(), COLOUR_BLACK), 50 * 20);
}

TEST_F(Transitions, UniformFadeOfATopBandLeavesTheRest) {
  std::fill(Pixels(), Pixels() + SCREEN_WIDTH * SCREEN_HEIGHT, FILL);
  const Surface band{Pixels(), 0, 0, SCREEN_WIDTH, 100, SCREEN_WIDTH};
  const uint32_t presents = headless::PresentCount();
  ASSERT_EQ(RunTransition(&band, TRANS_FADE_OUT, nullptr, 50, nullptr), 0);
  // Seventeen steps without redrawing: every level applied one after another.
  uint8_t want = FILL;
  for (int s = 0; s <= 16; ++s) want = ShadeTable[s][want];
  EXPECT_EQ(Pixels()[99 * SCREEN_WIDTH + 639], want);
  EXPECT_EQ(Pixels()[100 * SCREEN_WIDTH], FILL);
  EXPECT_EQ(headless::PresentCount() - presents, 17u);
}

TEST_F(Transitions, DissolveCopiesOnePixelOfEveryCellPerStep) {
  // The nine offsets cover the 3 x 3 cell exactly once.
  std::set<std::pair<int, int>> offsets;
  for (int s = 0; s < 9; ++s) offsets.insert({DissolveCol[s], DissolveRow[s]});
  EXPECT_EQ(offsets.size(), 9u);

  // A source narrower and shorter than the frame lands in its top-left corner.
  constexpr int W = 100, H = 50;
  std::vector<uint8_t> source(W * H);
  for (int i = 0; i < W * H; ++i) source[i] = static_cast<uint8_t>(i % 200 + 20);
  const Surface picture{source.data(), 7, 9, W, H, -1};  // left and top are not used
  std::fill(Pixels(), Pixels() + SCREEN_WIDTH * SCREEN_HEIGHT, 3);
  Transition = TransitionState{&picture, TRANS_DISSOLVE_IN, 0};
  for (int s = 0; s < 9; ++s) {
    SCOPED_TRACE(s);
    TransitionStep();
    int wrong = 0;
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
      for (int x = 0; x < SCREEN_WIDTH; ++x) {
        bool copied = false;
        for (int k = 0; k <= s; ++k) copied |= x % 3 == DissolveCol[k] && y % 3 == DissolveRow[k];
        const uint8_t want = copied && x < W && y < H ? source[y * W + x] : 3;
        wrong += Pixels()[y * SCREEN_WIDTH + x] != want;
      }
    EXPECT_EQ(wrong, 0);
  }
}

TEST_F(Transitions, DissolveToTintTouchesEveryPixelOnce) {
  // Tinting twice would move 0x2F further than once.
  constexpr uint8_t COLOUR = 0x2F;
  ASSERT_NE(TintTable[10][TintTable[10][COLOUR]], TintTable[10][COLOUR]);
  std::fill(Pixels(), Pixels() + SCREEN_WIDTH * SCREEN_HEIGHT, COLOUR);
  ASSERT_EQ(RunTransition(&FrameBuffer, TRANS_DISSOLVE_TINT, nullptr, 90, nullptr), 0);
  EXPECT_EQ(std::count(Pixels(), Pixels() + SCREEN_WIDTH * SCREEN_HEIGHT, TintTable[10][COLOUR]),
            SCREEN_WIDTH * SCREEN_HEIGHT);
  EXPECT_EQ(Transition.step, 9);
}

// How the player acts on a running 17-step fade, and what must follow.
struct SkipCase {
  const char* name;
  void (*before)();       // done before the transition starts
  uint32_t actAtMs;       // 0: no action while it runs
  void (*action)();
  int result;
  bool completes;
  int exactSteps;         // when it does not complete: the steps shown, or -1 for "some"
};

void HoldRight() { headless::ButtonDown(true); }
// Pressed and let go at one instant, as a touchpad's tap does.
void ClickRightAtOnce() {
  headless::ButtonDown(true);
  headless::ButtonUp(true);
}
void HoldLeft() { headless::ButtonDown(false); }
void HoldEnter() { headless::KeyDown(KC_ENTER); }
void Touch() { TouchDown = 1; }
void PadPlugged() {
  headless::PlugController();
  PollInput();  // the window answers the device change and opens it
}
void PressPadButton3() { headless::SetController(plat::ControllerReading{plat::PADBTN_A}); }
void HoldPadButton3() {
  PadPlugged();
  PressPadButton3();
}
void PressPadStart() { headless::SetController(plat::ControllerReading{plat::PADBTN_START}); }
void Nothing() {}

TEST_F(Transitions, SkipRules) {
  const SkipCase cases[] = {
      {"runs to the end", Nothing, 0, nullptr, 0, true, 0},
      {"right button held at the start: first step still shown", HoldRight, 0, nullptr, 0, false, 1},
      {"Enter held at the start: first step still shown", HoldEnter, 0, nullptr, 0, false, 1},
      {"a touch at the start: first step still shown", Touch, 0, nullptr, 0, false, 1},
      {"right click half-way", Nothing, 300, HoldRight, 0, false, -1},
      {"right click of no length half-way", Nothing, 300, ClickRightAtOnce, 0, false, -1},
      {"Enter half-way", Nothing, 300, HoldEnter, 0, false, -1},
      {"left button held throughout", HoldLeft, 0, nullptr, 0, true, 0},
      {"left click half-way", Nothing, 300, HoldLeft, 0, true, 0},
      {"pad button 3 held from before: only a new press skips", HoldPadButton3, 0, nullptr, 0, true, 0},
      {"pad button 3 half-way", PadPlugged, 300, PressPadButton3, 0, false, -1},
      {"pad Start half-way", PadPlugged, 300, PressPadStart, 0, true, 0},
  };
  for (const SkipCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    FrameTime = 77;  // whatever it was before comes back
    c.before();
    PollInput();
    if (c.action) headless::At(headless::Clock() + c.actAtMs, c.action);
    const uint32_t presents = headless::PresentCount();
    EXPECT_EQ(RunTransition(&FrameBuffer, TRANS_FADE_IN, RefillFrame, 30, nullptr), c.result);
    EXPECT_EQ(FrameTime, 77);
    const int steps = static_cast<int>(seen.before.size());
    EXPECT_EQ(Transition.step, steps);
    if (c.completes) {
      EXPECT_EQ(steps, 17);
      EXPECT_EQ(headless::PresentCount() - presents, 17u);
    } else {
      if (c.exactSteps > 0) {
        EXPECT_EQ(steps, c.exactSteps);
      }
      EXPECT_GE(steps, 1);
      EXPECT_LT(steps, 17);
      // The skip shows the frame once more, as it is.
      EXPECT_EQ(headless::PresentCount() - presents, static_cast<uint32_t>(steps) + 1);
      EXPECT_EQ(TouchDown, 0);
    }
  }
}

TEST_F(Transitions, QuitWhilePresentingIsReportedAsAQuit) {
  FrameTime = 60;
  seen.quitAtStep = 3;
  EXPECT_EQ(RunTransition(&FrameBuffer, TRANS_BAND_FADE_IN, RefillFrame, 50, nullptr), TRANSITION_QUIT);
  EXPECT_EQ(FrameTime, 60);
  EXPECT_EQ(seen.before.size(), 4u);
}

TEST_F(Transitions, UnknownKindOrNoTargetIsRefusedAtOnce) {
  const uint32_t presents = headless::PresentCount();
  EXPECT_EQ(RunTransition(&FrameBuffer, 6, RefillFrame, 20, nullptr), TRANSITION_REFUSED);
  EXPECT_EQ(RunTransition(&FrameBuffer, -1, RefillFrame, 20, nullptr), TRANSITION_REFUSED);
  EXPECT_EQ(RunTransition(nullptr, TRANS_FADE_IN, RefillFrame, 20, nullptr), TRANSITION_REFUSED);
  EXPECT_EQ(FrameTime, 50);
  EXPECT_TRUE(seen.before.empty());
  EXPECT_EQ(headless::PresentCount(), presents);
}

TEST_F(Transitions, EveryStepShowsThePointer) {
  std::vector<TestPicture> cells(6, SolidPicture(1, 1, 0));
  cells.push_back(SolidPicture(3, 3, 0xE5));  // plain pointer
  cells.push_back(SolidPicture(3, 3, 0xE6));
  AttachBank(BankSys, EncodeBank(cells));
  headless::MoveMouse(200, 100);
  PollInput();
  ASSERT_EQ(RunTransition(&FrameBuffer, TRANS_BAND_FADE_IN, RefillFrame, 50, nullptr), 0);
  const std::vector<uint8_t>& shown = headless::LastFrame();
  ASSERT_EQ(shown.size(), static_cast<size_t>(SCREEN_WIDTH * SCREEN_HEIGHT));
  EXPECT_EQ(shown[100 * SCREEN_WIDTH + 200], 0xE5);
  EXPECT_EQ(shown[102 * SCREEN_WIDTH + 202], 0xE5);
  EXPECT_EQ(shown[103 * SCREEN_WIDTH + 203], FILL);
  BankSys.Unload();
}

}  // namespace
