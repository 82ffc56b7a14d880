// End to end with the built data.pac: a war played with a game pad alone
// (confirm, start, the formation button, pause and resume by Start), and the
// touch edition's war with a finger (the briefing, walking toward the finger,
// the banner and the results each taking one tap).
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "services/edition.h"
#include "battle/battle_records.h"
#include "battle/briefing.h"
#include "battle/end_war.h"
#include "battle/war_frame.h"
#include "engine/tasks.h"
#include "engine/tick.h"
#include "front/title.h"
#include "front/town.h"
#include "input/pad.h"
#include "platform/headless/devices_script.h"
#include "platform/headless/headless.h"
#include "platform/headless/options_script.h"
#include "player/record.h"
#include "tests/battle_screen/screen_fixture.h"
#include "tests/support/e2e.h"
#include "tests/support/game_run.h"

namespace {
using testing_support::Briefed;
using testing_support::Director;
using testing_support::GameRun;
using testing_support::LiveTask;
using testing_support::TitleShown;
using testing_support::TownReady;

// Holds the buttons for 70 ticks of the headless clock, then sends an empty reading, so each call
// reads as one press followed by a release.
void Press(uint16_t buttons) {
  headless::SetController(plat::ControllerReading{buttons});
  headless::At(headless::Clock() + 70, [] { headless::SetController(plat::ControllerReading{}); });
}

// One tap: finger 1 goes down and, 90 ticks later, comes up at the same point.
void TapFinger(int x, int y) {
  headless::FingerDown(1, x, y);
  headless::At(headless::Clock() + 90, [x, y] { headless::FingerUp(1, x, y); });
}

// True only while the war frame owns the control task and the phase is the fight; a paused war or
// the end banner does not count.
bool Fighting() { return LiveTask(TASK_ID_CONTROL) == WarFrame && Battle.phase == PH_FIGHT; }

class PadTouchWarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the built archive there is no game to run, so the test is skipped rather than
    // failed.
    if (!testing_support::BuiltArchiveExists()) GTEST_SKIP() << "this build made no data.pac";
    ResetPlayerState();
  }
  // Undoes the present hook, the options dialog and the edition, so a touch edition chosen by one
  // test does not carry into the next.
  void TearDown() override {
    headless::OnPresent(nullptr);
    headless::ResetOptionsDialog();
    SelectEdition(STANDARD_EDITION);
  }
  static void Start(GameRun& run, const Edition& edition) {
    SelectEdition(edition);
    NewGame();
    Player.gold = 500;
    Player.level = 3;
    Player.territory = 40;
    Player.savedMark = 1;
    // The checksum is taken after every other field is set, so it matches the record written
    // below.
    Player.checksum = RecordChecksum(Player);
    std::vector<uint8_t> bytes(RECORD_SIZE);
    std::memcpy(bytes.data(), &Player, RECORD_SIZE);
    // The in-memory record is cleared after copying, so the run has to load the player from the
    // save file written here.
    ResetPlayerState();
    FILE* f = std::fopen(run.PathOf(SAVE_FILE_NAME).c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    headless::ResetOptionsDialog();
    headless::SetTimeLimit(900000);
  }
};

TEST_F(PadTouchWarTest, APadAloneStartsAFightChangesFormationAndPausesByStart) {
  GameRun run(true);
  Start(run, STANDARD_EDITION);
  headless::PlugController();
  Director s;
  // Wraps a step so it runs only once no pad bit is read; the check comes first, so the step is
  // not even tried while the previous press is still held.
  auto whenLetGo = [](std::function<bool()> step) { return [step] { return PadBits() == 0 && step(); }; };
  s.Then(whenLetGo([] {
    if (!TitleShown()) return false;
    Press(plat::PADBTN_A);
    return true;
  }));
  s.Then(whenLetGo([] {
    if (!TownReady()) return false;
    Press(plat::PADBTN_START);
    return true;
  }));
  s.Then(whenLetGo([] {
    if (!Briefed()) return false;
    Press(plat::PADBTN_START);  // the briefing takes Start as its click
    return true;
  }));
  // Waits until the war clock reaches 20, then holds A and north until the popup appears.
  s.Then([] {
    if (!Fighting() || Battle.warClock < 20) return false;
    // The formation button: A held with the D-pad pointing north.
    headless::SetController(plat::ControllerReading{plat::PADBTN_A | plat::PADBTN_DPAD_UP});
    return true;
  });
  // A formation shown of -1 means no popup yet; once it appears the buttons are let go.
  s.Then([] {
    if (Battle.formationShown < 0) return false;
    EXPECT_EQ(Battle.formationShown, CODE_NORTH - 7);
    headless::SetController(plat::ControllerReading{});
    return true;
  });
  int32_t pausedAt = 0;
  uint32_t until = 0;
  // Start is pressed and kept held, with no release scheduled, to check that holding it does not
  // toggle the pause back.
  s.Then(whenLetGo([] {
    if (!Fighting()) return false;
    headless::SetController(plat::ControllerReading{plat::PADBTN_START});  // held on
    return true;
  }));
  // The pause shows as the briefing taking over the control task; the clock at that moment and a
  // deadline 30 frames on are kept for the next step.
  s.Then([&] {
    if (LiveTask(TASK_ID_CONTROL) != BriefingControlTask) return false;
    pausedAt = Battle.warClock;
    until = FrameCount + 30;
    return true;
  });
  s.Then([&] {
    if (FrameCount < until) return false;
    // Start still held: the pause stays, nothing of the war moved.
    EXPECT_EQ(Battle.phase, PH_BRIEFING);
    EXPECT_EQ(Battle.warClock, pausedAt);
    headless::SetController(plat::ControllerReading{});
    return true;
  });
  // Waits for the release above, so this fresh press of Start is the one that resumes the war.
  s.Then(whenLetGo([] {
    Press(plat::PADBTN_START);
    return true;
  }));
  // Back in the fight, the clock must have moved past the paused value; closing the box ends the
  // run.
  s.Then([&] {
    if (!Fighting()) return false;
    EXPECT_GT(Battle.warClock, pausedAt);
    headless::PressCloseBox();
    return true;
  });
  s.Install();
  // Run returns 0 for a normal exit, and Finished confirms every step ran.
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(s.Finished());
}

TEST_F(PadTouchWarTest, AFingerPlaysTheWarOneTapOneAction) {
  GameRun run(true);
  Start(run, TOUCH_EDITION);
  headless::SetTouchScreen(true);
  Director s;
  s.Then([] {
    if (!TitleShown()) return false;
    EXPECT_TRUE(headless::TouchRegistered());
    headless::KeyDown(KC_ENTER);
    headless::At(headless::Clock() + 70, [] { headless::KeyUp(KC_ENTER); });
    return true;
  });
  s.Then([] {
    if (!TownReady()) return false;
    headless::KeyDown(KC_ENTER);
    headless::At(headless::Clock() + 70, [] { headless::KeyUp(KC_ENTER); });
    return true;
  });
  s.Then([] {
    if (!Briefed()) return false;
    TapFinger(320, 240);  // the briefing takes a touch as its click
    return true;
  });
  int startX = 0;
  uint32_t until = 0;
  // Finger 2 is held 150 pixels east of the player and moved every 50 ticks, alternating one
  // pixel: i=1 gives +151, i=2 gives +150, so the finger keeps moving.
  s.Then([&] {
    if (!Fighting()) return false;
    // Walk toward a finger held and moved east of the soldier.
    startX = PlayerUnit.x;
    CellPoint r = PlayerReferencePoint();
    headless::FingerDown(2, r.x + 150, r.y);
    for (int i = 1; i <= 40; ++i)
      headless::At(headless::Clock() + 50 * i, [x = r.x + 150 + (i % 2), y = r.y] { headless::FingerMove(2, x, y); });
    until = FrameCount + 40;
    return true;
  });
  s.Then([&] {
    if (FrameCount < until) return false;
    EXPECT_EQ(Battle.pointerDir, CODE_EAST);
    EXPECT_GT(PlayerUnit.x, startX);
    CellPoint r = PlayerReferencePoint();
    headless::FingerUp(2, r.x + 150, r.y);
    // The clock is set 10 short of the draw limit so the war ends by time soon after.
    Battle.warClock = WAR_DRAW_CLOCK - 10;
    return true;
  });
  uint32_t banner = 0;
  // Until the banner shows, the generals (a leader of 0 means none) and the player are healed each
  // frame, so the war cannot end by a death before the clock runs out.
  s.Then([&] {
    for (int row : {SQUAD_KORVEL_GENERAL, SQUAD_ENEMD_GENERAL}) {
      int leader = SquadTable[row].leader;
      if (leader) UnitTable[leader].hp = UnitTable[leader].maxHp;
    }
    if (PlayerUnit.hp > 0) PlayerUnit.hp = PlayerUnit.maxHp;
    if (Battle.phase != PH_BANNER) return false;
    banner = FrameCount;
    return true;
  });
  s.Then([&] {
    if (FrameCount < banner + 25) return false;
    TapFinger(300, 300);  // the banner takes one tap ...
    return true;
  });
  s.Then([&] {
    if (Battle.phase != PH_RESULTS) return false;
    until = FrameCount + 60;
    return true;
  });
  // Sixty frames after the banner's tap the results must still be up: that one tap did not also
  // close them.
  s.Then([&] {
    if (FrameCount < until) return false;
    EXPECT_EQ(Battle.phase, PH_RESULTS);  // ... and not the results as well
    TapFinger(300, 300);
    return true;
  });
  s.Then([] {
    if (!TownReady()) return false;
    headless::PressCloseBox();
    return true;
  });
  s.Install();
  EXPECT_EQ(run.Run(), 0);
  EXPECT_TRUE(s.Finished());
}

}  // namespace
