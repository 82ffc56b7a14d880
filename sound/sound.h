// Sound effects and the slot player that the music shares.
#pragma once
#include <cstdint>

enum : int { WAVE_MAX = 54, MUSIC_SLOT = 17, EFFECT_COUNT = 17 };
enum : uint16_t { SOUND_DEVICE_READY = 0x0001, SOUND_EFFECTS_ENABLED = 0x0002 };

extern uint16_t SoundFlags;

// The PCM description a slot keeps beside its samples: the fields of a wave's
// "fmt " chunk (tag 1 PCM, 3 float).
struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
};

// A slot owns its format and samples for as long as it is loaded, so that its
// playable buffer (a mixer channel of the same number) can be rebuilt.
struct SoundSlot {
  bool hasFormat = false;
  WaveFormat format;
  uint8_t* samples = nullptr;  // malloc'ed
  uint32_t sampleBytes = 0;
  bool hasBuffer = false;
};

extern SoundSlot SoundSlots[WAVE_MAX];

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
