// Pads, joysticks and fingers on SDL: the event translation hands every event
// it does not know itself to TranslateDeviceEvent.
#pragma once
#include <SDL.h>

namespace plat {
// Turns device and finger events into the game's events; other events are
// left alone.
void TranslateDeviceEvent(const SDL_Event& e);
// True when the machine has a touch screen to register (the desktop's SDL
// lists it at start-up; a browser's learns of it only at the first touch, so
// the page is asked there).
bool TouchScreenReady();
// A finger on the touch screen (touch edition, once registered).
void TranslateFinger(const SDL_TouchFingerEvent& e);
}  // namespace plat
