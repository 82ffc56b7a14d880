// The headless backend: the platform interface over a virtual machine that the
// tests script.
#include "platform/headless/headless.h"

#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <cstdio>
#include <deque>
#include <map>

#include "platform/common/event_queue.h"
#include "platform/common/instance_lock.h"
#include "platform/headless/audio_script.h"
#include "platform/headless/devices_script.h"
#include "platform/headless/options_script.h"
#include "platform/platform.h"

namespace headless {
namespace {
// The whole virtual machine. There is one instance, and Reset replaces it with a fresh one.
struct Machine {
  uint32_t clock = 0;
  // Wall-clock seconds, kept apart from the ms clock: sleeping and polling never move them.
  int64_t seconds = 1'000'000'000;
  // Actions keyed by the ms they fall due. Since emplace puts equal keys after those already
  // there, actions due at the same ms run in the order they were scripted.
  std::multimap<uint32_t, std::function<void()>> script;
  // A limit of 0 means none. limitFired makes sure the limit's close box is pressed only once.
  uint32_t timeLimit = 0;
  bool limitFired = false;
  std::deque<int> answers;
  std::vector<BoxRecord> boxes;
  bool windowOpen = false;
  std::string title;
  bool cursorShown = true;
  bool iconSet = false;
  bool warCommandsOffered = false;
  std::vector<uint8_t> leavingSave;  // offered now, empty when none
  bool pageLeft = false;             // left since the game last waited
  std::vector<uint8_t> keptWhenLeft;
  uint32_t presents = 0;
  uint32_t polls = 0;
  std::vector<uint32_t> presentTimes;
  std::vector<uint8_t> lastFrame;
  std::vector<uint8_t> lastPalette;
  std::function<void()> onPresent;
  std::string programFolder = "./";
  // Free disk space by default: 2 to the 40th bytes.
  uint64_t freeDisk = uint64_t{1} << 40;
  int screenWidth = 1280;
  int screenHeight = 1024;
  int cursorX = 0;
  int cursorY = 0;
  bool leftDown = false;
  bool rightDown = false;
};

Machine& M() {
  static Machine machine;
  return machine;
}

void Post(plat::EventKind kind) {
  plat::Event e;
  e.kind = kind;
  plat::PostEvent(e);
}

void PostKey(plat::EventKind kind, int key, bool repeat, bool alt = false) {
  plat::Event e;
  e.kind = kind;
  e.key = static_cast<uint8_t>(key);
  e.repeat = repeat;
  // A press of the Alt key itself is also marked as held with Alt.
  e.alt = alt || key == KC_ALT;
  plat::PostEvent(e);
}

void PostButton(plat::EventKind kind, bool right) {
  plat::Event e;
  e.kind = kind;
  // Button events carry the cursor's current position.
  e.button = right ? plat::POINTER_RIGHT : plat::POINTER_LEFT;
  e.x = M().cursorX;
  e.y = M().cursorY;
  plat::PostEvent(e);
}

// Runs the actions that have fallen due; each may script more.
void RunDueActions() {
  Machine& m = M();
  while (!m.script.empty() && m.script.begin()->first <= m.clock) {
    // The action is moved out and erased before it runs. That way it can script more actions, even
    // ones already due, which this same loop then runs, without the loop's iterator being
    // invalidated.
    auto action = std::move(m.script.begin()->second);
    m.script.erase(m.script.begin());
    action();
  }
  // The limit is checked after the due actions, so an action that pushes the limit back can still
  // stop it from firing.
  if (m.timeLimit && !m.limitFired && m.clock >= m.timeLimit) {
    m.limitFired = true;
    PressCloseBox();
  }
}

// One private lock folder per test process, so tests running side by side
// never see each other's game; removed when the process ends.
std::string& LockFolder() {
  static std::string folder;
  return folder;
}

void RemoveLockFolder() {
  plat::ReleaseInstanceLock();
  std::error_code ec;
  std::filesystem::remove_all(LockFolder(), ec);
}

std::string PrivateLockFolder() {
  std::string& folder = LockFolder();
  if (folder.empty()) {
    // mkdtemp fills in the XXXXXX in place. If it fails, the shared /tmp is used and no clean-up
    // is registered.
    char pattern[] = "/tmp/korvel-lock-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) return "/tmp";
    folder = made;
    // Registered once per process, since the folder is filled in only on the first call.
    std::atexit(RemoveLockFolder);
  }
  return folder;
}
}  // namespace

void Reset() {
  // The program folder survives a reset. The lock folder does too, because it lives outside
  // Machine.
  std::string folder = M().programFolder;
  M() = Machine{};
  M().programFolder = folder;
  plat::ForgetEvents();
  // The old lock is released before the lock folder is set again.
  plat::ReleaseInstanceLock();
  plat::SetInstanceLockFolder(PrivateLockFolder());
  ResetOptionsDialog();
  ResetDevices();
  ResetAudio();
}

uint32_t Clock() { return M().clock; }
void SetClock(uint32_t ms) { M().clock = ms; }
void Advance(uint32_t ms) { M().clock += ms; }
void SetSeconds(int64_t seconds) { M().seconds = seconds; }
void At(uint32_t ms, std::function<void()> action) { M().script.emplace(ms, std::move(action)); }
void SetTimeLimit(uint32_t ms) {
  M().timeLimit = ms;
  M().limitFired = false;
}

void KeyDown(int key) { PostKey(plat::EVENT_KEY_DOWN, key, false); }

void KeyUp(int key) { PostKey(plat::EVENT_KEY_UP, key, false); }

void AltKeyDown(int key) { PostKey(plat::EVENT_KEY_DOWN, key, false, true); }

void HoldKey(int key, uint32_t ms) {
  KeyDown(key);
  const uint32_t start = M().clock;
  // Example: HoldKey(k, 600) posts a down now, repeats at start+500, 533, 566 and 599, and the up
  // at start+600. With ms of 500 or less, no repeats are posted.
  for (uint32_t t = KEY_REPEAT_DELAY_MS; t < ms; t += KEY_REPEAT_MS)
    At(start + t, [key] { PostKey(plat::EVENT_KEY_DOWN, key, true); });
  At(start + ms, [key] { KeyUp(key); });
}

void MoveMouse(int x, int y) {
  M().cursorX = x;
  M().cursorY = y;
  plat::Event e;
  e.kind = plat::EVENT_POINTER_MOVED;
  e.x = x;
  e.y = y;
  // Only positions inside a 640 x 480 area from the origin count as over the frame.
  e.overFrame = x >= 0 && y >= 0 && x < 640 && y < 480;
  plat::PostEvent(e);
}

void ButtonDown(bool right) {
  (right ? M().rightDown : M().leftDown) = true;
  PostButton(plat::EVENT_BUTTON_DOWN, right);
}

void ButtonUp(bool right) {
  (right ? M().rightDown : M().leftDown) = false;
  PostButton(plat::EVENT_BUTTON_UP, right);
}

// Only the machine's state changes, so PointerButtonsDown then disagrees with the last button
// event the game saw.
void LetGoUnseen(bool right) { (right ? M().rightDown : M().leftDown) = false; }

// Only the left button follows a finger; the right one is left as it was.
void FollowFinger(int x, int y, bool down) {
  M().cursorX = x;
  M().cursorY = y;
  M().leftDown = down;
}

void Activate(bool active) { Post(active ? plat::EVENT_FOCUS_GAINED : plat::EVENT_FOCUS_LOST); }

void Minimise() {
  // Focus is lost after the minimise, in that order.
  Post(plat::EVENT_MINIMISED);
  Post(plat::EVENT_FOCUS_LOST);
}

void PressCloseBox() { Post(plat::EVENT_CLOSE); }

void HidePage() {
  M().pageLeft = true;
  Post(plat::EVENT_PAGE_HIDDEN);
}

void Expose() { Post(plat::EVENT_EXPOSED); }

void AnswerNextBox(int answer) { M().answers.push_back(answer); }
const std::vector<BoxRecord>& Boxes() { return M().boxes; }

bool WindowOpen() { return M().windowOpen; }
const std::string& WindowTitle() { return M().title; }
bool CursorShown() { return M().cursorShown; }
bool IconSet() { return M().iconSet; }
bool WarCommandsOffered() { return M().warCommandsOffered; }
const std::vector<uint8_t>& KeptWhenPageLeft() { return M().keptWhenLeft; }
uint32_t PresentCount() { return M().presents; }
uint32_t PollCount() { return M().polls; }
const std::vector<uint32_t>& PresentTimes() { return M().presentTimes; }
const std::vector<uint8_t>& LastFrame() { return M().lastFrame; }
const std::vector<uint8_t>& LastPalette() { return M().lastPalette; }
void OnPresent(std::function<void()> hook) { M().onPresent = std::move(hook); }

void SetProgramFolder(const std::string& folder) {
  // A slash is appended unless the folder is empty or already ends in one: "data" becomes "data/"
  // and "" stays "".
  M().programFolder = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}
void SetFreeDiskBytes(uint64_t bytes) { M().freeDisk = bytes; }
void SetScreenSize(int width, int height) {
  M().screenWidth = width;
  M().screenHeight = height;
}

}  // namespace headless

namespace plat {
using headless::M;

uint32_t TickMs() { return M().clock; }
int64_t SecondsNow() { return M().seconds; }
void SleepMs(uint32_t ms) { M().clock += ms; }

bool OpenWindow(const char* title, int, int, int, int, bool) {
  M().windowOpen = true;
  M().title = title;
  // Position and size are ignored; opening always succeeds and hands the window focus.
  headless::Post(EVENT_FOCUS_GAINED);
  return true;
}
void CloseWindow() { M().windowOpen = false; }
int ScreenWidth() { return M().screenWidth; }
int ScreenHeight() { return M().screenHeight; }
int CaptionHeight() { return 0; }

void Present(const uint8_t* pixels, int width, int height, int pitch, const uint8_t* palette) {
  auto& m = M();
  // Frames presented with no window open are neither counted nor kept.
  if (!m.windowOpen) return;
  m.presents += 1;
  m.presentTimes.push_back(m.clock);
  m.lastFrame.resize(static_cast<size_t>(width) * height);
  // Rows are copied without their pitch padding, so the kept frame is exactly width times height.
  // Example: with width 640 and pitch 672, row y is read from y*672 and written at y*640.
  for (int y = 0; y < height; ++y)
    std::copy(pixels + static_cast<long>(y) * pitch, pixels + static_cast<long>(y) * pitch + width,
              m.lastFrame.begin() + static_cast<long>(y) * width);
  // Exactly 768 palette bytes are always read.
  m.lastPalette.assign(palette, palette + 768);
  // The hook runs after the frame is stored, so it can read LastFrame and LastPalette.
  if (m.onPresent) m.onPresent();
}

void ShowSystemCursor(bool shown) { M().cursorShown = shown; }
void StopTextInput() {}
void SetWindowIcon(const uint8_t*, int, int) { M().iconSet = true; }
void OfferWarCommands(bool offered) { M().warCommandsOffered = offered; }

namespace {
// The browser runs a page's handlers only while the game waits (hands it a
// turn): a page left keeps then what the game offered last. See HidePage.
void KeepWhatPageLeftWouldLose() {
  auto& m = M();
  // Only the first wait after HidePage takes the snapshot. Offers made after it stay unkept until
  // the page is left again.
  if (!m.pageLeft) return;
  m.pageLeft = false;
  m.keptWhenLeft = m.leavingSave;
}
}  // namespace

void PollEvents() {
  M().polls += 1;
  // Each poll moves the clock 1 ms before running due actions, so a game that only polls still
  // reaches every scripted time.
  M().clock += 1;
  headless::RunDueActions();
}

void WaitEvents() {
  auto& m = M();
  KeepWhatPageLeftWouldLose();
  // The page's snapshot is taken even when events are already waiting, but then the clock does not
  // move and no action runs.
  if (EventsWaiting()) return;
  if (!m.script.empty()) {
    // The clock jumps ahead to the next action and never back, even when that action is already
    // overdue.
    m.clock = std::max(m.clock, m.script.begin()->first);
  } else if (m.timeLimit && !m.limitFired) {
    m.clock = std::max(m.clock, m.timeLimit);
  } else {
    // Nothing will ever happen again: close the game rather than hang.
    headless::PressCloseBox();
    return;
  }
  headless::RunDueActions();
}

void WaitEventsFor(uint32_t ms) {
  auto& m = M();
  // A wait of 0 ms neither takes the page's snapshot nor moves the clock beyond the poll's 1 ms.
  if (ms > 0) {
    KeepWhatPageLeftWouldLose();
    // Time passes up to the end of the wait or the next scripted action,
    // whichever is sooner, as a real machine would wake for the action's event.
    uint32_t until = m.clock + ms;
    // The max with the clock keeps an overdue action from moving time backwards. Example: clock
    // 1000, ms 200, action at 1050: until becomes 1050, and the poll makes it 1051 and runs the
    // action. With the action at 900, until stays at 1000 and the poll runs it at 1001.
    if (!m.script.empty()) until = std::min(until, std::max(m.clock, m.script.begin()->first));
    if (m.timeLimit && !m.limitFired) until = std::min(until, std::max(m.clock, m.timeLimit));
    m.clock = until;
  }
  PollEvents();
}

void CursorPos(int* x, int* y) {
  *x = M().cursorX;
  *y = M().cursorY;
}

uint8_t PointerButtonsDown() {
  return static_cast<uint8_t>((M().leftDown ? POINTER_LEFT_DOWN : 0) | (M().rightDown ? POINTER_RIGHT_DOWN : 0));
}

int MessageBox(const char* text, const char* caption, unsigned type, const MessageBoxWords& words) {
  auto& m = M();
  int answer;
  if (!m.answers.empty()) {
    // Scripted answers are used oldest first, whatever kind of box asks, so an answer need not
    // match one of its buttons.
    answer = m.answers.front();
    m.answers.pop_front();
  } else {
    unsigned buttons = type & BOX_BUTTONS;
    // Unscripted yes/no boxes answer Yes; every other kind, OK/Cancel included, answers OK.
    answer = (buttons == BOX_YES_NO || buttons == BOX_YES_NO_CANCEL) ? ANSWER_YES : ANSWER_OK;
  }
  std::vector<std::string> buttons;
  switch (type & BOX_BUTTONS) {
    case BOX_YES_NO:
      buttons = {words.yes, words.no};
      break;
    case BOX_OK_CANCEL:
      buttons = {words.ok, words.cancel};
      break;
    case BOX_YES_NO_CANCEL:
      buttons = {words.yes, words.no, words.cancel};
      break;
    default:
      buttons = {words.ok};
      break;
  }
  m.boxes.push_back(headless::BoxRecord{text, caption, type, answer, buttons});
  return answer;
}

uint64_t FreeDiskBytes() { return M().freeDisk; }
std::string ProgramFolder() { return M().programFolder; }
void OfferLeavingSave(const uint8_t* bytes, size_t size) {
  if (bytes) {
    // A null pointer clears the offer; a non-null pointer with size 0 also leaves it empty.
    M().leavingSave.assign(bytes, bytes + size);
  } else {
    M().leavingSave.clear();
  }
}

}  // namespace plat
