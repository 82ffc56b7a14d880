// The input floor's records back to their start.
#include "input/reset.h"

#include "input/pad.h"
#include "input/touch.h"

void ResetInputState() {
  ForgetPads();
  ForgetTouch();
}
