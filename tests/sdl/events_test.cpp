// SDL's events as the game's plain events, on SDL's dummy video driver: the
// key codes (the keypad by NumLock), Alt and the keyboard's repeat marked,
// the two buttons the game knows, and the window's close box and focus.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/common/event_queue.h"
#include "platform/platform.h"

namespace {
class SdlEventsTest : public ::testing::Test {
 protected:
  // Opening the window queues events of its own, so they are drained here and each test sees only
  // the events it pushes.
  void SetUp() override {
    ASSERT_TRUE(plat::OpenWindow("events", 0, 0, 640, 480, true));
    Taken();  // what opening the window said
  }
  void TearDown() override { plat::CloseWindow(); }
  // Moves what SDL has pending into the game's queue with PollEvents, then drains that queue, so
  // the result keeps the order the events were pushed in.
  static std::vector<plat::Event> Taken() {
    plat::PollEvents();
    std::vector<plat::Event> events;
    plat::Event e;
    while (plat::NextEvent(&e)) events.push_back(e);
    return events;
  }
};

// Each case pushes one key press and expects exactly one game event, or none when key is KC_NONE,
// with its code, Alt flag and repeat flag.
TEST_F(SdlEventsTest, KeysBecomeTheGamesKeyCodes) {
  struct Case {
    SDL_Keycode sym;
    uint16_t mod;
    bool repeat;
    uint8_t key;  // KC_NONE: no event
    bool alt;
  } cases[] = {
      {SDLK_KP_8, KMOD_NUM, false, KC_PAD8, false},   {SDLK_KP_8, KMOD_NONE, false, KC_UP, false},
      {SDLK_KP_0, KMOD_NONE, false, KC_INSERT, false}, {SDLK_KP_5, KMOD_NONE, false, KC_NONE, false},
      {SDLK_KP_ENTER, KMOD_NONE, false, KC_ENTER, false}, {SDLK_RETURN, KMOD_NONE, true, KC_ENTER, false},
      {SDLK_v, KMOD_LCTRL, false, 'V', false},        {SDLK_RSHIFT, KMOD_RSHIFT, false, KC_SHIFT, false},
      {SDLK_PAGEUP, KMOD_NONE, false, KC_PAGE_UP, false}, {SDLK_F4, KMOD_LALT, false, KC_F4, true},
      {SDLK_LALT, KMOD_NONE, false, KC_ALT, true},    {SDLK_CAPSLOCK, KMOD_NONE, false, KC_NONE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.sym));
    // Zeroed first, so every field the case does not set, such as the scancode and window, is
    // zero.
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.repeat = c.repeat ? 1 : 0;
    e.key.keysym.sym = c.sym;
    e.key.keysym.mod = c.mod;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
    std::vector<plat::Event> got = Taken();
    // Keypad 5 without NumLock and Caps Lock are the cases that must give no event at all.
    if (c.key == KC_NONE) {
      EXPECT_TRUE(got.empty());
      continue;
    }
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].kind, plat::EVENT_KEY_DOWN);
    EXPECT_EQ(got[0].key, c.key);
    EXPECT_EQ(got[0].alt, c.alt);
    EXPECT_EQ(got[0].repeat, c.repeat);
  }
}

TEST_F(SdlEventsTest, TheTwoButtonsTheWindowAndItsCloseBox) {
  // Eight SDL events go in and seven game events come out: the middle button is dropped, and both
  // the window's close event and SDL_QUIT arrive as EVENT_CLOSE.
  std::vector<SDL_Event> pushed;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_RIGHT;
  e.button.x = 30;
  e.button.y = 40;
  pushed.push_back(e);
  e.button.button = SDL_BUTTON_MIDDLE;  // no button of the game's
  pushed.push_back(e);
  e.type = SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  pushed.push_back(e);
  SDL_Event w{};
  w.type = SDL_WINDOWEVENT;
  for (uint8_t what : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_EXPOSED,
                       SDL_WINDOWEVENT_CLOSE}) {
    w.window.event = what;
    pushed.push_back(w);
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  pushed.push_back(quit);
  for (SDL_Event& p : pushed) ASSERT_EQ(SDL_PushEvent(&p), 1);

  const std::vector<plat::Event> got = Taken();
  // The expected kinds follow the pushed order with the middle press left out, so index 1 is the
  // left button's release.
  const plat::EventKind kinds[] = {plat::EVENT_BUTTON_DOWN, plat::EVENT_BUTTON_UP,  plat::EVENT_FOCUS_LOST,
                                   plat::EVENT_MINIMISED,   plat::EVENT_EXPOSED,    plat::EVENT_CLOSE,
                                   plat::EVENT_CLOSE};
  ASSERT_EQ(got.size(), std::size(kinds));
  for (size_t i = 0; i < got.size(); ++i) EXPECT_EQ(got[i].kind, kinds[i]) << i;
  // The press keeps its position, while the release is checked only for its button.
  EXPECT_EQ(got[0].button, plat::POINTER_RIGHT);
  EXPECT_EQ(got[0].x, 30);
  EXPECT_EQ(got[0].y, 40);
  EXPECT_EQ(got[1].button, plat::POINTER_LEFT);
}

}  // namespace
