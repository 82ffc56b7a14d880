// The fight's pointer task: the formation popup while the right button is
// held (never for a fallen player), its label kept on the screen, the
// direction ring while the pointer walks the player, and the pointer itself.
#include <gtest/gtest.h>

#include <vector>

#include "battle/battle_records.h"
#include "battle/battle_view.h"
#include "battle/war_frame.h"
#include "engine/input_snapshot.h"
#include "engine/tick.h"
#include "gfx/framebuffer.h"
#include "gfx/v12.h"
#include "player/record.h"
#include "tests/support/field_fixture.h"
#include "tests/battle_screen/screen_fixture.h"
#include "tests/support/test_banks.h"

using namespace battle_test;
using screen_test::ReadRow;

namespace {

constexpr uint8_t FORM_DOT = 77, RING_DOT = 78, BACKGROUND = 40;

class PointerTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Formation f and ring segment d: one dot each at the picture's middle.
    std::vector<toolkit::V12Frame> forms, ring;
    for (int f = 0; f < 9; ++f) forms.push_back(testbanks::Dot(80, 80, 40, 40, FORM_DOT));
    for (int d = 0; d < 8; ++d) ring.push_back(testbanks::Dot(124, 124, 62, 62, RING_DOT));
    testbanks::AttachFrames(BankForm, forms);
    testbanks::AttachFrames(BankEn, ring);
    AddUnit(UT_PLAYER, 60, 50, SQUAD_PLAYER);
    AddMercenary(UT_KORVEL_SOLDIER, 60, 52);
  }
  // One frame of the fight: the war logic, the view, the pointer.
  static void Frame(uint16_t keys, int x, int y) {
    Input.keys = keys;
    Input.x = x;
    Input.y = y;
    testbanks::UseTestFrameBuffer(BACKGROUND);
    FieldClip.pixels = FrameBuffer.pixels;
    WarFrame(0);
    DrawField(PlayerUnit.x, PlayerUnit.y, PlayerUnit.action, PlayerUnit.step);
    BattlePointerTask(0);
  }
  static int Shaded(uint8_t table) { return testbanks::CountColour(0, 0, 640, 480, TintTable[table][BACKGROUND]); }
  // "Formation change" is 15 glyphs of the small font.
  static bool LabelAt(int y) { return ReadRow(y).size() == 15; }
};

TEST_F(PointerTest, ThePopupShowsOnlyWhileTheRightButtonIsHeld) {
  // The pointer north-east of the player: formation 2, drawn 60 pixels out that way.
  Frame(0, 400, 100);
  Frame(KEY_RIGHT_BUTTON, 400, 100);
  EXPECT_EQ(Battle.formationShown, 2);
  EXPECT_EQ(SquadTable[SQUAD_PLAYER].formation, 2);
  EXPECT_EQ(testbanks::Pixel(320 - 40 + 60 + 40, 176 - 40 - 60 + 40), TintTable[8][BACKGROUND]);
  EXPECT_TRUE(LabelAt(166));
  EXPECT_EQ(testbanks::CountColour(0, 0, 640, 480, TintTable[1][BACKGROUND]), 0) << "no ring with the popup";

  Frame(0, 400, 100);
  EXPECT_EQ(Battle.formationShown, -1);
  EXPECT_FALSE(LabelAt(166));
  EXPECT_EQ(Shaded(8), 0);
  // The formation stays as chosen.
  EXPECT_EQ(SquadTable[SQUAD_PLAYER].formation, 2);
}

TEST_F(PointerTest, APointerOnThePlayerChoosesTheAllRoundFormation) {
  Frame(0, 320, 176);
  Frame(KEY_RIGHT_BUTTON, 320, 176);
  EXPECT_EQ(Battle.formationShown, 0);
  EXPECT_EQ(testbanks::Pixel(320 - 40 + 40, 176 - 40 + 40), TintTable[8][BACKGROUND]);
}

TEST_F(PointerTest, NoPopupForAFallenPlayer) {
  PlayerUnit.hp = 0;
  Frame(0, 400, 100);
  Frame(KEY_RIGHT_BUTTON, 400, 100);
  EXPECT_EQ(Battle.formationShown, -1);
  EXPECT_FALSE(LabelAt(166));
  // Even with a popup asked for, the pointer task draws none for him.
  Battle.formationShown = 3;
  testbanks::UseTestFrameBuffer(BACKGROUND);
  BattlePointerTask(0);
  EXPECT_FALSE(LabelAt(166));
  EXPECT_EQ(Shaded(8), 0);
}

TEST_F(PointerTest, TheLabelStaysOnTheScreen) {
  struct Case {
    int px, labelX;
  } cases[] = {{60, 320 - 72}, {2, 0}, {4, 128 - 72}, {118, 496}, {112, 384 - 72}};
  for (const Case& c : cases) {
    testbanks::UseTestFrameBuffer(BACKGROUND);
    CellAt(PlayerUnit.x, PlayerUnit.y).unit = 0;
    PlayerUnit.x = static_cast<uint8_t>(c.px);
    CellAt(PlayerUnit.x, PlayerUnit.y).unit = 1;
    CellPoint r = PlayerReferencePoint();
    DrawFormationPopup(r.x, r.y, 0);
    std::string row = ReadRow(r.y - 10, c.labelX, c.labelX + 1);
    EXPECT_EQ(row, "*") << "player at " << c.px;
    EXPECT_EQ(ReadRow(r.y - 10).size(), 15u) << "player at " << c.px;
  }
}

TEST_F(PointerTest, TheRingShowsWhileThePointerWalksThePlayer) {
  // Held left button, pointer east: he walks east and the ring's east segment shows.
  Frame(KEY_LEFT_BUTTON, 500, 176);
  EXPECT_EQ(Battle.pointerDir, CODE_EAST);
  EXPECT_EQ(Shaded(1), 1);
  EXPECT_EQ(testbanks::Pixel(Battle.playerScreenX - 22 + 62, Battle.playerScreenY - 22 + 62), TintTable[1][BACKGROUND]);
  // Without the button, no ring.
  Frame(0, 500, 176);
  EXPECT_EQ(Shaded(1), 0);
  // Nor on the player himself.
  Frame(KEY_LEFT_BUTTON, 320, 176);
  EXPECT_EQ(Battle.pointerDir, CODE_NONE);
  EXPECT_EQ(Shaded(1), 0);
}

}  // namespace
