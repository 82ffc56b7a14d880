// One frame of every unit: poses run out, the fallen leave the field, moves
// and blows go a step further, arrows fly, and a fatal blow ends the war.
#pragma once

// Advances every unit by one frame. 0, or -1 when ending the war failed.
int UpdateUnits();
