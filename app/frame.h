// The frame driver, the one place that knows every screen: one-time game data
// set-up, the first-frame set-up and one game frame per due pass of the main
// loop.
#pragma once
#include <cstdint>

extern int32_t GamePhase;
extern uint32_t FpsValue;

int InitGameData();
int GameFrame();
// Back to the state before start-up (tests run the game more than once),
// the main window's flags with it.
void ResetFrameDriver();
