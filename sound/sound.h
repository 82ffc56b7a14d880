// Sound effects and the slot player that the music shares.
#pragma once
#include <cstdint>

enum : int { WAVE_MAX = 54, MUSIC_SLOT = 17, EFFECT_COUNT = 17 };
enum : uint16_t { SOUND_DEVICE_READY = 0x0001, SOUND_EFFECTS_ENABLED = 0x0002 };

extern uint16_t SoundFlags;

int InitSound();
int LoadAllEffects();
int LoadEffect(int slot, int fileNumber);
// The slot takes over the malloc'ed image and frees it in every case.
int LoadWave(int slot, uint8_t* bytes, uint32_t size);
int CreateSlotBuffer(int slot);
int PlaySlot(int slot, int mode);
int PlayEffect(int number, int loop);
void StopSlot(int slot);
void ReleaseSound();
inline void DisableEffects() { SoundFlags &= static_cast<uint16_t>(~SOUND_EFFECTS_ENABLED); }
