// The global error word, on the lowest floor so every part can set it.
#include "services/errors.h"

uint16_t ErrorFlags = 0;
