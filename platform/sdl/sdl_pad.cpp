// Game pads on SDL: the first game controller stands for the game's pad with
// the common layout; without one, the first joystick that is no controller.
// Devices plugged in or out become a pads-changed event, and the game's
// answer to it (RefreshPads) opens or closes them.
#include <SDL.h>

#include <algorithm>

#include "platform/common/event_queue.h"
#include "platform/pads.h"
#include "platform/sdl/sdl_devices.h"

namespace plat {
namespace {
SDL_GameController* controller = nullptr;
SDL_Joystick* joystick = nullptr;  // the captured plain joystick
bool ready = false;
uint16_t motorLeft = 0, motorRight = 0;
uint32_t motorsSetAt = 0;

// SDL stops a rumble after the duration it was given (at most about a
// minute); the game wants the motors to run until it says otherwise, so a
// running rumble is renewed well before it would run out.
constexpr uint32_t RUMBLE_MS = 0xFFFF;
constexpr uint32_t RUMBLE_RENEW_MS = 30000;

bool InitPads() {
  if (ready) return true;
  // The game reads the pad only while its window is active; SDL need not
  // judge that too (it would drop every press where no window manager
  // reports the focus).
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0) return false;
  ready = true;
  return true;
}

void SendMotors() {
  if (!controller) return;
  SDL_GameControllerRumble(controller, motorLeft, motorRight, RUMBLE_MS);
  motorsSetAt = SDL_GetTicks();
}

void OpenFirstController() {
  if (controller && SDL_GameControllerGetAttached(controller)) return;
  if (controller) SDL_GameControllerClose(controller);
  controller = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    controller = SDL_GameControllerOpen(i);
    if (controller) break;
  }
  // A controller plugged in while the motors should run takes them over.
  if (controller && (motorLeft || motorRight)) SendMotors();
}

// SDL reports axes as -32768..32767; the game's joystick counts 0..0xFFFF.
uint32_t AxisPosition(SDL_Joystick* j, int axis) {
  if (axis >= SDL_JoystickNumAxes(j)) return 0x7FFF;
  return static_cast<uint32_t>(SDL_JoystickGetAxis(j, axis) + 32768);
}

uint8_t TriggerValue(SDL_GameController* c, SDL_GameControllerAxis axis) {
  int v = SDL_GameControllerGetAxis(c, axis);
  if (v <= 0) return 0;
  return static_cast<uint8_t>(v * 255 / 32767);
}

// SDL's stick y grows downward, the game's upward.
int16_t StickUp(int v) { return static_cast<int16_t>(std::clamp(-v, -32768, 32767)); }
}  // namespace

void RefreshPads() {
  if (!InitPads()) return;
  SDL_JoystickUpdate();
  OpenFirstController();
}

bool ReadController(ControllerReading* out) {
  if (!InitPads()) return false;
  if (!controller) return false;
  SDL_GameControllerUpdate();
  if (!SDL_GameControllerGetAttached(controller)) return false;
  struct Mask {
    SDL_GameControllerButton button;
    uint16_t mask;
  };
  static constexpr Mask MASKS[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, PADBTN_DPAD_UP},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PADBTN_DPAD_DOWN},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PADBTN_DPAD_LEFT},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PADBTN_DPAD_RIGHT},
      {SDL_CONTROLLER_BUTTON_START, PADBTN_START},
      {SDL_CONTROLLER_BUTTON_BACK, PADBTN_BACK},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, PADBTN_LEFT_THUMB},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PADBTN_RIGHT_THUMB},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PADBTN_LEFT_SHOULDER},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PADBTN_RIGHT_SHOULDER},
      {SDL_CONTROLLER_BUTTON_A, PADBTN_A},
      {SDL_CONTROLLER_BUTTON_B, PADBTN_B},
      {SDL_CONTROLLER_BUTTON_X, PADBTN_X},
      {SDL_CONTROLLER_BUTTON_Y, PADBTN_Y},
  };
  ControllerReading r;
  for (const Mask& m : MASKS)
    if (SDL_GameControllerGetButton(controller, m.button)) r.buttons |= m.mask;
  r.leftTrigger = TriggerValue(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
  r.rightTrigger = TriggerValue(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
  r.thumbLX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
  r.thumbLY = StickUp(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY));
  r.thumbRX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTX);
  r.thumbRY = StickUp(SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_RIGHTY));
  if ((motorLeft || motorRight) && SDL_GetTicks() - motorsSetAt > RUMBLE_RENEW_MS) SendMotors();
  *out = r;
  return true;
}

void SetControllerMotors(uint16_t left, uint16_t right) {
  motorLeft = left;
  motorRight = right;
  SendMotors();
}

bool CaptureJoystick() {
  if (!InitPads()) return false;
  if (joystick && !SDL_JoystickGetAttached(joystick)) {
    SDL_JoystickClose(joystick);
    joystick = nullptr;
  }
  if (joystick) return true;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (SDL_IsGameController(i)) continue;
    joystick = SDL_JoystickOpen(i);
    if (joystick) break;
  }
  return joystick != nullptr;
}

bool ReadJoystick(JoystickReading* out) {
  if (!joystick) return false;
  SDL_JoystickUpdate();
  if (!SDL_JoystickGetAttached(joystick)) return false;
  JoystickReading r;
  r.x = AxisPosition(joystick, 0);
  r.y = AxisPosition(joystick, 1);
  int buttons = std::min(SDL_JoystickNumButtons(joystick), 32);
  for (int b = 0; b < buttons; ++b)
    if (SDL_JoystickGetButton(joystick, b)) r.buttons |= uint32_t{1} << b;
  *out = r;
  return true;
}

void TranslateDeviceEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_JOYDEVICEADDED:
    case SDL_JOYDEVICEREMOVED:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERDEVICEREMOVED: {
      Event changed;
      changed.kind = EVENT_PADS_CHANGED;
      PostEvent(changed);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      TranslateFinger(e.tfinger);
      break;
    default:
      break;
  }
}

}  // namespace plat
