// The town: its names, the pad's cursor, and the popup's opening and closing.
#include "engine/input_snapshot.h"
#include "engine/tasks.h"
#include "front/buttons.h"
#include "front/popup.h"
#include "front/shop.h"
#include "front/town.h"
#include "gfx/framebuffer.h"
#include "gfx/text.h"
#include "gfx/v12.h"
#include "input/pad.h"
#include "player/record.h"
#include "tests/front/front_fixture.h"

namespace {
using namespace testbanks;

using TownTest = FrontTest;

// Territory of 1 or less names the ruins, 2 to 19 the town, 20 to 50 the next name, 51 to 98 the
// land and 99 or more the nation, so negative and very large values still map to a name.
TEST_F(TownTest, TheTownIsNamedByTheTerritory) {
  const struct {
    int territory;
    const char* name;
  } cases[] = {
      {-5, "Korvel Ruins"}, {0, "Korvel Ruins"}, {1, "Korvel Ruins"},  {2, "Korvel Town"},
      {19, "Korvel Town"},  {20, "Korvel Ctiy"}, {50, "Korvel Ctiy"},  {51, "Korvel Land"},
      {98, "Korvel Land"},  {99, "Korvel Nation"}, {100, "Korvel Nation"}, {32767, "Korvel Nation"},
  };
  for (const auto& c : cases) EXPECT_STREQ(TownNames[TownLevelOf(c.territory)], c.name) << c.territory;
}

// The cursor runs from -1 to 8 and -1 is never a result: down from 8 wraps to 0, up from 0 or -1
// gives 8, right always gives 0, left always 1, and no press leaves it; down wins over up and
// right over left.
TEST_F(TownTest, ThePadMovesTheShopCursor) {
  const struct {
    int32_t from;
    uint32_t pressed;
    int32_t to;
  } cases[] = {
      {-1, PAD_DOWN, 0},  {-1, PAD_UP, 8},   {0, PAD_DOWN, 1},  {0, PAD_UP, 8},   {8, PAD_DOWN, 0},
      {8, PAD_UP, 7},     {4, PAD_DOWN, 5},  {5, PAD_UP, 4},    {6, PAD_RIGHT, 0}, {-1, PAD_RIGHT, 0},
      {6, PAD_LEFT, 1},   {-1, PAD_LEFT, 1}, {3, 0, 3},
      {2, PAD_DOWN | PAD_UP, 3},        // only the first that applies
      {2, PAD_RIGHT | PAD_LEFT, 0},
  };
  for (const auto& c : cases) {
    ShopCursor = c.from;
    MoveShopCursor(c.pressed);
    EXPECT_EQ(ShopCursor, c.to) << c.from << " with " << c.pressed;
  }
}

// Runs the task list for a number of frames with the given raw input.
void RunFrames(int frames) {
  // A -1 from the task list fails the test and stops the remaining frames of this call.
  for (int i = 0; i < frames; ++i) ASSERT_NE(GameTasks.Run(), -1);
}

// Counts how often this control task runs, so a test can tell whether the popup holds it back;
// SetUp resets the count.
int ControlRuns = 0;
int CountingControl(int32_t) {
  ++ControlRuns;
  return TASK_NEXT;
}
// Counts runs of the follow-up task, reset in SetUp like the control count.
int FollowUpRuns = 0;
int FollowUp(int32_t) {
  ++FollowUpRuns;
  return TASK_NEXT;
}

class PopupTest : public FrontTest {
 protected:
  // Installs CountingControl as the control task and runs one frame so it is live before any popup
  // opens.
  void SetUp() override {
    FrontTest::SetUp();
    ControlRuns = 0;
    FollowUpRuns = 0;
    GameTasks.Add({TASK_ID_CONTROL, CountingControl, TASK_PRIORITY_CONTROL, 0});
    RunFrames(1);
  }
  // Opens a popup and runs frames until it is fully open.
  void OpenPopup(TaskProc followUp) {
    // Style 0 with four steps; up to ten frames are allowed for the window to finish opening.
    ASSERT_EQ(ShowPopup("Korvel Town", 0, followUp, 4), 0);
    for (int i = 0; i < 10 && ActivePopup.state != POPUP_OPEN; ++i) RunFrames(1);
    ASSERT_EQ(ActivePopup.state, POPUP_OPEN);
  }
  // Frames until the popup has closed (at most limit).
  int FramesToClose(int limit) {
    // Returns how many frames it took to reach POPUP_IDLE, counting the first frame as 1, or -1 if
    // it did not close within limit frames.
    for (int n = 1; n <= limit; ++n) {
      RunFrames(1);
      if (ActivePopup.state == POPUP_IDLE) return n;
    }
    return -1;
  }
};

// For a text 100 pixels wide the window is 128 wide at left 256 and waits 55 frames; with no
// follow-up given, the live control task becomes the follow-up.
TEST_F(PopupTest, ThePopupIsCentredAndSuspendsTheControlTask) {
  const int width = MeasureText("Korvel Town", FONT_NORMAL);
  ASSERT_EQ(ShowPopup("Korvel Town", 0, nullptr, 4), 0);
  EXPECT_EQ(ActivePopup.rect.width, width + 28);
  EXPECT_EQ(ActivePopup.rect.height, 40);
  EXPECT_EQ(ActivePopup.rect.left, (640 - (width + 28)) / 2);
  EXPECT_EQ(ActivePopup.rect.top, 220);
  EXPECT_EQ(ActivePopup.countdown, width / 2 + 5);
  EXPECT_EQ(ActivePopup.followUp, CountingControl);
  // One frame later the popup task has taken the control task's place, and for 20 more frames the
  // control task never runs.
  RunFrames(1);
  EXPECT_EQ(LiveTask(TASK_ID_CONTROL), nullptr);
  EXPECT_EQ(LiveTask(TASK_ID_POPUP), PopupTask);
  int before = ControlRuns;
  RunFrames(20);
  EXPECT_EQ(ControlRuns, before);
}

TEST_F(PopupTest, ThePopupClosesByItselfWhenItsTimeIsUp) {
  OpenPopup(nullptr);
  const int countdown = ActivePopup.countdown;
  // countdown frames counting down, one frame closing it, then the window
  // shrinks over its steps.
  int frames = FramesToClose(200);
  // A countdown of 55 closes after 55 + 1 + 4 + 1 = 61 frames; the next frame hands control back
  // to CountingControl.
  EXPECT_EQ(frames, countdown + 1 + 4 + 1);
  RunFrames(1);
  EXPECT_EQ(LiveTask(TASK_ID_POPUP), nullptr);
  EXPECT_EQ(LiveTask(TASK_ID_CONTROL), CountingControl);
}

// A close case: a window flag and keys applied for one frame, and whether the popup must start
// closing.
struct CloseCase {
  uint32_t windowState;
  uint16_t keys;
  bool closes;
  const char* what;
};

TEST_F(PopupTest, AClickARightButtonOrEnterAloneClosesIt) {
  const CloseCase cases[] = {
      {WIND_LEFT_RELEASED, 0, true, "left button released"},
      {WIND_RIGHT_HELD, 0, true, "right button held"},
      {WIND_LEFT_HELD, 0, false, "left button only held"},
      {0, KEY_ENTER, true, "Enter alone"},
      {0, KEY_ENTER | KEY_SPEED, false, "Enter with Shift"},
      {0, KEY_ENTER | KEY_LEFT_BUTTON, false, "Enter with a button"},
      {0, KEY_ESCAPE, false, "Escape"},
      {0, KEY_SPACE, false, "Space"},
  };
  // Each case restarts from a fresh fixture, and its flag and keys are cleared after the frame so
  // none carries into the closing frames.
  for (const CloseCase& c : cases) {
    SetUp();
    OpenPopup(FollowUp);
    RawInput.windowState |= c.windowState;
    Input.keys = c.keys;
    RunFrames(1);
    EXPECT_EQ(ActivePopup.state == POPUP_CLOSING, c.closes) << c.what;
    RawInput.windowState &= ~c.windowState;
    Input.keys = 0;
    if (c.closes) {
      // From POPUP_CLOSING five frames reach POPUP_IDLE, one more installs the follow-up, and the
      // left-release flag must be cleared by then.
      EXPECT_EQ(FramesToClose(10), 5) << c.what;
      RunFrames(1);
      EXPECT_EQ(LiveTask(TASK_ID_CONTROL), FollowUp) << c.what;
      EXPECT_EQ(RawInput.windowState & WIND_LEFT_RELEASED, 0u) << "input reset";
    }
  }
}

// Twelve frames each 16 by 40 give every button a strip of four 16 by 10 looks; all buttons are
// enabled so a click can register.
TEST_F(PopupTest, AClickWaitingInTheButtonsIsDroppedWhenItCloses) {
  // Button strips of four 16 x 10 looks.
  AttachFrames(BankMain, std::vector<toolkit::V12Frame>(12, Solid(16, 40, 5)));
  ASSERT_EQ(RestockShop(), 0);
  GameButtons.SetAllStates(BUTTON_NORMAL);
  OpenPopup(nullptr);
  // Press and release on offer button 1 while the popup is open.
  GameButtons.Update(100, 85, true);
  GameButtons.Update(100, 85, false);
  ASSERT_EQ(GameButtons.Clicked(), 1);
  Input.keys = KEY_ENTER;
  RunFrames(1);
  Input.keys = 0;
  ASSERT_GT(FramesToClose(10), 0);
  // Closing the popup must drop the waiting click and reset the buttons' group state, so the click
  // does not act once the town regains control.
  EXPECT_EQ(GameButtons.Clicked(), 0);
  EXPECT_EQ(GameButtons.GroupState(), 0);
}

}  // namespace
