// One frame of every unit: poses run out, the fallen leave the field, moves
// and blows go a step further, arrows fly, and a fatal blow ends the war.
#pragma once

#include "battle/war_step.h"

// Advances every unit by one frame, in index order. The first blow or arrow
// that fells the player or a general stops the frame there (the later units
// wait for the next) and its outcome is returned; else WAR_GOES_ON. The
// sounds and rumbles of the blows go to cues.
int UpdateUnits(WarCues& cues);
