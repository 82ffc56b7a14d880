// The briefing: the strength of both armies and the controls over the field,
// shown before the fight and on every pause, until a click starts it.
#pragma once
#include <cstdint>

int BriefingScreenTask(int32_t counter);
int BriefingControlTask(int32_t counter);
void DrawWarInformation();
void DrawGameOperation();
