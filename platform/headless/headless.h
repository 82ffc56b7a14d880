// The headless platform the tests run the real game on: a virtual clock the
// test drives, scripted input, message boxes answered by the script, and every
// presented frame kept for inspection.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace headless {

struct BoxRecord {
  std::string text;
  std::string caption;
  unsigned type = 0;
  int answer = 0;
  std::vector<std::string> buttons;  // their words, left to right
};

// Back to a fresh machine: clock 0, no window, nothing queued or scripted,
// no boxes, frames or sounds kept (the sound output closed, audio_script.h),
// a 1280 x 1024 screen, plenty of disk, a private lock folder, the program
// folder unchanged.
void Reset();

// --- time -----------------------------------------------------------------
// Every poll of the event queue moves the clock 1 ms; sleeps move it by their
// length; waiting for events jumps to the next scripted action (a timed wait
// no further than its end, then it polls).
uint32_t Clock();
void SetClock(uint32_t ms);
void Advance(uint32_t ms);
void SetSeconds(int64_t seconds);
// Polls of the event queue so far (each moves the clock 1 ms).
uint32_t PollCount();
// Runs action once the clock has reached ms (inside an event poll).
void At(uint32_t ms, std::function<void()> action);
// Presses the close box once the clock passes ms (0: never). With no script
// left while the game waits for events, the close box is pressed at once.
void SetTimeLimit(uint32_t ms);

// --- input, acting at once ------------------------------------------------
// Keys by the game's key codes (platform/key_codes.h).
void KeyDown(int key);
void KeyUp(int key);
// A key pressed while Alt is held (Alt+F4 and the like).
void AltKeyDown(int key);
// Holds a key for ms as a keyboard does: a key-down now, auto-repeated
// key-downs (marked as such) every KEY_REPEAT_MS once KEY_REPEAT_DELAY_MS
// has passed, and the key-up at the end.
inline constexpr uint32_t KEY_REPEAT_DELAY_MS = 500;
inline constexpr uint32_t KEY_REPEAT_MS = 33;
void HoldKey(int key, uint32_t ms);
void MoveMouse(int x, int y);
void ButtonDown(bool right);
void ButtonUp(bool right);
// The button let go where the game window did not see it (outside the
// window): the machine knows, but no event says so.
void LetGoUnseen(bool right);
void Activate(bool active);
void Minimise();
void PressCloseBox();
// The page holding the game was hidden or is being closed (as the browser
// says when its tab is switched away from or closed). Like the browser's page,
// the machine then keeps what the game offered for leaving
// (plat::OfferLeavingSave) as it stands when the game next waits.
void HidePage();
// Something that covered the window went away: its picture must be shown again.
void Expose();

// --- message boxes --------------------------------------------------------
// Answers the next box with answer (plat::ANSWER_OK, ANSWER_YES, …);
// unanswered boxes get their default (OK or Yes).
void AnswerNextBox(int answer);
const std::vector<BoxRecord>& Boxes();

// --- the window and its frames --------------------------------------------
bool WindowOpen();
const std::string& WindowTitle();
bool CursorShown();
bool IconSet();
// Whether the game offers the war's commands now (plat::OfferWarCommands).
bool WarCommandsOffered();
// What the page kept the last time it was left: the save offered for leaving
// then, empty when none was.
const std::vector<uint8_t>& KeptWhenPageLeft();
uint32_t PresentCount();
// The clock at every present.
const std::vector<uint32_t>& PresentTimes();
// The last presented frame (width x height bytes) and its 768-byte palette.
const std::vector<uint8_t>& LastFrame();
const std::vector<uint8_t>& LastPalette();
// Called after every present (the frame is already kept).
void OnPresent(std::function<void()> hook);

// --- the machine ----------------------------------------------------------
void SetProgramFolder(const std::string& folder);
void SetFreeDiskBytes(uint64_t bytes);
void SetScreenSize(int width, int height);

}  // namespace headless
