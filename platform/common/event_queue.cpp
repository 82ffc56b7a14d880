// The window-message queue and the asynchronous key state shared by both backends.
#include "platform/common/event_queue.h"

#include <deque>

namespace plat {
namespace {
std::deque<Message> queue;
bool quitPosted = false;
int quitCode = 0;

// Bit 15: down now; bit 0: went down since the last ReadAsyncKey of that key.
uint8_t keyDown[256];
uint8_t keyPressedSince[256];
}  // namespace

void Post(const Message& m) { queue.push_back(m); }

bool Peek(Message* out, bool remove) {
  if (!queue.empty()) {
    *out = queue.front();
    if (remove) queue.pop_front();
    return true;
  }
  if (quitPosted) {
    *out = Message{WM_QUIT, static_cast<WPARAM>(quitCode), 0};
    if (remove) quitPosted = false;
    return true;
  }
  return false;
}

void PostQuit(int code) {
  quitPosted = true;
  quitCode = code;
}

bool QueueEmpty() { return queue.empty() && !quitPosted; }

void ResetQueue() {
  queue.clear();
  quitPosted = false;
  quitCode = 0;
  ClearKeyState();
}

void NoteKey(int vk, bool down) {
  if (vk <= 0 || vk > 255) return;
  if (down && !keyDown[vk]) keyPressedSince[vk] = 1;
  keyDown[vk] = down ? 1 : 0;
}

void ClearKeyState() {
  for (int i = 0; i < 256; ++i) keyDown[i] = keyPressedSince[i] = 0;
}

int16_t ReadAsyncKey(int vk) {
  if (vk <= 0 || vk > 255) return 0;
  int16_t state = static_cast<int16_t>((keyDown[vk] ? 0x8000 : 0) | (keyPressedSince[vk] ? 1 : 0));
  keyPressedSince[vk] = 0;
  return state;
}

bool KeyIsDown(int vk) { return vk > 0 && vk <= 255 && keyDown[vk]; }

}  // namespace plat
