// The game's screens by name. A screen that is done asks for the next one
// here; the shell's screen map, set once at start-up, adds the tasks that
// make it. Which screen follows which is written in app/screen_map.cpp only.
#pragma once

enum : int {
  SCREEN_TITLE = 0,  // the title and its menu
  SCREEN_NEW_GAME,   // a new game: its soldier made, then the story picture before its first town
  SCREEN_TOWN,       // the town and its shop
  SCREEN_CONTINUE,   // a continued game: its soldier made again, then the town
  SCREEN_DEPARTURE,  // the war is built and fades in under the top picture
  SCREEN_BRIEFING,   // the briefing over the field: before the fight and on a pause
  SCREEN_FIGHT,      // the war itself
  SCREEN_WAR_END,    // the camera to the fallen, the banner, the results
};

// Adds the tasks of a screen. 0, or -1 when a task cannot be added.
extern int (*ScreenMap)(int screen);

// Asks for the next screen; its tasks run from the next pass of the task
// list. 0, or -1 when a task cannot be added. Without a map (the war alone,
// in the simulator and the tests) nothing is added.
int ShowScreen(int screen);
