// The options byte, as it is before the options file is read.
#include "engine/option_flags.h"

uint8_t OptionFlags = OPT_DEFAULT;
