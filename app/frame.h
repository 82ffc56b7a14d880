// The frame driver: one-time game data set-up, the first-frame set-up (the
// system keys and the title) and one game frame per due pass of the main
// loop. Which screen follows which is the screen map's (app/screen_map.h).
#pragma once
#include <cstdint>

extern int32_t GamePhase;
extern uint32_t FpsValue;

int InitGameData();
int GameFrame();
// Back to the state before start-up (tests run the game more than once).
void ResetFrameDriver();
