// Effects and music read from a data.pac made at test time: the full set, a
// missing effect, the track table, the music option.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "services/errors.h"
#include "services/messagebox.h"
#include "gfx/archive.h"
#include "platform/audio.h"
#include "platform/common/event_queue.h"
#include "platform/headless/headless.h"
#include "engine/option_flags.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "tests/sound/sound_support.h"
#include "tools/toolkit/toolkit.h"
#include "services/game_folders.h"

using namespace sound_test;

namespace {

// Effect n is n + 1 tenths of a second long, so each slot shows which file it got.
Bytes Effect(int n) {
  return MakeWave16(1, 22050, std::vector<int16_t>(static_cast<size_t>(2205 * (n + 1)), static_cast<int16_t>(100 * n)));
}

std::string EffectName(int n) {
  char name[16];
  std::snprintf(name, sizeof name, "se%02d.wav", n);
  return name;
}

class ArchiveTest : public SoundFolderTest {
 protected:
  std::vector<std::pair<std::string, Bytes>> EffectsWithout(int missing) {
    std::vector<std::pair<std::string, Bytes>> files;
    for (int n = 0; n < EFFECT_COUNT; ++n)
      if (n != missing) files.push_back({EffectName(n), Effect(n)});
    return files;
  }

  // A short Ogg Vorbis file whose length in tenths of a second tells it apart.
  Bytes Track(int tenths, int channels) {
    SoxSynth("t.wav", "-r 22050 -c " + std::to_string(channels) + " -b 16",
             std::to_string(tenths / 10.0) + " sine 440 vol 0.4");
    return OggEncode("t.wav", "t.ogg", "--serial 3");
  }

  std::vector<std::pair<std::string, Bytes>> FourTracks() {
    return {{"01_op.ogg", Track(3, 1)}, {"02_city.ogg", Track(4, 1)}, {"03_bt.ogg", Track(5, 1)},
            {"04_win.ogg", Track(6, 2)}};
  }

  double MusicSeconds() {
    const SoundSlot& s = SoundSlots[MUSIC_SLOT];
    if (!s.hasFormat || !s.format.avgBytesPerSec) return 0;
    return static_cast<double>(s.sampleBytes) / s.format.avgBytesPerSec;
  }
};

TEST_F(ArchiveTest, AllSeventeenEffectsLoad) {
  ASSERT_TRUE(MakeArchive(folder, EffectsWithout(-1)));
  ASSERT_EQ(InitSound(), 0);
  EXPECT_EQ(LoadAllEffects(), 0);
  for (int n = 0; n < EFFECT_COUNT; ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(SoundSlots[n].hasBuffer);
    EXPECT_EQ(SoundSlots[n].sampleBytes, 4410u * (n + 1));
  }
  EXPECT_FALSE(SoundSlots[MUSIC_SLOT].hasFormat);
  EXPECT_FALSE(GameArchive.IsOpen());
  EXPECT_TRUE(headless::Boxes().empty());
}

TEST_F(ArchiveTest, MissingSe05LeavesTheRestEmptyAndSaysWhichFile) {
  ASSERT_TRUE(MakeArchive(folder, EffectsWithout(5)));
  ASSERT_EQ(InitSound(), 0);
  EXPECT_EQ(LoadAllEffects(), -1);
  ASSERT_EQ(headless::Boxes().size(), 1u);
  EXPECT_EQ(headless::Boxes()[0].text, "DATA\\se05.wav");
  EXPECT_EQ(headless::Boxes()[0].caption, "Box");
  for (int n = 0; n < 5; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(PlayEffect(n, 0), 0);
    EXPECT_TRUE(plat::AudioIsPlaying(n));
  }
  for (int n = 5; n < EFFECT_COUNT; ++n) {
    SCOPED_TRACE(n);
    EXPECT_FALSE(SoundSlots[n].hasFormat);
    EXPECT_EQ(PlayEffect(n, 0), -1);
    EXPECT_FALSE(plat::AudioIsPlaying(n));
  }
}

TEST_F(ArchiveTest, NoArchiveMeansNoEffects) {
  std::snprintf(ProgramDir, sizeof ProgramDir, "%s", folder.c_str());
  std::snprintf(DataRootDir, sizeof DataRootDir, "%s", folder.c_str());
  ASSERT_EQ(InitSound(), 0);
  EXPECT_EQ(LoadAllEffects(), -1);
  ASSERT_FALSE(headless::Boxes().empty());
  for (int n = 0; n < EFFECT_COUNT; ++n) EXPECT_FALSE(SoundSlots[n].hasFormat);
}

struct TrackCase {
  int track;
  double seconds;
  uint16_t channels;
};

void PrintTo(const TrackCase& c, std::ostream* os) { *os << "track" << c.track; }

class TrackTableTest : public ArchiveTest, public ::testing::WithParamInterface<TrackCase> {};

TEST_P(TrackTableTest, TrackNumberChoosesTheFile) {
  const TrackCase& c = GetParam();
  ASSERT_TRUE(MakeArchive(folder, FourTracks()));
  ASSERT_EQ(InitSound(), 0);
  EXPECT_EQ(PlayTrack(c.track, 1), 0);
  EXPECT_EQ(MusicPlaying, 1);
  EXPECT_TRUE(plat::AudioIsPlaying(MUSIC_SLOT));
  EXPECT_NEAR(MusicSeconds(), c.seconds, 0.001);
  EXPECT_EQ(SoundSlots[MUSIC_SLOT].format.channels, c.channels);
  EXPECT_FALSE(GameArchive.IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Tracks, TrackTableTest,
                         ::testing::Values(TrackCase{0, 0.3, 1}, TrackCase{1, 0.4, 1}, TrackCase{2, 0.5, 1},
                                           TrackCase{3, 0.6, 2}, TrackCase{4, 0.6, 2}, TrackCase{7, 0.6, 2}));

TEST_F(ArchiveTest, NegativeTrackPlaysNothing) {
  ASSERT_TRUE(MakeArchive(folder, FourTracks()));
  ASSERT_EQ(InitSound(), 0);
  EXPECT_EQ(PlayTrack(-1, 1), 0);
  EXPECT_EQ(MusicPlaying, 0);
  EXPECT_FALSE(SoundSlots[MUSIC_SLOT].hasFormat);
}

TEST_F(ArchiveTest, MusicOptionIsReadOnEveryRequest) {
  ASSERT_TRUE(MakeArchive(folder, FourTracks()));
  ASSERT_EQ(InitSound(), 0);
  ASSERT_EQ(PlayTrack(1, 1), 0);
  ASSERT_NEAR(MusicSeconds(), 0.4, 0.001);

  // Off: the request is ignored and the town track is neither stopped nor replaced.
  OptionFlags = OPT_SOUND;
  EXPECT_EQ(PlayTrack(2, 1), 0);
  EXPECT_TRUE(plat::AudioIsPlaying(MUSIC_SLOT));
  EXPECT_NEAR(MusicSeconds(), 0.4, 0.001);
  EXPECT_EQ(MusicPlaying, 1);

  OptionFlags = OPT_MUSIC | OPT_SOUND;
  EXPECT_EQ(PlayTrack(2, 1), 0);
  EXPECT_NEAR(MusicSeconds(), 0.5, 0.001);
}

TEST_F(ArchiveTest, MusicOffFromTheStartLoadsNothing) {
  ASSERT_TRUE(MakeArchive(folder, FourTracks()));
  OptionFlags = OPT_SOUND;
  ASSERT_EQ(InitSound(), 0);
  EXPECT_EQ(PlayTrack(0, 1), 0);
  EXPECT_EQ(MusicPlaying, 0);
  EXPECT_FALSE(SoundSlots[MUSIC_SLOT].hasFormat);
}

TEST_F(ArchiveTest, EffectsOffSilencesTheMusicToo) {
  ASSERT_TRUE(MakeArchive(folder, FourTracks()));
  ASSERT_EQ(InitSound(), 0);
  DisableEffects();
  EXPECT_EQ(PlayTrack(0, 1), 0);
  EXPECT_TRUE(SoundSlots[MUSIC_SLOT].hasBuffer);  // decoded all the same
  EXPECT_FALSE(plat::AudioIsPlaying(MUSIC_SLOT));
  EXPECT_EQ(MusicPlaying, 1);
}

TEST_F(ArchiveTest, MissingTrackIsSilenceWithoutAMessage) {
  ASSERT_TRUE(MakeArchive(folder, {{"01_op.ogg", Track(3, 1)}}));
  ASSERT_EQ(InitSound(), 0);
  ASSERT_EQ(PlayTrack(0, 1), 0);
  EXPECT_EQ(PlayTrack(2, 1), 0);
  EXPECT_FALSE(plat::AudioIsPlaying(MUSIC_SLOT));  // the title track was stopped first
  EXPECT_EQ(MusicPlaying, 0);
  EXPECT_TRUE(headless::Boxes().empty());
}

// The browser's archive comes in two parts, the music last. A track asked for
// before its bytes are there is silence without a message, and starts on the
// first frame after the archive has grown to hold it; a screen that stops the
// music or asks for another track meanwhile gets its own way.
TEST_F(ArchiveTest, TrackAskedForBeforeItArrivedStartsWhenTheArchiveHasIt) {
  ASSERT_TRUE(MakeArchive(folder, FourTracks()));
  toolkit::Bytes head, tail, titleOnly;
  std::string error;
  ASSERT_TRUE(toolkit::BuildPack(folder + "Data", &head, &error, {"Data\\01_op.ogg"}, &titleOnly)) << error;
  const size_t firstTrack = titleOnly.size();  // the title track's bytes as stored
  ASSERT_TRUE(
      toolkit::BuildPack(folder + "Data", &head, &error, {"Data\\01_op.ogg", "Data\\02_city.ogg"}, &tail))
      << error;
  ASSERT_GT(tail.size(), firstTrack);
  const std::string archive = folder + "data.pac";
  auto arrived = [&](size_t tailBytes) {
    Bytes bytes = head;
    bytes.insert(bytes.end(), tail.begin(), tail.begin() + static_cast<long>(tailBytes));
    ASSERT_TRUE(WriteFile(archive, bytes));
  };
  arrived(0);
  ASSERT_EQ(InitSound(), 0);
  ASSERT_EQ(PlayTrack(TRACK_TITLE, 1), 0);
  EXPECT_EQ(MusicPlaying, 0);
  TickMusic();  // nothing new arrived
  EXPECT_EQ(MusicPlaying, 0);
  arrived(firstTrack - 1);  // all but its last byte
  TickMusic();
  EXPECT_EQ(MusicPlaying, 0);
  arrived(firstTrack);
  TickMusic();
  EXPECT_EQ(MusicPlaying, 1);
  EXPECT_TRUE(plat::AudioIsPlaying(MUSIC_SLOT));
  EXPECT_NEAR(MusicSeconds(), 0.3, 0.001);
  TickMusic();  // it plays on, and is not started again
  EXPECT_NEAR(MusicSeconds(), 0.3, 0.001);

  // The town's track is not there yet; the screen after it stops the music
  // before it arrives, and it never starts.
  ASSERT_EQ(PlayTrack(TRACK_TOWN, 1), 0);
  EXPECT_EQ(MusicPlaying, 0);
  EXPECT_EQ(StopMusic(), 0);
  arrived(tail.size());
  TickMusic();
  EXPECT_EQ(MusicPlaying, 0);
  EXPECT_FALSE(plat::AudioIsPlaying(MUSIC_SLOT));
  EXPECT_TRUE(headless::Boxes().empty());
}

TEST_F(ArchiveTest, StopMusicStopsTheSlotOnce) {
  ASSERT_TRUE(MakeArchive(folder, FourTracks()));
  ASSERT_EQ(InitSound(), 0);
  ASSERT_EQ(PlayTrack(0, 1), 0);
  EXPECT_EQ(StopMusic(), 0);
  EXPECT_EQ(MusicPlaying, 0);
  EXPECT_FALSE(plat::AudioIsPlaying(MUSIC_SLOT));
  EXPECT_EQ(StopMusic(), 0);
}

// A quit waiting is no error: the calls say so apart from -1, start no new
// track and leave the quit queued for the loop that pumps next.
TEST_F(ArchiveTest, QuitMessageWaitingStopsTheTrackAndStartsNoOther) {
  ASSERT_TRUE(MakeArchive(folder, FourTracks()));
  ASSERT_EQ(InitSound(), 0);
  ASSERT_EQ(PlayTrack(0, 1), 0);
  plat::PostQuit(0);
  EXPECT_EQ(PlayTrack(1, 1), MUSIC_QUIT_WAITING);
  EXPECT_EQ(PumpMessages(), -1);  // still waiting
  EXPECT_FALSE(plat::AudioIsPlaying(MUSIC_SLOT));
  EXPECT_NEAR(MusicSeconds(), 0.3, 0.001);  // the town track was never loaded
  EXPECT_EQ(StopMusic(), 0);                // nothing is playing any more
}

TEST_F(ArchiveTest, TrackPlayedOnceEndsButStaysCounted) {
  ASSERT_TRUE(MakeArchive(folder, FourTracks()));
  ASSERT_EQ(InitSound(), 0);
  ASSERT_EQ(PlayTrack(3, 0), 0);
  headless::Advance(500);
  EXPECT_TRUE(plat::AudioIsPlaying(MUSIC_SLOT));
  headless::Advance(200);  // the 0.6 s victory track is over
  EXPECT_FALSE(plat::AudioIsPlaying(MUSIC_SLOT));
  EXPECT_EQ(MusicPlaying, 1);
}

}  // namespace
