// The plain-event queue and the quit request shared by both backends.
#include "platform/common/event_queue.h"

#include <deque>

namespace plat {
namespace {
std::deque<Event> queue;
bool quitPosted = false;
int quitCode = 0;
}  // namespace

void PostEvent(const Event& e) { queue.push_back(e); }

bool NextEvent(Event* out) {
  if (queue.empty()) return false;
  *out = queue.front();
  queue.pop_front();
  return true;
}

bool EventsWaiting() { return !queue.empty(); }

void PostQuit(int code) {
  quitPosted = true;
  quitCode = code;
}

bool QuitPosted(int* code) {
  if (quitPosted && code) *code = quitCode;
  return quitPosted;
}

void ForgetEvents() {
  queue.clear();
  quitPosted = false;
  quitCode = 0;
}

}  // namespace plat
