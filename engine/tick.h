// The frame driver: one-time game data set-up, the first-frame set-up and one
// game frame per due pass of the main loop.
#pragma once
#include <cstdint>

extern int32_t GamePhase;
extern uint32_t FrameCount;
extern uint32_t FpsValue;

int InitGameData();
int GameFrame();
// Shows the frame; with pump set, dispatches waiting messages too and returns
// -1 when a quit message is waiting.
int PresentFrame(int pump);
void ClearFrame();
// Back to the state before start-up (tests run the game more than once).
void ResetFrameDriver();
