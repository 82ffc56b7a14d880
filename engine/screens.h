// The game's screens by name. A screen that is done asks for the next one
// here; the frame driver takes the request between frames and adds the
// tasks that make it. Which screen follows which is written in the shell's
// screen map only.
#pragma once

enum : int {
  SCREEN_NONE = -1,  // nothing asked for
  SCREEN_TITLE = 0,  // the title and its menu
  SCREEN_NEW_GAME,   // a new game: its soldier made, then the story picture before its first town
  SCREEN_TOWN,       // the town and its shop
  SCREEN_CONTINUE,   // a continued game: its soldier made again, then the town
  SCREEN_DEPARTURE,  // the war is built and fades in under the top picture
  SCREEN_BRIEFING,   // the briefing over the field: before the fight and on a pause
  SCREEN_FIGHT,      // the war itself
  SCREEN_WAR_END,    // the camera to the fallen, the banner, the results
};

// Asks for the next screen. Its tasks are added once the pass of the task
// list that asked is over, and run from the next pass on; a later request
// before then takes the place of an earlier one.
void ShowScreen(int screen);
// The screen asked for since the last take, or SCREEN_NONE; taken once.
int TakeAskedScreen();
