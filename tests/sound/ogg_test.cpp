// Ogg Vorbis files made by oggenc at test time, decoded whole into the music
// slot and compared with oggdec; the wave header; files that are not Ogg.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "services/errors.h"
#include "platform/headless/headless.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "tests/sound/sound_support.h"

using namespace sound_test;

namespace {

// Builds its files in the folder that SoundFolderTest provides.
class OggTest : public SoundFolderTest {
 public:
  // An Ogg Vorbis file of a chord, made by sox and oggenc.
  Bytes MakeOgg(const std::string& name, int channels, int rate, double seconds) {
    // sox writes name.wav at the requested rate and channel count: a chord of 220 and 330 Hz at
    // half volume.
    SoxSynth(name + ".wav", "-r " + std::to_string(rate) + " -c " + std::to_string(channels) + " -b 16",
             std::to_string(seconds) + " sine 220 sine 330 vol 0.5");
    return OggEncode(name + ".wav", name + ".ogg", "--serial 7 -q 2");
  }

  // DecodeOggToSlot is given a malloc'd copy of the file and its size. The tests expect 0 for
  // input that is not Ogg, and otherwise the 46-byte wave header plus the decoded sample bytes.
  uint32_t Decode(const Bytes& file) {
    return DecodeOggToSlot(MUSIC_SLOT, MallocCopy(file), static_cast<uint32_t>(file.size()));
  }
};

struct OggCase {
  int channels;
  int rate;
};

void PrintTo(const OggCase& c, std::ostream* os) { *os << (c.channels == 1 ? "mono_" : "stereo_") << c.rate; }

class OggFileTest : public OggTest, public ::testing::WithParamInterface<OggCase> {};

TEST_P(OggFileTest, DecodesAtTheFilesOwnFormatAsOggdecDoes) {
  const OggCase& c = GetParam();
  Bytes ogg = MakeOgg("track", c.channels, c.rate, 1.5);
  ASSERT_FALSE(ogg.empty());
  std::string raw = folder + "track.raw";
  // oggdec writes raw PCM with no header: little-endian (-e 0), 16-bit (-b 16), signed (-s 1).
  // That is the layout the slot's samples are compared against.
  ASSERT_TRUE(Shell("oggdec -Q -R -e 0 -b 16 -s 1 -o " + Quote(raw) + " " + Quote(folder + "track.ogg")));
  Bytes expected;
  ASSERT_TRUE(ReadFile(raw, &expected));

  ASSERT_EQ(InitSound(), 0);
  // If oggdec gives N bytes, the decode must return N + 46, the extra being the wave header.
  EXPECT_EQ(Decode(ogg), expected.size() + 46);
  const SoundSlot& s = SoundSlots[MUSIC_SLOT];
  ASSERT_TRUE(s.hasBuffer);
  EXPECT_EQ(s.format.formatTag, 1);
  EXPECT_EQ(s.format.channels, c.channels);
  EXPECT_EQ(s.format.samplesPerSec, static_cast<uint32_t>(c.rate));
  EXPECT_EQ(s.format.bitsPerSample, 16);
  ASSERT_EQ(s.sampleBytes, expected.size());
  // The samples must match oggdec byte for byte, not just in length.
  EXPECT_EQ(0, std::memcmp(s.samples, expected.data(), expected.size()));
}

INSTANTIATE_TEST_SUITE_P(Files, OggFileTest,
                         ::testing::Values(OggCase{1, 22050}, OggCase{2, 44100}, OggCase{1, 44100},
                                           OggCase{2, 32000}));

// Decoding the same file twice into the music slot must give the same size and the same bytes. The
// first result is copied out before the second decode replaces it.
TEST_F(OggTest, TwoDecodesGiveTheSameWave) {
  Bytes ogg = MakeOgg("twice", 2, 44100, 1.0);
  ASSERT_EQ(InitSound(), 0);
  uint32_t first = Decode(ogg);
  ASSERT_GT(first, 46u);
  std::vector<uint8_t> samples(SoundSlots[MUSIC_SLOT].samples,
                               SoundSlots[MUSIC_SLOT].samples + SoundSlots[MUSIC_SLOT].sampleBytes);
  EXPECT_EQ(Decode(ogg), first);
  ASSERT_EQ(SoundSlots[MUSIC_SLOT].sampleBytes, samples.size());
  EXPECT_EQ(0, std::memcmp(SoundSlots[MUSIC_SLOT].samples, samples.data(), samples.size()));
}

// Without InitSound the decode still reports a size above the header, but the slot is left with no
// format.
TEST_F(OggTest, WithoutTheDeviceTheTrackIsDecodedButNotKept) {
  Bytes ogg = MakeOgg("nodevice", 1, 22050, 0.5);
  uint32_t size = Decode(ogg);
  EXPECT_GT(size, 46u);
  EXPECT_FALSE(SoundSlots[MUSIC_SLOT].hasFormat);
}

// The name becomes the test's suffix through the naming lambda at the instantiation. The maker is
// given the fixture so it can call MakeOgg.
struct NotOgg {
  const char* name;
  Bytes (*make)(OggTest*);
};

void PrintTo(const NotOgg& n, std::ostream* os) { *os << n.name; }

class NotOggTest : public OggTest, public ::testing::WithParamInterface<NotOgg> {};

// Bad input gives 0 and an empty slot, shows no message box, and leaves ErrorFlags at 0.
TEST_P(NotOggTest, GivesNothingAndSaysNothing) {
  Bytes file = GetParam().make(this);
  ASSERT_EQ(InitSound(), 0);
  EXPECT_EQ(Decode(file), 0u);
  EXPECT_FALSE(SoundSlots[MUSIC_SLOT].hasFormat);
  EXPECT_TRUE(headless::Boxes().empty());
  EXPECT_EQ(ErrorFlags, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotOggTest,
    ::testing::Values(NotOgg{"Empty", [](OggTest*) { return Bytes{}; }},
                      NotOgg{"Text", [](OggTest*) { return Bytes{'n', 'o', 't', ' ', 'o', 'g', 'g'}; }},
                      NotOgg{"Wave", [](OggTest*) { return MakeWave16(1, 22050, std::vector<int16_t>(500, 7)); }},
                      NotOgg{"OggCaptureOnly", [](OggTest* t) {
                               // A real Ogg file cut to its first 40 bytes begins like Ogg but
                               // ends at once.
                               Bytes b = t->MakeOgg("cut", 1, 22050, 0.5);
                               b.resize(40);
                               return b;
                             }}),
    [](const ::testing::TestParamInfo<NotOgg>& info) { return std::string(info.param.name); });

// The buffer is filled with 0xEE first, so any byte the writer skips would break a field or tag
// check.
TEST(OggWaveHeader, FollowsTheFixedLayout) {
  uint8_t h[46];
  std::memset(h, 0xEE, sizeof h);
  WriteOggWaveHeader(h, 2, 44100, 1000);
  struct Field {
    int offset, width;
    uint32_t value;
  };
  // The numbers for 2 channels, 44100 Hz and 1000 data bytes: the RIFF size is 1000 + 38 = 1038,
  // the header minus its first 8 bytes. The byte rate is 44100 × 2 × 2 = 176400, the block align
  // is 4, the extra-size field at 36 is 0, and the data size sits at 42.
  const Field fields[] = {{4, 4, 1038}, {16, 4, 18}, {20, 2, 1},  {22, 2, 2},  {24, 4, 44100},
                          {28, 4, 176400}, {32, 2, 4}, {34, 2, 16}, {36, 2, 0}, {42, 4, 1000}};
  for (const Field& f : fields) {
    uint32_t v = 0;
    // Fields are read little-endian, low byte first.
    for (int i = 0; i < f.width; ++i) v |= static_cast<uint32_t>(h[f.offset + i]) << (8 * i);
    EXPECT_EQ(v, f.value) << "offset " << f.offset;
  }
  EXPECT_EQ(0, std::memcmp(h + 0, "RIFF", 4));
  EXPECT_EQ(0, std::memcmp(h + 8, "WAVE", 4));
  EXPECT_EQ(0, std::memcmp(h + 12, "fmt ", 4));
  EXPECT_EQ(0, std::memcmp(h + 38, "data", 4));
}

}  // namespace
