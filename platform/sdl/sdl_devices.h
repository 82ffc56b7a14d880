// Pads, joysticks and fingers on SDL: the event translation hands every event
// it does not know itself to TranslateDeviceEvent.
#pragma once
#include <SDL.h>

namespace plat {
// Turns device and finger events into window messages; other events are
// left alone.
void TranslateDeviceEvent(const SDL_Event& e);
// A finger on the touch screen (touch edition, once registered).
void TranslateFinger(const SDL_TouchFingerEvent& e);
}  // namespace plat
