// The HUD over the battlefield: the screen frame, the status panel, the live
// counts, the war clock, the generals' gauges and the early wars' hint.
#pragma once

// Wars up to this one show the formation hint during the fight.
enum : unsigned { HINT_LAST_WAR = 3 };

void DrawBattleHud();
// The time the clock shows for a war clock in frames.
int ShownWarTime(int warClock);
