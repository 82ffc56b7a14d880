// Sound effects and the slot player that the music shares.
#pragma once
#include <cstdint>

enum : int { WAVE_MAX = 54, MUSIC_SLOT = 17, EFFECT_COUNT = 17 };
// The effect numbers (slot and file "DATA\seNN.wav" alike), named by what the
// player hears; PlayEffect takes these.
enum : int {
  SE_CONFIRM = 0,                // a menu choice taken, a trade completed, a good restock
  SE_OPEN = 1,                   // a screen opens or the game is left
  SE_CURSOR = 2,                 // the pointer or the pad cursor onto another button
  SE_SWORD_HIT = 3,              // the player's blow lands
  SE_PLAYER_HURT = 4,            // a melee blow lands on the player
  SE_REFUSE = 5,                 // the player's blow misses; the shop refuses
  SE_PLAYER_DEATH = 6,           // the player falls
  SE_KORVEL_GENERAL_DEATH = 7,   // Korvel's general falls
  SE_ENEMD_GENERAL_DEATH = 8,    // Enemd's general falls
  SE_TOWN_ARRIVAL = 9,           // the town is entered
  SE_DEPARTURE = 10,             // the town leaves for a war
  SE_FANFARE = 11,               // the title, a war's start, a drawn war
  SE_TRADE = 12,                 // a trade is accepted
  SE_UNUSED = 13,                // loaded with the others, never played
  SE_ENEMY_FELLED = 14,          // the player fells an Enemd captain or soldier
  SE_ARROW_HIT = 15,             // an arrow strikes the player
  SE_CHIME = 16,                 // a popup closes; the shop's good offer
};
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
// Stops the slot and frees its samples and its playable buffer.
void EmptySlot(int slot);
void ReleaseSound();
// Back to the start of the program: the device released, every slot empty,
// no music (the tests run the game many times in one process).
void ResetSoundState();
inline void DisableEffects() { SoundFlags &= static_cast<uint16_t>(~SOUND_EFFECTS_ENABLED); }
