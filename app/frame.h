// The frame driver: one-time game data set-up, the first-frame set-up (the
// system keys and the title) and one game frame per due pass of the main
// loop. Which screen follows which is the screen map's (app/screen_map.h).
#pragma once
#include <cstdint>

extern int32_t GamePhase;
extern uint32_t FpsValue;

int InitGameData();
// One pass of the main loop: the first frame's set-up, or one game frame when
// it is due, after whose tasks the screen they asked for and the war's step
// are acted on. 0, or -1 when the game must end.
int GameFrame();
// Back to the state before start-up (tests run the game more than once).
void ResetFrameDriver();
