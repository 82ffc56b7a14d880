// Where the war hands over to the screens around it. The war logic lives on a
// floor below the battle screens, so it reaches them through these pointers,
// which the application shell sets once at start-up (the simulator sets its
// own recorder of the outcome instead).
#pragma once

// Called once when a war ends, with its outcome (WAR_DRAW .. WAR_VICTORY).
// 0, or -1 when ending the war failed.
extern int (*EndWarSeam)(int outcome);
// Called by the war frame's pause: puts the war back to its briefing.
// 0, or -1 on failure.
extern int (*BriefingSetupSeam)();

// Calls EndWarSeam. With no seam set, the outcome is only recorded and the
// war marked as over, so nothing of a war is ever lost.
int CallEndWar(int outcome);
// Calls BriefingSetupSeam; 0 when none is set.
int CallBriefingSetup();
