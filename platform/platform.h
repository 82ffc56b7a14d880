// The narrow door between the game and the machine. The real programs link the
// SDL2/GTK3 backend (platform/sdl), the tests link the headless one
// (platform/headless); nothing above this header knows which it runs on.
#pragma once
#include <cstdint>
#include <string>

#include "platform/messages.h"

namespace plat {

// --- clocks ---------------------------------------------------------------
// Milliseconds since start-up, 32 bits, wrapping like the game expects.
uint32_t TickMs();
// Wall-clock seconds, for seeding the random numbers.
int64_t SecondsNow();
// Let a little time pass (used by the retry of a locked file).
void SleepMs(uint32_t ms);

// --- the window -----------------------------------------------------------
// Opens the game window with a client area of width x height at (x, y).
// Returns false when no window could be made.
bool OpenWindow(const char* title, int x, int y, int width, int height, bool framed);
void CloseWindow();
int ScreenWidth();
int ScreenHeight();
int CaptionHeight();
// Shows an 8-bit picture 1:1 at the client area's top-left corner. palette is
// 256 (red, green, blue) triplets.
void Present(const uint8_t* pixels, int width, int height, int pitch, const uint8_t* palette);
void ShowSystemCursor(bool shown);
// No input-method composition for the game window.
void StopTextInput();
// Sets the window icon from 32 x 32 RGBA pixels.
void SetWindowIcon(const uint8_t* rgba, int width, int height);

// --- how the window shows the frame -----------------------------------------
// A window at a whole multiple of 640 x 480 (scale 0: the largest that fits
// the desktop) or the whole screen. Set before OpenWindow to choose how the
// window opens; read at the end to remember what the player left it at.
struct DisplayChoice {
  int scale = 0;
  bool fullScreen = false;
};
void SetDisplayChoice(const DisplayChoice& choice);
DisplayChoice CurrentDisplayChoice();

// --- events ---------------------------------------------------------------
// Turns the machine's pending events into window messages, appended with Post.
void PollEvents();
// Sleeps until an event arrives (or a short while passes), then polls.
void WaitEvents();

// Cursor position in client coordinates of the game window.
void CursorPos(int* x, int* y);
// The game's view of the keyboard and mouse buttons, by virtual-key code:
// bit 15 while down, bit 0 when pressed since the previous query of that key.
int16_t AsyncKeyState(int vk);

// --- message boxes --------------------------------------------------------
// type: buttons by the low 4 bits (0 OK, 1 Yes/No, 2 OK/Cancel,
// 3 Yes/No/Cancel), icon by 0x80 warning, 0x40 question, 0x20 stop.
// Texts are UTF-8, the buttons' words among them (the game gives them in the
// player's language; "_" marks the key that presses a button). Returns IDOK,
// IDCANCEL, IDYES or IDNO.
struct MessageBoxWords {
  const char* ok;
  const char* cancel;
  const char* yes;
  const char* no;
};
int MessageBox(const char* text, const char* caption, unsigned type, const MessageBoxWords& words);

// --- the machine ----------------------------------------------------------
// Holds a lock named after name for the life of the process. False when
// another process holds it already.
bool AcquireInstanceLock(const char* name);
void ReleaseInstanceLock();
// Free bytes on the disk holding the current directory.
uint64_t FreeDiskBytes();
// The running program's folder, ending in '/'.
std::string ProgramFolder();

}  // namespace plat
