// The HUD over the battlefield: the screen frame, the status panel, the live
// counts, the war clock, the generals' gauges and the early wars' hint.
#pragma once

// The clock's window and the limit of a war in time units (20 frames each).
enum : int { WAR_TIME_LIMIT = 150, FRAMES_PER_TIME_UNIT = 20 };
// Wars up to this one show the formation hint during the fight.
enum : unsigned { HINT_LAST_WAR = 3 };

void DrawBattleHud();
// The time the clock shows for a war clock in frames.
int ShownWarTime(int warClock);
