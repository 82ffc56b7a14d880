// The game's one window: opened at start-up with its 640 x 480 client area,
// closed at the end. What happens to it while the game runs (activation,
// minimising, the close box, painting) reaches the game as events through the
// input floor (input/events.h).
#pragma once

// Opens the game window at (x, y) and takes hold of the pads there are.
// 0, or -1 when no window could be made.
int CreateMainWindow(const char* title, int x, int y, bool fullScreen);
void DestroyMainWindow();
