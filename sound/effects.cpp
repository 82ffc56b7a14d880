// The sound slots: effects read from the archive at start-up, each kept as
// format and samples beside its mixer channel, played by number.
#include <cstdio>
#include <cstdlib>

#include "services/errors.h"
#include "services/messagebox.h"
#include "gfx/archive.h"
#include "platform/audio.h"
#include "sound/sound.h"

// SOUND_DEVICE_READY is set by InitSound once the mixer opens and cleared by ReleaseSound;
// SOUND_EFFECTS_ENABLED is set by InitSound and cleared by DisableEffects or a failed open.
uint16_t SoundFlags = 0;
// Indexed by mixer channel: slot n plays on channel n.
SoundSlot SoundSlots[WAVE_MAX];

namespace {

// With EFFECT_PREFIX and file number 3 this gives "DATA\se03.wav"; %02d pads to two digits.
constexpr const char* EFFECT_NAME_FORMAT = "DATA\\%s%02d.wav";
constexpr const char* EFFECT_PREFIX = "se";

bool DeviceReady() { return (SoundFlags & SOUND_DEVICE_READY) != 0; }
bool SlotInRange(int slot) { return slot >= 0 && slot < WAVE_MAX; }

// Leaves hasBuffer alone; callers that drop the mixer channel clear it themselves.
void FreeSlotData(SoundSlot& s) {
  std::free(s.samples);
  s.samples = nullptr;
  s.sampleBytes = 0;
  s.hasFormat = false;
  s.format = WaveFormat{};
}

// Derives the block fields: 2 channels at 16 bits and 44100 Hz give blockAlign 4 and
// avgBytesPerSec 176400.
WaveFormat FormatBlockOf(const plat::PcmFormat& pcm) {
  WaveFormat f;
  f.formatTag = pcm.tag;
  f.channels = pcm.channels;
  f.samplesPerSec = pcm.rate;
  f.blockAlign = static_cast<uint16_t>(pcm.channels * (pcm.bits / 8));
  f.avgBytesPerSec = pcm.rate * f.blockAlign;
  f.bitsPerSample = pcm.bits;
  return f;
}

// Only tag, channels, rate and bits go to the mixer; the derived fields are not passed on.
plat::PcmFormat PcmOf(const WaveFormat& f) {
  return plat::PcmFormat{f.formatTag, f.channels, f.samplesPerSec, f.bitsPerSample};
}

}  // namespace

// ReleaseSound first closes a device left open by an earlier call; it does nothing while none is
// ready. A failed open clears both flags, so later play calls return 0 in silence.
int InitSound() {
  ReleaseSound();
  SoundFlags |= SOUND_EFFECTS_ENABLED;
  if (!plat::AudioOpen(WAVE_MAX)) {
    SoundFlags &= static_cast<uint16_t>(~(SOUND_DEVICE_READY | SOUND_EFFECTS_ENABLED));
    return -1;
  }
  SoundFlags |= SOUND_DEVICE_READY;
  for (SoundSlot& s : SoundSlots) s.hasBuffer = false;
  return 0;
}

// Loads file n into slot n for n from 0 to EFFECT_COUNT - 1. With the archive already open,
// LoadEffect neither opens nor closes it.
int LoadAllEffects() {
  if (OpenGameArchive() != 0) return -1;
  for (int n = 0; n < EFFECT_COUNT; ++n) {
    if (LoadEffect(n, n) == -1) return -1;
  }
  CloseGameArchive();
  return 0;
}

int LoadEffect(int slot, int fileNumber) {
  if (!SlotInRange(slot)) {
    ShowFormatted("WAVE_MAX OVER ERR!! ( %d )", slot);
    return -1;
  }
  char name[64];
  std::snprintf(name, sizeof name, EFFECT_NAME_FORMAT, EFFECT_PREFIX, fileNumber);
  bool openedHere = false;
  // The archive is opened here only when no caller has it open, and closed again after a
  // successful load.
  if (!GameArchive.IsOpen()) {
    if (OpenGameArchive() != 0) return -1;
    openedHere = true;
  }
  uint32_t size = 0;
  uint8_t* data = GameArchive.Load(name, &size);
  // Checked before the null test: a missing file shows its name in a message, while a null block
  // fails without one.
  if (data == PACK_NOT_FOUND) {
    ShowFormatted("%s", name);
    return -1;
  }
  if (!data) return -1;
  if (LoadWave(slot, data, size) != 0) return -1;
  if (openedHere) CloseGameArchive();
  return 0;
}

// Owns bytes from the start and frees them on every path; the decoded samples are kept in the slot
// instead. Without a device it returns 0, so effects load as success and stay silent.
int LoadWave(int slot, uint8_t* bytes, uint32_t size) {
  if (!DeviceReady()) {
    std::free(bytes);
    return 0;
  }
  if (!SlotInRange(slot)) {
    std::free(bytes);
    return -1;
  }
  plat::WaveSamples wave;
  int result = plat::DecodeWaveImage(bytes, size, &wave);
  std::free(bytes);
  if (result != plat::WAVE_OK) {
    if (result == plat::WAVE_NO_MEMORY) NoteOutOfMemory();
    return -1;
  }
  SoundSlot& s = SoundSlots[slot];
  // The old samples are freed before the new ones are stored; the old mixer channel is unloaded by
  // CreateSlotBuffer.
  FreeSlotData(s);
  s.format = FormatBlockOf(wave.format);
  s.hasFormat = true;
  s.samples = wave.samples;
  s.sampleBytes = wave.bytes;
  return CreateSlotBuffer(slot);
}

// Rebuilds the channel from the slot's kept format and samples. If the mixer refuses them, the
// samples are freed too and the slot ends empty.
int CreateSlotBuffer(int slot) {
  if (!DeviceReady()) return 0;
  if (!SlotInRange(slot)) return -1;
  SoundSlot& s = SoundSlots[slot];
  if (s.hasBuffer) {
    plat::AudioUnload(slot);
    s.hasBuffer = false;
  }
  if (!s.hasFormat) return -1;
  if (plat::AudioLoad(slot, PcmOf(s.format), s.samples, s.sampleBytes) != 0) {
    FreeSlotData(s);
    return -1;
  }
  s.hasBuffer = true;
  return 0;
}

// mode -1 loops, 1 or 2 plays once, any other value only stops the slot. No device, or effects
// off, returns 0; -1 means a bad slot or no buffer.
int PlaySlot(int slot, int mode) {
  if (!DeviceReady() || !(SoundFlags & SOUND_EFFECTS_ENABLED)) return 0;
  if (!SlotInRange(slot) || !SoundSlots[slot].hasBuffer) return -1;
  // A slot has one voice: a repeated request starts it again from the top.
  if (plat::AudioIsPlaying(slot)) plat::AudioStop(slot);
  if (mode == -1) {
    plat::AudioPlay(slot, true);
  } else if (mode == 1 || mode == 2) {
    plat::AudioPlay(slot, false);
  }
  return 0;
}

// A nonzero loop becomes mode -1, else 1; numbers outside 0 to MUSIC_SLOT return 0 and play
// nothing.
int PlayEffect(int number, int loop) {
  // Only the effects and the music slot are reachable by number.
  if (number < 0 || number > MUSIC_SLOT) return 0;
  return PlaySlot(number, loop ? -1 : 1);
}

void StopSlot(int slot) {
  if (DeviceReady() && SlotInRange(slot) && SoundSlots[slot].hasBuffer) plat::AudioStop(slot);
}

// Needs no device check: the mixer is touched only while the slot has a buffer.
void EmptySlot(int slot) {
  if (!SlotInRange(slot)) return;
  SoundSlot& s = SoundSlots[slot];
  if (s.hasBuffer) {
    plat::AudioStop(slot);
    plat::AudioUnload(slot);
    s.hasBuffer = false;
  }
  FreeSlotData(s);
}

// Unloads every channel, loaded or not, and clears only SOUND_DEVICE_READY, so
// SOUND_EFFECTS_ENABLED survives.
void ReleaseSound() {
  if (!DeviceReady()) return;
  for (int slot = 0; slot < WAVE_MAX; ++slot) {
    FreeSlotData(SoundSlots[slot]);
    plat::AudioUnload(slot);
    SoundSlots[slot].hasBuffer = false;
  }
  plat::AudioClose();
  SoundFlags &= static_cast<uint16_t>(~SOUND_DEVICE_READY);
}
