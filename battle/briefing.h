// The briefing: the strength of both armies and the controls over the field,
// shown before the fight and on every pause, until a click starts it.
#pragma once
#include <cstdint>

// 0, or -1 when its tasks could not be added.
int BriefingSetup();
int BriefingScreenTask(int32_t counter);
int BriefingControlTask(int32_t counter);
void DrawWarInformation();
void DrawGameOperation();
// Counts generals and captains of both sides for the briefing.
void CountCommanders();
