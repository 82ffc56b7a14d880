// Hand-to-hand blows and arrows: who is hit, for how much, who falls, whose
// kill it was, and when a fallen player or general ends the war.
#pragma once

#include "battle/war_step.h"

// What a blow or an arrow hands back: WAR_GOES_ON, or the outcome the war
// ends with (WAR_PLAYER_DIED, WAR_GENERAL_DIED, WAR_VICTORY). A blow never
// ends a war as a draw; only the war clock does.
enum : int { WAR_GOES_ON = 0 };

// The blow of the unit attacker on the cell it attacks: with byArrow false the
// neighbouring cell its attack action points at, with byArrow true the cell
// its arrow has reached. The sounds and rumbles it makes go to cues.
int Strike(int attacker, bool byArrow, WarCues& cues);
// Counts a kill for the player or his mercenaries; others' kills go uncounted.
void CreditKill(int attacker, int victim);
// An archer with no arrow in flight may loose one at the nearest enemy in
// line; true when it did.
bool TryShoot(int unit);
// 24 + d for the direction d of the nearest enemy on the eight lines of
// range cells from the unit (the lower direction on a tie), 0 when none.
int FindArrowTarget(int unit, int range);
// Moves the unit's arrow on by one cell; the outcome code of a fatal hit.
int FlyArrow(int archer, WarCues& cues);
