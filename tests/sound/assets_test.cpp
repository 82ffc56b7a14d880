// The build's own effects and music, read from its data.pac the way the game
// reads them (skipped when the generators have not run in this build).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

#include "gfx/archive.h"
#include "platform/audio.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "tests/sound/sound_support.h"
#include "services/game_folders.h"

using namespace sound_test;

namespace {

class BuiltAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSoundTest();
    std::string folder = std::string(KORVEL_BUILD_DIR) + "/";
    Bytes probe;
    // Both the archive and a staged effect must be readable; if either is missing the test is
    // skipped, not failed, and InitSound is never called.
    if (!ReadFile(folder + "data.pac", &probe) || !ReadFile(std::string(KORVEL_STAGE_DATA_DIR) + "/se00.wav", &probe))
      GTEST_SKIP() << "the build has not made its sounds";
    // Both roots name the same build folder, trailing slash included, as the tests in this fixture
    // expect the loaders to find data.pac there.
    std::snprintf(ProgramDir, sizeof ProgramDir, "%s", folder.c_str());
    std::snprintf(DataRootDir, sizeof DataRootDir, "%s", folder.c_str());
    ASSERT_EQ(InitSound(), 0);
  }
  // Resetting again here means a skipped or failed test leaves no slots behind for the next one.
  void TearDown() override { ResetSoundTest(); }

  // Largest magnitude of a slot's 16-bit samples.
  static int Peak(const SoundSlot& s) {
    int peak = 0;
    // Casting to int before std::abs lets a full-scale negative sample count as 32768, which then
    // fails the unclipped check below.
    for (int16_t v : Samples16(s.samples, s.sampleBytes)) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
  }

};

// Every effect must be mono 16-bit, last between 0.03 and 2 seconds, and peak above 3000 yet below
// 32767. For example, 4410 bytes at 11025 Hz mono 16-bit (22050 bytes a second) is 0.2 s.
TEST_F(BuiltAssetsTest, EveryEffectLoadsShortAudibleAndUnclipped) {
  ASSERT_EQ(LoadAllEffects(), 0);
  for (int n = 0; n < EFFECT_COUNT; ++n) {
    SCOPED_TRACE(n);
    const SoundSlot& s = SoundSlots[n];
    ASSERT_TRUE(s.hasBuffer);
    EXPECT_EQ(s.format.channels, 1);
    EXPECT_EQ(s.format.bitsPerSample, 16);
    double seconds = static_cast<double>(s.sampleBytes) / s.format.avgBytesPerSec;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LT(seconds, 2.0);
    int peak = Peak(s);
    EXPECT_GT(peak, 3000);
    EXPECT_LT(peak, 32767);
  }
  // The ADPCM ones arrive as 11025 Hz PCM, whatever rate they were stored at.
  for (int n : {6, 7, 10}) EXPECT_EQ(SoundSlots[n].format.samplesPerSec, 11025u) << n;
}

// Inclusive bounds, in seconds, on a decoded track's length.
struct TrackLength {
  int track;
  double least, most;
};

void PrintTo(const TrackLength& c, std::ostream* os) { *os << "track" << c.track; }

class BuiltTrackTest : public BuiltAssetsTest, public ::testing::WithParamInterface<TrackLength> {};

TEST_P(BuiltTrackTest, DecodesToStereoOfItsLength) {
  const TrackLength& c = GetParam();
  // Every track but the victory one is asked for with a nonzero second argument; the decoded music
  // slot must then be 44.1 kHz stereo.
  ASSERT_EQ(PlayTrack(c.track, c.track != TRACK_VICTORY), 0);
  const SoundSlot& s = SoundSlots[MUSIC_SLOT];
  ASSERT_TRUE(s.hasBuffer);
  EXPECT_TRUE(plat::AudioIsPlaying(MUSIC_SLOT));
  EXPECT_EQ(s.format.channels, 2);
  EXPECT_EQ(s.format.samplesPerSec, 44100u);
  double seconds = static_cast<double>(s.sampleBytes) / s.format.avgBytesPerSec;
  EXPECT_GE(seconds, c.least);
  EXPECT_LE(seconds, c.most);
  EXPECT_LT(Peak(s), 32767);
}

// The title, town and war tracks must last 45 to 90 seconds, the victory track 5 to 30.
INSTANTIATE_TEST_SUITE_P(Tracks, BuiltTrackTest,
                         ::testing::Values(TrackLength{TRACK_TITLE, 45, 90}, TrackLength{TRACK_TOWN, 45, 90},
                                           TrackLength{TRACK_WAR, 45, 90}, TrackLength{TRACK_VICTORY, 5, 30}));

}  // namespace
