// Touch batches: each posted WM_TOUCH names its points by a handle until the
// window procedure closes it.
#include "platform/common/touch_batches.h"

#include <algorithm>
#include <map>

#include "platform/common/event_queue.h"

namespace plat {
namespace {
std::map<LPARAM, std::vector<TouchInput>>& Batches() {
  static std::map<LPARAM, std::vector<TouchInput>> batches;
  return batches;
}
LPARAM nextHandle = 1;
}  // namespace

void PostTouchBatch(const std::vector<TouchInput>& points) {
  if (points.empty()) return;
  LPARAM handle = nextHandle++;
  Batches()[handle] = points;
  Post(Message{WM_TOUCH, static_cast<WPARAM>(points.size()), handle});
}

void ForgetTouchBatches() { Batches().clear(); }

bool GetTouchInputInfo(LPARAM handle, uint32_t count, TouchInput* points) {
  auto it = Batches().find(handle);
  if (it == Batches().end() || points == nullptr) return false;
  size_t n = std::min<size_t>(count, it->second.size());
  std::copy_n(it->second.begin(), n, points);
  return true;
}

void CloseTouchInputHandle(LPARAM handle) { Batches().erase(handle); }

}  // namespace plat
