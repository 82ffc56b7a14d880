// The briefing: the strength of both armies and the controls over the field,
// shown before the fight and on every pause, until a click starts it.
#pragma once
#include <cstdint>

// The briefing opens: input forgotten, the window sound, the commanders and
// kills counted. The screen map calls it before it adds the briefing's tasks.
void BriefingSetup();
int BriefingScreenTask(int32_t counter);
int BriefingControlTask(int32_t counter);
void DrawWarInformation();
void DrawGameOperation();
// Counts generals and captains of both sides for the briefing.
void CountCommanders();
