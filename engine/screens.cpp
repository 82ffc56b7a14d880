// ShowScreen, through the shell's map.
#include "engine/screens.h"

int (*ScreenMap)(int screen) = nullptr;

int ShowScreen(int screen) { return ScreenMap ? ScreenMap(screen) : 0; }
