// Back to the state the war has when the program starts: used between two
// runs of the game in one process (the tests run it many times).
#pragma once

// Forgets the last war (the whole war record: its counters, units, squads,
// field, zones, layout, slow-speed toggle and pointer), the view's clip and
// a step not yet carried out.
void ResetBattleState();
