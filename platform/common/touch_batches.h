// The batches behind WM_TOUCH handles, shared by both backends.
#pragma once
#include <vector>

#include "platform/touch_points.h"

namespace plat {
// Keeps the points and posts WM_TOUCH for them (nothing for an empty batch).
void PostTouchBatch(const std::vector<TouchInput>& points);
// Forgets every batch not yet closed.
void ForgetTouchBatches();
}  // namespace plat
