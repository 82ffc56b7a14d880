// The start of a war: the field made, the war music, the view fading in under
// the top picture, then the briefing.
#pragma once
#include <cstdint>

int WarStartTask(int32_t counter);
