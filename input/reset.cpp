// The input floor's records back to their start.
#include "input/reset.h"

#include "input/pad.h"
#include "input/raw_input.h"
#include "input/touch.h"

void ResetRawInput() {
  ForgetButtonsAndKeys();
  ResetTouch();
  ResetPad();
  StopVibration();
}

void ResetInputState() {
  RawInput = RawInputState{};
  ForgetPads();
  ForgetTouch();
}
