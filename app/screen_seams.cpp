// InstallScreenSeams.
#include "app/screen_seams.h"

#include "battle/briefing.h"
#include "battle/end_war.h"
#include "battle/war_seams.h"
#include "battle/war_start.h"
#include "front/town.h"

// Points each of the three seams at the function behind it, joining the town, war start, briefing
// and war end.
void InstallScreenSeams() {
  DepartureTask = WarStartTask;
  EndWarSeam = EndWar;
  BriefingSetupSeam = BriefingSetup;
}
