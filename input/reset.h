// The input floor back to the state of a program that has just started: the
// pads' and the touch screen's records, whole.
#pragma once

void ResetInputState();
