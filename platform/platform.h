// The narrow door between the game and the machine. The real programs link the
// SDL2/GTK3 backend (platform/sdl), the tests link the headless one
// (platform/headless); nothing above this header knows which it runs on.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/events.h"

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
// Whether a fight is on: where the screen itself is the only input (the
// browser's touch edition) the war's commands are offered beside the frame
// while it is. Other backends have keys and need nothing.
void OfferWarCommands(bool offered);

// --- how the window shows the frame -----------------------------------------
// How a frame reaches the screen: through the graphics card (a renderer that
// scales it), or written by the processor straight into the window's pixels.
// Auto takes the card unless its OpenGL is only a software rasteriser. A
// backend with one way only ignores the choice.
enum PresentPath { PRESENT_AUTO, PRESENT_GPU, PRESENT_SOFTWARE };

// How the whole screen shows the frame. Sharp: scaled up by the whole
// multiple just above the size that fills the screen's height (or width),
// each pixel a block of equal pixels, then smoothly down to that size, so
// the picture fills the screen and its pixels keep crisp edges (no uneven
// rows or columns). Whole: the largest whole multiple that fits, black bars
// around it.
enum FrameFit { FIT_SHARP, FIT_WHOLE };

// A window at a whole multiple of 640 x 480 (scale 0: the largest that fits
// the desktop) or the whole screen, the present path and how full screen fits
// the frame (both for this run only, never remembered). Set before OpenWindow
// to choose how the window opens; read at the end to remember what the player
// left it at. A window always shows whole multiples.
struct DisplayChoice {
  int scale = 0;
  bool fullScreen = false;
  PresentPath present = PRESENT_AUTO;
  FrameFit fit = FIT_SHARP;
};
void SetDisplayChoice(const DisplayChoice& choice);
DisplayChoice CurrentDisplayChoice();

// --- message boxes --------------------------------------------------------
// The buttons by the low 4 bits of a box's type, its icon by a bit above.
enum : unsigned {
  BOX_OK = 0x00,
  BOX_YES_NO = 0x01,
  BOX_OK_CANCEL = 0x02,
  BOX_YES_NO_CANCEL = 0x03,
  BOX_BUTTONS = 0x0F,
  BOX_ICON_STOP = 0x20,
  BOX_ICON_QUESTION = 0x40,
  BOX_ICON_WARNING = 0x80,
};
// The button that closed a box.
enum : int { ANSWER_OK = 1, ANSWER_CANCEL = 2, ANSWER_YES = 6, ANSWER_NO = 7 };
// Texts are UTF-8, the buttons' words among them (the game gives them in the
// player's language; "_" marks the key that presses a button). The box
// belongs to the game window while there is one: the window manager keeps it
// above the window. Returns an ANSWER_ value.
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
// What leaving now would save: the bytes of the save file the game would
// write if the player left at this moment, or none (bytes null). Where the
// game may get no turn of its own once the player leaves (a browser tab being
// closed), the machine keeps them itself as he leaves; elsewhere the game's
// own save on leaving is enough and this does nothing.
void OfferLeavingSave(const uint8_t* bytes, size_t size);

}  // namespace plat
