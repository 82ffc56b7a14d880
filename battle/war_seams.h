// Where the war's end is told. The war logic does not know what follows it:
// the shell hands the outcome to the results (EndWar), the simulator and the
// tests to their own recorders of it.
#pragma once

// Called once when a war ends, with its outcome (WAR_DRAW .. WAR_VICTORY).
// 0, or -1 when ending the war failed.
extern int (*EndWarSeam)(int outcome);

// Calls EndWarSeam. With no seam set, the outcome is only recorded and the
// war marked as over, so nothing of a war is ever lost.
int CallEndWar(int outcome);
