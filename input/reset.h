// Resets of the input floor: the input reset the screens ask for, and the
// floor back to the state of a program that has just started.
#pragma once

// Forgets every button, click, key, touch and pad state gathered so far and
// stops the pad's motors; whether the window is active stays as it is.
void ResetRawInput();
// The pads' and the touch screen's records, whole, and the raw input.
void ResetInputState();
