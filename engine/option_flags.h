// The options byte the player chooses at every start: music, sound effects
// and slow war speed. It sits this low because sound and the war read it on
// every request; the player's floor reads and writes its file.
#pragma once
#include <cstdint>

enum : uint8_t {
  OPT_MUSIC = 0x01,
  OPT_SOUND = 0x02,
  OPT_SLOW = 0x04,
  OPT_DEFAULT = OPT_MUSIC | OPT_SOUND,
};

extern uint8_t OptionFlags;
