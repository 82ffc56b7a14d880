// The pad rules on SDL's own joystick code: virtual game controllers and
// joysticks attached on SDL's dummy video driver, read through the game's
// pad module exactly as a frame reads them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "input/pad.h"
#include "platform/common/event_queue.h"
#include "platform/control_names.h"
#include "platform/platform.h"

namespace {
struct Rumble {
  int tick;
  uint16_t left;
  uint16_t right;
  bool operator==(const Rumble&) const = default;
};

int currentTick = 0;
std::vector<Rumble> rumbles;

int SDLCALL RecordRumble(void*, Uint16 low, Uint16 high) {
  rumbles.push_back({currentTick, low, high});
  return 0;
}

class SdlPadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    rumbles.clear();
    currentTick = 0;
  }

  void TearDown() override {
    for (auto& [index, handle] : attached) SDL_JoystickClose(handle);
    while (SDL_NumJoysticks() > 0) SDL_JoystickDetachVirtual(0);
    attached.clear();
    RecheckJoystick();
    StopVibration();
    ResetPad();
    PollPad();
    UpdatePadEdges();
    UpdatePadEdges();
  }

  // Attaches a virtual device and keeps a handle to move its buttons.
  SDL_Joystick* Attach(bool controller) {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    if (controller) {
      desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
      desc.naxes = SDL_CONTROLLER_AXIS_MAX;
      desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
      desc.name = "test controller";
      desc.Rumble = RecordRumble;
    } else {
      desc.type = SDL_JOYSTICK_TYPE_ARCADE_STICK;
      desc.naxes = 2;
      desc.nbuttons = 12;
      desc.name = "test joystick";
    }
    int index = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* handle = SDL_JoystickOpen(index);
    EXPECT_NE(handle, nullptr) << SDL_GetError();
    EXPECT_EQ(SDL_IsGameController(index) == SDL_TRUE, controller);
    attached.emplace_back(index, handle);
    return handle;
  }

  static void Set(SDL_Joystick* j, SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(j, b, down ? 1 : 0);
  }

  // One frame as the game runs it: the snapshot's poll, then the edges.
  uint32_t Frame() {
    uint32_t bits = PollPad();
    UpdatePadEdges();
    return bits;
  }

  std::vector<std::pair<int, SDL_Joystick*>> attached;
};

// What the controls page waits on: the buttons held now, read without
// touching the frame's pad bits, bit n the control n, whose name is SDL's
// own name for the button pressed.
TEST_F(SdlPadTest, TheControlsPageReadsButtonsAsControlsNamedAsSdlNamesThem) {
  SDL_Joystick* pad = Attach(true);
  RecheckJoystick();
  PollPad();
  for (int b = SDL_CONTROLLER_BUTTON_A; b <= SDL_CONTROLLER_BUTTON_DPAD_RIGHT; ++b) {
    auto button = static_cast<SDL_GameControllerButton>(b);
    if (button == SDL_CONTROLLER_BUTTON_GUIDE) continue;
    Set(pad, button, true);
    uint32_t held = ReadPadButtons();
    ASSERT_NE(held, 0u) << b;
    ASSERT_EQ(held & (held - 1), 0u) << b;
    EXPECT_EQ(plat::PadControlName(__builtin_ctz(held)), SDL_GameControllerGetStringForButton(button));
    EXPECT_EQ(PadBits(), 0u) << b;
    Set(pad, button, false);
  }
  EXPECT_EQ(ReadPadButtons(), 0u);
}

TEST_F(SdlPadTest, ControllerButtonsAndTriggersBecomePadBits) {
  SDL_Joystick* pad = Attach(true);
  RecheckJoystick();
  struct Case {
    SDL_GameControllerButton button;
    uint32_t bit;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_X, 0x0001},          {SDL_CONTROLLER_BUTTON_Y, 0x0002},
      {SDL_CONTROLLER_BUTTON_A, 0x0004},          {SDL_CONTROLLER_BUTTON_B, 0x0008},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x0010}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x0020},
      {SDL_CONTROLLER_BUTTON_BACK, 0x0100},       {SDL_CONTROLLER_BUTTON_START, 0x0200},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x0400},  {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x0800},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, 0x1000},    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0x2000},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 0x4000},  {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 0x8000},
      {SDL_CONTROLLER_BUTTON_GUIDE, 0},
  };
  for (const Case& c : cases) {
    Set(pad, c.button, true);
    EXPECT_EQ(PollPad(), c.bit) << c.button;
    Set(pad, c.button, false);
    EXPECT_EQ(PollPad(), 0u) << c.button;
  }
  // Triggers: SDL's 0..32767 scaled to 0..255, pressed from 51. The virtual
  // controller's trigger runs its whole axis from -32768 (let go), which SDL
  // maps onto 0..32767: -19661 reads 6553 (50), -19659 reads 6554 (51).
  constexpr int16_t LET_GO = -32768;
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, LET_GO);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, LET_GO);
  EXPECT_EQ(PollPad(), 0u);
  struct Trigger {
    SDL_GameControllerAxis axis;
    int16_t value;
    uint32_t bits;
  } triggers[] = {
      {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -19661, 0},       {SDL_CONTROLLER_AXIS_TRIGGERLEFT, -19659, 0x0040},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -19661, 0},      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -19659, 0x0080},
      {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, 0x0080},
  };
  for (const Trigger& t : triggers) {
    SDL_JoystickSetVirtualAxis(pad, t.axis, t.value);
    EXPECT_EQ(PollPad(), t.bits) << t.axis << " at " << t.value;
    SDL_JoystickSetVirtualAxis(pad, t.axis, LET_GO);
  }
}

TEST_F(SdlPadTest, JoystickButtonsAndAxesBecomePadBits) {
  SDL_Joystick* stick = Attach(false);
  EXPECT_EQ(RecheckJoystick(), 1);
  for (int b = 0; b < 12; ++b) {
    SDL_JoystickSetVirtualButton(stick, b, 1);
    EXPECT_EQ(PollPad(), 1u << b) << "button " << b + 1;
    SDL_JoystickSetVirtualButton(stick, b, 0);
  }
  // SDL's -32768..32767 is the game's 0..0xFFFF; the limits are strict.
  struct Case {
    int axis;
    int16_t value;
    uint32_t bits;
  } cases[] = {
      {0, -32768, 0x4000}, {0, -16386, 0x4000}, {0, -16385, 0}, {0, 0, 0},
      {0, 16383, 0},       {0, 16384, 0x8000},  {0, 32767, 0x8000},
      {1, -16386, 0x1000}, {1, -16385, 0},      {1, 16383, 0},  {1, 16384, 0x2000},
  };
  for (const Case& c : cases) {
    SDL_JoystickSetVirtualAxis(stick, c.axis, c.value);
    EXPECT_EQ(PollPad(), c.bits) << "axis " << c.axis << " at " << c.value;
    SDL_JoystickSetVirtualAxis(stick, c.axis, 0);
  }
}

TEST_F(SdlPadTest, ControllerComesBeforeTheJoystick) {
  SDL_Joystick* stick = Attach(false);
  SDL_Joystick* pad = Attach(true);
  RecheckJoystick();
  SDL_JoystickSetVirtualButton(stick, 0, 1);
  SDL_JoystickSetVirtualAxis(stick, 0, -32768);
  EXPECT_EQ(PollPad(), 0u);  // the joystick is not read at all
  Set(pad, SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(PollPad(), 0x0004u);
}

TEST_F(SdlPadTest, StickDirectionsHaveADeadZone) {
  SDL_Joystick* pad = Attach(true);
  RecheckJoystick();
  struct Case {
    SDL_GameControllerAxis axis;
    int16_t value;
    uint16_t dirs;
  } cases[] = {
      {SDL_CONTROLLER_AXIS_LEFTX, -13999, 0},      {SDL_CONTROLLER_AXIS_LEFTX, -14000, 0x0010},
      {SDL_CONTROLLER_AXIS_LEFTX, 13999, 0},       {SDL_CONTROLLER_AXIS_LEFTX, 14000, 0x0040},
      {SDL_CONTROLLER_AXIS_LEFTY, 14000, 0x0004},  // SDL's y grows downward
      {SDL_CONTROLLER_AXIS_LEFTY, -14000, 0x0100}, {SDL_CONTROLLER_AXIS_LEFTY, -13999, 0},
      {SDL_CONTROLLER_AXIS_RIGHTX, -32768, 0},     // only the left stick steers
  };
  for (const Case& c : cases) {
    SDL_JoystickSetVirtualAxis(pad, c.axis, c.value);
    EXPECT_EQ(PollPad(), 0u);
    PadStick s = PadLeftStick();
    EXPECT_EQ(StickToDirs(s.x, s.y), c.dirs) << c.axis << " at " << c.value;
    SDL_JoystickSetVirtualAxis(pad, c.axis, 0);
  }
}

TEST_F(SdlPadTest, ANewPressShowsForOneFrameOnly) {
  SDL_Joystick* pad = Attach(true);
  RecheckJoystick();
  Frame();
  Set(pad, SDL_CONTROLLER_BUTTON_A, true);
  EXPECT_EQ(Frame(), 0x0004u);
  EXPECT_EQ(PadNewlyPressed(), 0x0004u);
  EXPECT_EQ(Frame(), 0x0004u);
  EXPECT_EQ(PadNewlyPressed(), 0u);
  Set(pad, SDL_CONTROLLER_BUTTON_START, true);
  Frame();
  EXPECT_EQ(PadNewlyPressed(), 0x0200u);
  // A reset forgets what is held but not what the last frame saw: a button
  // held through it is no new press.
  ResetPad();
  EXPECT_EQ(PadBits(), 0u);
  Frame();
  EXPECT_EQ(PadNewlyPressed(), 0u);
}

TEST_F(SdlPadTest, LostJoystickReadsNothingUntilADeviceChange) {
  SDL_Joystick* stick = Attach(false);
  ASSERT_EQ(RecheckJoystick(), 1);
  SDL_JoystickSetVirtualButton(stick, 2, 1);
  EXPECT_EQ(PollPad(), 0x0004u);
  SDL_JoystickClose(stick);
  attached.clear();
  ASSERT_EQ(SDL_JoystickDetachVirtual(0), 0);
  EXPECT_EQ(PollPad(), 0u);
  EXPECT_TRUE(PadLost());
  SDL_Joystick* again = Attach(false);
  SDL_JoystickSetVirtualButton(again, 2, 1);
  EXPECT_EQ(PollPad(), 0u);  // still lost: nobody looked again yet
  EXPECT_EQ(RecheckJoystick(), 1);
  EXPECT_FALSE(PadLost());
  EXPECT_EQ(PollPad(), 0x0004u);
}

TEST_F(SdlPadTest, AControllerPluggedInWhileRunningIsFound) {
  ASSERT_TRUE(plat::OpenWindow("pads", 0, 0, 640, 480, true));
  RecheckJoystick();
  plat::PollEvents();
  plat::ForgetEvents();
  SDL_Joystick* pad = Attach(true);
  Set(pad, SDL_CONTROLLER_BUTTON_START, true);
  EXPECT_EQ(PollPad(), 0u);  // not opened before the device change is answered
  plat::PollEvents();
  bool deviceChange = false;
  plat::Event e;
  while (plat::NextEvent(&e))
    if (e.kind == plat::EVENT_PADS_CHANGED) deviceChange = true;
  EXPECT_TRUE(deviceChange);
  RecheckJoystick();
  EXPECT_EQ(PollPad(), 0x0200u);
  plat::CloseWindow();
}

TEST_F(SdlPadTest, TwoHitsInTenFramesRunTheMotorsTenFramesFromTheSecond) {
  Attach(true);
  RecheckJoystick();
  StartVibration(2, 2);
  for (currentTick = 1; currentTick <= 5; ++currentTick) TickVibration();
  currentTick = 5;
  StartVibration(2, 2);
  for (currentTick = 6; currentTick <= 20; ++currentTick) TickVibration();
  // SDL passes a change of speed on to the motors, so the second hit, at the
  // same speeds, shows only in when they stop.
  std::vector<Rumble> expected = {{0, 30000, 30000}, {15, 0, 30000}, {15, 0, 0}};
  EXPECT_EQ(rumbles, expected);
}

TEST_F(SdlPadTest, DeathRunsBothMotorsFullyForFortyFrames) {
  Attach(true);
  RecheckJoystick();
  StartVibration(1, 1);
  currentTick = 1;
  TickVibration();
  StartVibration(3, 3);
  for (currentTick = 2; currentTick <= 60; ++currentTick) TickVibration();
  std::vector<Rumble> expected = {{0, 15000, 15000}, {1, 65535, 65535}, {41, 0, 65535}, {41, 0, 0}};
  EXPECT_EQ(rumbles, expected);
  // One side alone leaves the other as it runs; both 0 stop everything.
  rumbles.clear();
  currentTick = 100;
  StartVibration(3, 0);
  StartVibration(0, 1);
  EXPECT_EQ(CurrentVibration().leftFrames, 40);
  EXPECT_EQ(CurrentVibration().rightFrames, 7);
  StartVibration(0, 0);
  expected = {{100, 65535, 0}, {100, 65535, 15000}, {100, 0, 0}};
  EXPECT_EQ(rumbles, expected);
}

}  // namespace
