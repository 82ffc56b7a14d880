// The war's last step, kept from its task until the frame driver takes it.
#include "battle/war_step.h"

namespace {
struct HandedOver {
  bool waiting = false;
  WarStep step;
};
HandedOver handed;
}  // namespace

void HandOverWarStep(const WarStep& step) {
  handed.step.result = step.result;
  handed.step.outcome = step.outcome;
  handed.step.tookTouchMove = step.tookTouchMove;
  // Only the cues asked for; the rest of the list means nothing.
  handed.step.cues.count = step.cues.count;
  for (int i = 0; i < step.cues.count; ++i) handed.step.cues.list[i] = step.cues.list[i];
  handed.waiting = true;
}

const WarStep* TakeWarStep() {
  if (!handed.waiting) return nullptr;
  handed.waiting = false;
  return &handed.step;
}

void ForgetWarStep() { handed.waiting = false; }
