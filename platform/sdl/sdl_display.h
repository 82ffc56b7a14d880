// The game window as the SDL backend's event code sees it: video start-up,
// the window itself, the display keys it keeps for itself, and the pointer's
// way from window coordinates to frame pixels.
#pragma once
#include <SDL.h>

#include <cstdint>

namespace plat {

// Starts SDL's video once; false (with a line on stderr) when there is none.
bool InitVideo();
bool VideoReady();
SDL_Window* GameWindow();

// Handles what belongs to the display alone: Alt+Enter and F11 (full screen
// on and off; the keys never reach the game) and size changes. True when the
// event is used up.
bool DisplayTakesEvent(const SDL_Event& e);

// The pointer's buttons held down by the display itself, beside SDL's own
// (POINTER_RIGHT_DOWN while the browser page's formation button is held).
uint8_t DisplayButtonsDown();

// A position in window coordinates to frame pixels; over the black bars it
// lies outside the frame (the input snapshot clamps it).
void WindowToFrame(int x, int y, int* frameX, int* frameY);
// True when a window position lies on the frame rather than on a bar.
bool WindowPointOverFrame(int x, int y);

// Gives the keyboard back to the game window once a dialog has closed; where
// no window manager does it, the game would otherwise stay in the background.
void ReturnFocusToGame();

}  // namespace plat
