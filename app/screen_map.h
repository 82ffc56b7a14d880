// The screen map: which tasks make each screen. The screens ask for the next
// one by name (engine/screens.h); this is the one place that knows them all.
#pragma once

// The tasks of a screen added to the task list. 0, or -1 when one cannot be.
int AddScreenTasks(int screen);
// What the frame driver does between frames: the screen asked for since the
// last call, if any, gets its tasks. 0, or -1 when one cannot be added.
int ShowAskedScreen();
