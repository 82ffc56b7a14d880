// The menu button group: its hover, press and click state machine, its list
// operations, how it draws, and the pointer picture it chooses.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input_snapshot.h"
#include "engine/tasks.h"
#include "engine/tick.h"
#include "front/buttons.h"
#include "gfx/framebuffer.h"
#include "gfx/v12.h"
#include "tests/draw/bank_builder.h"

namespace {

// A 20 x 40 strip: four looks of 10 rows, in colours 1 (disabled) to 4
// (pressed).
TestPicture Strip() {
  // Every pixel is overwritten below, so the 0 fill only sizes the picture; rows 0..9 get colour
  // 1, 10..19 colour 2, 20..29 colour 3 and 30..39 colour 4.
  TestPicture p = SolidPicture(20, 40, 0);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 20; ++x) p.px[y * 20 + x] = 1 + y / 10;
  return p;
}

class Buttons : public ::testing::Test {
 protected:
  // Each test starts from two enabled buttons and a disabled third, all in one row at y 10 and 30
  // pixels apart, so the points listed further down fall on exactly one button or on none.
  void SetUp() override {
    BuildColourTables();
    AttachBank(bank, EncodeBank(std::vector<TestPicture>{Strip()}));
    // Add returns 0 on success; ASSERT stops the test here, because later checks rely on all three
    // buttons being present.
    ASSERT_EQ(group.Add(1, 10, 10, &bank, 0, BUTTON_NORMAL), 0);
    ASSERT_EQ(group.Add(2, 40, 10, &bank, 0, BUTTON_NORMAL), 0);
    ASSERT_EQ(group.Add(3, 70, 10, &bank, 0, BUTTON_DISABLED), 0);
  }
  CV12 bank;
  MenuButtons group;
};

// One step is either a pointer update or an acknowledgement, followed by every value the group
// must report after it.
struct Step {
  enum Kind { UPDATE, ACKNOWLEDGE } kind;
  int x, y;
  bool held;
  // Expected afterwards.
  uint16_t selected;
  uint8_t groupState;
  uint16_t hit;
  uint16_t clicked;
  // Button 3 is disabled in every scenario, so U and Ack always expect BUTTON_DISABLED for it.
  uint8_t states[3];
};

// s1 and s2 are the expected states of buttons 1 and 2; in these steps 1 is normal, 2 hovered, 3
// pressed and 4 clicked, and the group state uses 0 idle, 2 hover, 3 pressed and 4 clicked.
Step U(int x, int y, bool held, uint16_t sel, uint8_t gs, uint16_t hit, uint16_t clicked, uint8_t s1, uint8_t s2) {
  return Step{Step::UPDATE, x, y, held, sel, gs, hit, clicked, {s1, s2, BUTTON_DISABLED}};
}
// After an acknowledgement the group reports no selection, state 0, no hit and no click.
Step Ack(uint8_t s1, uint8_t s2) { return Step{Step::ACKNOWLEDGE, 0, 0, false, 0, 0, 0, 0, {s1, s2, BUTTON_DISABLED}}; }

// Points: on button 1 (15, 15), on button 2 (45, 15), on the disabled button 3
// (75, 15), empty space (5, 50).
struct Scenario {
  const char* name;
  std::vector<Step> steps;
};

TEST_F(Buttons, StateMachine) {
  // The scenarios fix these rules: a click happens only when the pointer is released over the same
  // enabled button it was pressed on. A pressed button that the pointer has left shows as hovered
  // and reports no hit. Once clicked, the group ignores the pointer until Acknowledge. A press
  // that starts on empty space or on the disabled button puts the group in state 3 with nothing
  // selected, and no button hovers until it is released. The edge steps show a hit box of x 10..29
  // and y 10..19, one 20 x 10 look of the strip.
  const std::vector<Scenario> scenarios = {
      {"hover", {U(15, 15, false, 1, 2, 1, 0, 2, 1)}},
      {"hover then leave", {U(15, 15, false, 1, 2, 1, 0, 2, 1), U(5, 50, false, 0, 0, 0, 0, 1, 1)}},
      {"hover one then the other",
       {U(15, 15, false, 1, 2, 1, 0, 2, 1), U(45, 15, false, 2, 2, 2, 0, 1, 2), U(15, 15, false, 1, 2, 1, 0, 2, 1)}},
      {"click and acknowledge",
       {U(15, 15, false, 1, 2, 1, 0, 2, 1), U(15, 15, true, 1, 3, 1, 0, 3, 1), U(16, 16, false, 1, 4, 1, 1, 4, 1),
        U(45, 15, false, 1, 4, 1, 1, 4, 1), U(45, 15, true, 1, 4, 1, 1, 4, 1), Ack(1, 1)}},
      {"press without hover first", {U(45, 15, true, 2, 3, 2, 0, 1, 3), U(45, 15, false, 2, 4, 2, 2, 1, 4)}},
      {"press on 1, drag to 2, release: no click, 2 hovered",
       {U(15, 15, true, 1, 3, 1, 0, 3, 1), U(45, 15, true, 1, 3, 0, 0, 2, 1), U(45, 15, false, 2, 2, 2, 0, 1, 2)}},
      {"press on 1, drag off and back, release: click",
       {U(15, 15, true, 1, 3, 1, 0, 3, 1), U(5, 50, true, 1, 3, 0, 0, 2, 1), U(15, 15, true, 1, 3, 1, 0, 3, 1),
        U(15, 15, false, 1, 4, 1, 1, 4, 1)}},
      {"press on 1, release on empty space",
       {U(15, 15, true, 1, 3, 1, 0, 3, 1), U(5, 50, false, 0, 0, 0, 0, 1, 1)}},
      {"press on empty space, drag onto 1, release: no click, 1 hovered",
       {U(5, 50, true, 0, 3, 0, 0, 1, 1), U(15, 15, true, 0, 3, 0, 0, 1, 1), U(15, 15, false, 1, 2, 1, 0, 2, 1)}},
      {"disabled button never hovers or clicks",
       {U(75, 15, false, 0, 0, 0, 0, 1, 1), U(75, 15, true, 0, 3, 0, 0, 1, 1), U(75, 15, false, 0, 0, 0, 0, 1, 1)}},
      {"edges of the hit rectangle",
       {U(10, 10, false, 1, 2, 1, 0, 2, 1), U(29, 19, false, 1, 2, 1, 0, 2, 1), U(30, 15, false, 0, 0, 0, 0, 1, 1),
        U(15, 20, false, 0, 0, 0, 0, 1, 1), U(9, 15, false, 0, 0, 0, 0, 1, 1)}},
  };
  for (const Scenario& s : scenarios) {
    SCOPED_TRACE(s.name);
    // The group is rebuilt for each scenario, so no selection or press carries over from the one
    // before.
    group.Clear();
    group.Add(1, 10, 10, &bank, 0, BUTTON_NORMAL);
    group.Add(2, 40, 10, &bank, 0, BUTTON_NORMAL);
    group.Add(3, 70, 10, &bank, 0, BUTTON_DISABLED);
    for (size_t i = 0; i < s.steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i));
      const Step& st = s.steps[i];
      if (st.kind == Step::UPDATE)
        group.Update(st.x, st.y, st.held);
      else
        group.Acknowledge();
      EXPECT_EQ(group.SelectedId(), st.selected);
      EXPECT_EQ(group.GroupState(), st.groupState);
      EXPECT_EQ(group.HitId(), st.hit);
      EXPECT_EQ(group.Clicked(), st.clicked);
      // Button 3 is checked too, to show that no step ever changes the disabled button.
      for (uint16_t id = 1; id <= 3; ++id) EXPECT_EQ(group.Find(id)->state, st.states[id - 1]) << "button " << id;
    }
  }
}

TEST_F(Buttons, ListOperations) {
  // A second button with an existing id changes nothing.
  EXPECT_EQ(group.Add(1, 200, 200, &bank, 0, BUTTON_DISABLED), 0);
  EXPECT_EQ(group.Find(1)->x, 10);
  EXPECT_EQ(group.Find(1)->state, BUTTON_NORMAL);
  // Id 0 means no button; it can never be added or found.
  EXPECT_EQ(group.Add(0, 0, 0, &bank, 0, BUTTON_NORMAL), -1);
  EXPECT_EQ(group.Find(0), nullptr);
  EXPECT_EQ(group.Find(9), nullptr);

  // SetState returns the previous state, and 0 when no button has that id.
  EXPECT_EQ(group.SetState(2, BUTTON_DISABLED), BUTTON_NORMAL);
  EXPECT_EQ(group.SetState(2, BUTTON_NORMAL), BUTTON_DISABLED);
  EXPECT_EQ(group.SetState(9, BUTTON_NORMAL), 0);
  EXPECT_EQ(group.SetState(0, BUTTON_NORMAL), 0);

  // Setting the selected button's state forgets the selection.
  group.Update(15, 15, false);
  ASSERT_EQ(group.SelectedId(), 1);
  EXPECT_EQ(group.SetState(1, BUTTON_DISABLED), BUTTON_HOVER);
  EXPECT_EQ(group.SelectedId(), 0);
  EXPECT_EQ(group.GroupState(), 0);

  // The count of 3 shows that the disabled button is changed as well.
  EXPECT_EQ(group.SetAllStates(BUTTON_NORMAL), 3);
  EXPECT_EQ(group.Find(3)->state, BUTTON_NORMAL);

  // Removing the selected button forgets the selection too.
  group.Update(45, 15, true);
  ASSERT_EQ(group.SelectedId(), 2);
  // Removing the pressed, selected button clears the selection, the group state and the hit.
  group.Remove(2);
  EXPECT_EQ(group.Find(2), nullptr);
  EXPECT_EQ(group.SelectedId(), 0);
  EXPECT_EQ(group.GroupState(), 0);
  EXPECT_EQ(group.HitId(), 0);
  group.Remove(7);
  // Two buttons are left after the removal; the second Clear finds none.
  EXPECT_EQ(group.Clear(), 2);
  EXPECT_EQ(group.Clear(), 0);
  // An empty group ignores the pointer.
  group.Update(15, 15, true);
  // Unlike a press on the disabled button, which gives state 3, a press on an empty group leaves
  // the state at 0.
  EXPECT_EQ(group.GroupState(), 0);
}

TEST_F(Buttons, DrawShowsOneLookPerState) {
  // The 0x33 fill shows which pixels the draw left alone.
  std::vector<uint8_t> frame(SCREEN_WIDTH * SCREEN_HEIGHT, 0x33);
  const Surface saved = FrameBuffer;
  // Draw renders into the global FrameBuffer, so it is pointed at a local frame here and restored
  // at the end; EXPECT failures do not stop the test, so the restore always runs.
  FrameBuffer = Surface{frame.data(), 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH};
  group.Add(4, 100, 10, &bank, 0, BUTTON_CLICKED);
  group.Add(5, 130, 470, &bank, 0, BUTTON_HOVER);  // near the bottom: cut
  group.SetState(2, BUTTON_PRESSED);
  group.Draw();
  auto at = [&frame](int x, int y) { return frame[y * SCREEN_WIDTH + x]; };
  // Each state draws one 10-row band of the strip: disabled uses colour 1, normal 2, hovered 3,
  // and pressed and clicked both 4.
  EXPECT_EQ(at(10, 10), 2);   // normal
  EXPECT_EQ(at(40, 19), 4);   // pressed
  EXPECT_EQ(at(70, 10), 1);   // disabled
  EXPECT_EQ(at(100, 15), 4);  // clicked looks pressed
  EXPECT_EQ(at(130, 479), 3);
  // Nothing above or below the one look.
  for (int x : {10, 40, 70, 100}) {
    EXPECT_EQ(at(x, 9), 0x33);
    EXPECT_EQ(at(x, 20), 0x33);
  }
  EXPECT_EQ(at(130, 469), 0x33);
  FrameBuffer = saved;
}

TEST_F(Buttons, PointerPictureFollowsTheGroup) {
  CV12 savedNothing;
  // Six 1 x 1 fillers take cells 0..5, so the two pointer pictures become cells 6 and 7.
  std::vector<TestPicture> cells(6, SolidPicture(1, 1, 0));
  cells.push_back(SolidPicture(2, 2, 0x66));  // plain pointer
  cells.push_back(SolidPicture(2, 2, 0x77));  // on a button
  AttachBank(BankSys, EncodeBank(cells));
  std::vector<uint8_t> frame(SCREEN_WIDTH * SCREEN_HEIGHT, 0);
  const Surface saved = FrameBuffer;
  FrameBuffer = Surface{frame.data(), 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH};
  const uint32_t savedCount = FrameCount;
  // Zeroing FrameCount keeps the pointer's drawn colour equal to the cell's own colour.
  FrameCount = 0;  // blink level 0: the cell's own colours

  struct Case {
    const char* name;
    int x, y;
    bool held;
    uint8_t picture;
  };
  const Case cases[] = {
      {"nowhere", 5, 50, false, 0x66},         {"hovering", 15, 15, false, 0x77},
      {"pressed on it", 15, 15, true, 0x77},   {"pressed, slid off", 5, 50, true, 0x66},
      {"pressed, slid back", 15, 15, true, 0x77}, {"clicked", 15, 15, false, 0x66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameButtons.Clear();
    GameButtons.Add(1, 10, 10, &bank, 0, BUTTON_NORMAL);
    // Replay the scenario up to this case.
    for (const Case& before : cases) {
      GameButtons.Update(before.x, before.y, before.held);
      if (&before == &c) break;
    }
    // PointerTask draws at the Input position, and the check reads the pixel at that point.
    Input.x = c.x;
    Input.y = c.y;
    std::fill(frame.begin(), frame.end(), 0);
    EXPECT_EQ(PointerTask(0), TASK_NEXT);
    // After the click the group ignores the pointer, so the plain picture is shown even though the
    // pointer is over the button.
    EXPECT_EQ(frame[c.y * SCREEN_WIDTH + c.x], c.picture);
  }
  GameButtons.Clear();
  FrameBuffer = saved;
  FrameCount = savedCount;
  // Globals are restored and the bank built here is unloaded, so later tests see the state they
  // began with.
  BankSys.Unload();
}

}  // namespace
