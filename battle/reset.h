// Back to the state the war has when the program starts: used between two
// runs of the game in one process (the tests run it many times).
#pragma once

// Forgets the last war: its counters, the field, the zones, the layout and the
// slow-speed toggle. The units and squads belong to the player's floor and are
// forgotten with it; the seams stay as start-up filled them.
void ResetBattleState();
