// The slot player on the headless platform's silent output: flags, modes,
// numbers out of range, rebuilding, release, and what the output was asked to
// play and for how long on the virtual clock.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "services/errors.h"
#include "platform/audio.h"
#include "platform/headless/audio_script.h"
#include "platform/headless/headless.h"
#include "sound/sound.h"
#include "tests/sound/sound_support.h"

using namespace sound_test;

namespace {

// A 44.1 kHz stereo tone of the given length.
Bytes Tone(double seconds, double hz = 440.0) {
  // The frame count is truncated; for example, 0.5 s gives 22050 frames and 88200 sample bytes.
  // Both channels carry the same value at amplitude 8000.
  size_t frames = static_cast<size_t>(seconds * 44100);
  std::vector<int16_t> s(frames * 2);
  for (size_t i = 0; i < frames; ++i) {
    int16_t v = static_cast<int16_t>(8000 * std::sin(2 * M_PI * hz * static_cast<double>(i) / 44100));
    s[2 * i] = v;
    s[2 * i + 1] = v;
  }
  return MakeWave16(2, 44100, s);
}

// Returns LoadWave's result, 0 or -1, for a tone of the given length (5 s by default).
int LoadTone(int slot, double seconds = 5.0) {
  Bytes image = Tone(seconds);
  return LoadWave(slot, MallocCopy(image), static_cast<uint32_t>(image.size()));
}

// The sound state is reset both before and after each test, so no slot, flag or log carries over.
class SlotTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSoundTest(); }
  void TearDown() override { ResetSoundTest(); }
};

TEST_F(SlotTest, InitSoundOpensTheOutputAndSetsBothFlags) {
  ASSERT_EQ(InitSound(), 0);
  EXPECT_EQ(SoundFlags, SOUND_DEVICE_READY | SOUND_EFFECTS_ENABLED);
  EXPECT_TRUE(plat::AudioIsOpen());
  for (const SoundSlot& s : SoundSlots) EXPECT_FALSE(s.hasBuffer);
}

// Without a sound device the output is the silent stand-in (the real one is
// tested on SDL in tests/sdl); the game cannot tell.
TEST_F(SlotTest, WithoutADeviceTheSilentOutputStillPlays) {
  // The device is switched off before InitSound, yet both flags are still set and playback is
  // still reported.
  headless::SetAudioDevice(false);
  ASSERT_EQ(InitSound(), 0);
  EXPECT_TRUE(plat::AudioIsSilent());
  EXPECT_EQ(SoundFlags, SOUND_DEVICE_READY | SOUND_EFFECTS_ENABLED);
  ASSERT_EQ(LoadTone(0), 0);
  EXPECT_EQ(PlayEffect(0, 0), 0);
  EXPECT_TRUE(plat::AudioIsPlaying(0));
}

struct ModeCase {
  int mode;
  bool alreadyPlaying;
  bool playingAfter;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << "mode" << c.mode << (c.alreadyPlaying ? "_whilePlaying" : "_whileSilent");
}

class SlotModeTest : public SlotTest, public ::testing::WithParamInterface<ModeCase> {};

// When alreadyPlaying is set, the slot is first started with mode 1, so the case shows how the
// second mode treats a sounding slot.
TEST_P(SlotModeTest, ModeDecidesWhetherTheSlotSounds) {
  const ModeCase& c = GetParam();
  ASSERT_EQ(InitSound(), 0);
  ASSERT_EQ(LoadTone(3), 0);
  if (c.alreadyPlaying) {
    ASSERT_EQ(PlaySlot(3, 1), 0);
  }
  EXPECT_EQ(PlaySlot(3, c.mode), 0);
  EXPECT_EQ(plat::AudioIsPlaying(3), c.playingAfter);
}

// Any mode first stops a sounding slot; only -1, 1 and 2 start it again.
INSTANTIATE_TEST_SUITE_P(Modes, SlotModeTest,
                         ::testing::Values(ModeCase{-1, false, true}, ModeCase{1, false, true},
                                           ModeCase{2, false, true}, ModeCase{0, false, false},
                                           ModeCase{3, false, false}, ModeCase{-2, false, false},
                                           ModeCase{1, true, true}, ModeCase{-1, true, true},
                                           ModeCase{0, true, false}, ModeCase{5, true, false}));

// Slots 18 and 53 are loaded directly, but PlayEffect returns 0 and starts nothing for these
// numbers, nor for larger or negative ones.
TEST_F(SlotTest, EffectNumbersBeyondTheMusicSlotAreIgnored) {
  ASSERT_EQ(InitSound(), 0);
  // Slots 18 and 53 exist and hold a sound, but no effect number reaches them.
  for (int slot : {18, 53}) ASSERT_EQ(LoadTone(slot), 0);
  for (int number : {18, 19, 53, 54, 1000, -1, -18}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(PlayEffect(number, 0), 0);
    EXPECT_EQ(PlayEffect(number, 1), 0);
  }
  for (int slot = 0; slot < WAVE_MAX; ++slot) EXPECT_FALSE(plat::AudioIsPlaying(slot)) << slot;
}

TEST_F(SlotTest, EffectNumberPlaysItsSlotOnceOrLooping) {
  ASSERT_EQ(InitSound(), 0);
  // The music slot's own number is still accepted as an effect number.
  ASSERT_EQ(LoadTone(MUSIC_SLOT), 0);
  EXPECT_EQ(PlayEffect(MUSIC_SLOT, 1), 0);
  EXPECT_TRUE(plat::AudioIsPlaying(MUSIC_SLOT));
}

TEST_F(SlotTest, SlotNumbersOutsideTheTableFail) {
  ASSERT_EQ(InitSound(), 0);
  // Each of these slots gives -1 from the load, the buffer build and the play; StopSlot must not
  // fail, and ErrorFlags must stay 0.
  for (int slot : {int{WAVE_MAX}, WAVE_MAX + 1, -1, 1 << 30}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(LoadTone(slot), -1);
    EXPECT_EQ(CreateSlotBuffer(slot), -1);
    EXPECT_EQ(PlaySlot(slot, 1), -1);
    StopSlot(slot);
  }
  EXPECT_EQ(ErrorFlags, 0);
}

TEST_F(SlotTest, LoadEffectBeyondTheTableSaysSo) {
  ASSERT_EQ(InitSound(), 0);
  // Unlike LoadWave, LoadEffect shows a box naming the number it was given.
  EXPECT_EQ(LoadEffect(WAVE_MAX, 0), -1);
  ASSERT_EQ(headless::Boxes().size(), 1u);
  EXPECT_EQ(headless::Boxes()[0].text, "WAVE_MAX OVER ERR!! ( 54 )");
  EXPECT_EQ(headless::Boxes()[0].caption, "Box");
}

// An empty slot gives -1 from both play calls, and stopping it does nothing.
TEST_F(SlotTest, EmptySlotRefusesToPlay) {
  ASSERT_EQ(InitSound(), 0);
  EXPECT_EQ(PlaySlot(5, 1), -1);
  EXPECT_EQ(PlayEffect(5, 0), -1);
  StopSlot(5);
  EXPECT_FALSE(plat::AudioIsPlaying(5));
}

// After DisableEffects, PlayEffect returns 0 for loaded and empty slots alike, and nothing sounds.
TEST_F(SlotTest, EffectsOffSilencesEverySlot) {
  ASSERT_EQ(InitSound(), 0);
  ASSERT_EQ(LoadTone(0), 0);
  ASSERT_EQ(LoadTone(MUSIC_SLOT), 0);
  DisableEffects();
  EXPECT_EQ(PlayEffect(0, 0), 0);
  EXPECT_EQ(PlayEffect(MUSIC_SLOT, 1), 0);
  EXPECT_EQ(PlayEffect(9, 0), 0);  // empty, yet no failure: nothing is heard anyway
  EXPECT_FALSE(plat::AudioIsPlaying(0));
  EXPECT_FALSE(plat::AudioIsPlaying(MUSIC_SLOT));
}

// With no InitSound, loading leaves no format, yet the load, build and play calls all return 0.
TEST_F(SlotTest, WithoutTheDeviceNothingLoadsAndNothingFails) {
  Bytes image = Tone(0.2);
  EXPECT_EQ(LoadWave(2, MallocCopy(image), static_cast<uint32_t>(image.size())), 0);
  EXPECT_FALSE(SoundSlots[2].hasFormat);
  EXPECT_EQ(CreateSlotBuffer(2), 0);
  EXPECT_EQ(PlaySlot(2, 1), 0);
  EXPECT_EQ(PlayEffect(2, 0), 0);
}

// The first 46 bytes of the image are the wave header; the slot keeps a copy of the rest. For
// example, 176400 = 44100 × 2 channels × 2 bytes, and the block align is 4.
TEST_F(SlotTest, SlotKeepsItsSamplesAndRebuildsItsBuffer) {
  ASSERT_EQ(InitSound(), 0);
  Bytes image = Tone(0.5);
  ASSERT_EQ(LoadWave(4, MallocCopy(image), static_cast<uint32_t>(image.size())), 0);
  const SoundSlot& s = SoundSlots[4];
  ASSERT_TRUE(s.hasFormat);
  EXPECT_EQ(s.format.formatTag, 1);
  EXPECT_EQ(s.format.channels, 2);
  EXPECT_EQ(s.format.samplesPerSec, 44100u);
  EXPECT_EQ(s.format.avgBytesPerSec, 176400u);
  EXPECT_EQ(s.format.blockAlign, 4);
  EXPECT_EQ(s.format.bitsPerSample, 16);
  ASSERT_EQ(s.sampleBytes, image.size() - 46);
  EXPECT_EQ(0, std::memcmp(s.samples, image.data() + 46, s.sampleBytes));

  ASSERT_EQ(PlaySlot(4, -1), 0);
  // Rebuilding a looping slot stops it, and its samples are kept, so a plain play works
  // afterwards.
  ASSERT_EQ(CreateSlotBuffer(4), 0);  // the old buffer goes, silently
  EXPECT_FALSE(plat::AudioIsPlaying(4));
  EXPECT_TRUE(s.hasBuffer);
  EXPECT_EQ(0, std::memcmp(s.samples, image.data() + 46, s.sampleBytes));
  EXPECT_EQ(PlaySlot(4, 1), 0);
  EXPECT_TRUE(plat::AudioIsPlaying(4));
}

TEST_F(SlotTest, LoadingAgainReplacesTheSlot) {
  ASSERT_EQ(InitSound(), 0);
  ASSERT_EQ(LoadTone(6, 0.5), 0);
  // 2205 mono 16-bit samples make 4410 bytes, replacing the earlier stereo tone.
  Bytes mono = MakeWave16(1, 22050, std::vector<int16_t>(2205, 1000));
  ASSERT_EQ(LoadWave(6, MallocCopy(mono), static_cast<uint32_t>(mono.size())), 0);
  EXPECT_EQ(SoundSlots[6].format.channels, 1);
  EXPECT_EQ(SoundSlots[6].format.samplesPerSec, 22050u);
  EXPECT_EQ(SoundSlots[6].sampleBytes, 4410u);
}

TEST_F(SlotTest, EmptySamplesGiveNoBufferAndAnEmptySlot) {
  ASSERT_EQ(InitSound(), 0);
  // A wave with no samples gives -1 and leaves neither a format nor a buffer.
  Bytes empty = MakeWave16(1, 22050, {});
  EXPECT_EQ(LoadWave(7, MallocCopy(empty), static_cast<uint32_t>(empty.size())), -1);
  EXPECT_FALSE(SoundSlots[7].hasFormat);
  EXPECT_FALSE(SoundSlots[7].hasBuffer);
}

TEST_F(SlotTest, StopSilencesAndTheNextPlayStartsAgain) {
  ASSERT_EQ(InitSound(), 0);
  ASSERT_EQ(LoadTone(8), 0);
  ASSERT_EQ(PlaySlot(8, -1), 0);
  StopSlot(8);
  EXPECT_FALSE(plat::AudioIsPlaying(8));
  EXPECT_EQ(PlaySlot(8, 1), 0);
  EXPECT_TRUE(plat::AudioIsPlaying(8));
}

using headless::AudioAction;
using headless::AudioEvent;

}  // namespace

namespace headless {
// The event's action is printed by using its value as an index into NAMES.
void PrintTo(const AudioEvent& e, std::ostream* os) {
  static const char* const NAMES[] = {"load", "play", "stop", "unload"};
  *os << e.clock << " ms: " << NAMES[static_cast<int>(e.action)] << " channel " << e.channel
      << (e.loop ? " looping" : "") << " (" << e.lengthMs << " ms)";
}
}  // namespace headless

namespace {

// The requests that reached the output after the loads, in order.
std::vector<AudioEvent> PlaysAndStops() {
  // Keeps only the PLAY and STOP entries of the headless audio log, in their logged order.
  std::vector<AudioEvent> out;
  for (const AudioEvent& e : headless::AudioLog())
    if (e.action == AudioAction::PLAY || e.action == AudioAction::STOP) out.push_back(e);
  return out;
}

TEST_F(SlotTest, AnEffectSoundsForItsLengthAndPlayingAgainStartsItOver) {
  ASSERT_EQ(InitSound(), 0);
  ASSERT_EQ(LoadTone(3, 0.5), 0);
  ASSERT_FALSE(headless::AudioLog().empty());
  // The load is logged at clock 0 for channel 3, not looping, with the 500 ms length of the 0.5 s
  // tone.
  EXPECT_EQ(headless::AudioLog().back(), (AudioEvent{0, 3, AudioAction::LOAD, false, 500}));
  headless::SetClock(1000);
  ASSERT_EQ(PlayEffect(3, 0), 0);
  headless::SetClock(1400);
  // The restart at 1400 runs a full 500 ms, so the slot sounds until 1900: still playing at 1899,
  // silent at 1900.
  ASSERT_EQ(PlayEffect(3, 0), 0);  // cut off at 400 ms, from the start again
  headless::SetClock(1899);
  EXPECT_TRUE(plat::AudioIsPlaying(3));
  headless::SetClock(1900);
  EXPECT_FALSE(plat::AudioIsPlaying(3));
  // The slot is stopped before it starts again.
  EXPECT_EQ(PlaysAndStops(), (std::vector<AudioEvent>{{1000, 3, AudioAction::PLAY, false, 0},
                                                      {1400, 3, AudioAction::STOP, false, 0},
                                                      {1400, 3, AudioAction::PLAY, false, 0}}));
}

TEST_F(SlotTest, ALoopSoundsUntilStoppedAndTheNextPlayIsOnce) {
  ASSERT_EQ(InitSound(), 0);
  // A 50 ms tone looped for 10000 ms is still sounding.
  ASSERT_EQ(LoadTone(5, 0.05), 0);
  ASSERT_EQ(PlaySlot(5, -1), 0);
  headless::Advance(10000);
  EXPECT_TRUE(plat::AudioIsPlaying(5));
  StopSlot(5);
  EXPECT_FALSE(plat::AudioIsPlaying(5));
  // The log below holds only one STOP, so this second call adds nothing.
  StopSlot(5);  // stopping a silent slot asks nothing of the output
  ASSERT_EQ(PlaySlot(5, 1), 0);
  // After the tone's own 50 ms, the single play is over.
  headless::Advance(50);
  EXPECT_FALSE(plat::AudioIsPlaying(5));
  EXPECT_EQ(PlaysAndStops(), (std::vector<AudioEvent>{{0, 5, AudioAction::PLAY, true, 0},
                                                      {10000, 5, AudioAction::STOP, false, 0},
                                                      {10000, 5, AudioAction::PLAY, false, 0}}));
}

TEST_F(SlotTest, TwoSlotsSoundTogether) {
  ASSERT_EQ(InitSound(), 0);
  // The 10 ms slot 0 loops, while slot 12's 200 ms tone starts at 30 ms and ends exactly 200 ms
  // later; the loop sounds on through it.
  ASSERT_EQ(LoadTone(0, 0.01), 0);
  ASSERT_EQ(LoadTone(12, 0.2), 0);
  ASSERT_EQ(PlayEffect(0, 1), 0);
  headless::Advance(30);
  ASSERT_EQ(PlayEffect(12, 0), 0);
  headless::Advance(199);
  EXPECT_TRUE(plat::AudioIsPlaying(0));
  EXPECT_TRUE(plat::AudioIsPlaying(12));
  headless::Advance(1);
  EXPECT_TRUE(plat::AudioIsPlaying(0));
  EXPECT_FALSE(plat::AudioIsPlaying(12));
}

TEST_F(SlotTest, ReleaseEmptiesEverySlotAndClosesTheOutput) {
  ASSERT_EQ(InitSound(), 0);
  ASSERT_EQ(LoadTone(0), 0);
  ASSERT_EQ(LoadTone(MUSIC_SLOT), 0);
  ASSERT_EQ(PlaySlot(0, -1), 0);
  // Release clears the device-ready flag, empties every slot's format, buffer and samples, and
  // closes the output; InitSound must then work again.
  ReleaseSound();
  EXPECT_FALSE(plat::AudioIsOpen());
  EXPECT_FALSE(SoundFlags & SOUND_DEVICE_READY);
  for (const SoundSlot& s : SoundSlots) {
    EXPECT_FALSE(s.hasFormat);
    EXPECT_FALSE(s.hasBuffer);
    EXPECT_EQ(s.samples, nullptr);
  }
  // And the game can start its sound again.
  ASSERT_EQ(InitSound(), 0);
  ASSERT_EQ(LoadTone(0), 0);
  EXPECT_EQ(PlayEffect(0, 0), 0);
}

}  // namespace
