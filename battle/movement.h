// Cell-to-cell movement that every unit obeys, and the formations squads
// keep around their leaders.
#pragma once

// What lies one step from the unit in a direction code.
enum : int {
  PROBE_BLOCKED = 0,  // the field edge, or no direction
  PROBE_EMPTY = 1,
  PROBE_RESERVED = 2,
  PROBE_FRIEND = 3,
  PROBE_ENEMY = 4,
};

int ProbeStep(int unit, int code);
// Starts a move or an attack toward a neighbouring cell, or leaves the unit idle.
void BeginAction(int unit, int code);
// The third frame of a move: 1 when the move may go on, 0 to wait.
int CrossCell(int unit);
void SetFormation(int row, int formation);
// Gives every member its formation cell around (cx, cy).
void AssignSlots(int row, int cx, int cy);
