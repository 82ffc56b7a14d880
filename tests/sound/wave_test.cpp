// Wave files made by sox at test time, loaded into slots and compared with
// sox's own decoding; malformed images.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "services/errors.h"
#include "sound/sound.h"
#include "tests/sound/sound_support.h"

using namespace sound_test;

namespace {

// encode makes the test .wav; reference makes sox decode that same .wav to raw PCM for comparison.
// channels, bits and rate are the format the slot must report. For ADPCM this is 16-bit, and for
// two rows the reference also resamples to 11025 Hz mono.
struct SoxCase {
  const char* name;
  const char* encode;     // sox output options for the test file
  const char* reference;  // sox output options for its raw decoding
  uint16_t channels, bits;
  uint32_t rate;
  // Microsoft ADPCM decoders round their prediction differently (sox shifts,
  // SDL divides) and resamplers differ, so those compare within a tolerance.
  bool exact;
};

// gtest prints a parameter through this, so failures show the case name instead of its bytes.
void PrintTo(const SoxCase& c, std::ostream* os) { *os << c.name; }

class WaveTest : public SoundFolderTest {
 protected:
  void SetUp() override {
    SoundFolderTest::SetUp();
    // A failed ASSERT in the base SetUp only returns from that function, so this check keeps
    // InitSound from running without a folder.
    if (HasFatalFailure()) return;
    ASSERT_EQ(InitSound(), 0);
  }

  // Makes a test file with sox; its bytes.
  Bytes SoxWave(const std::string& name, const std::string& options, const char* synth) {
    return SoxSynth(name + ".wav", options, synth);
  }
};

class SoxWaveTest : public WaveTest, public ::testing::WithParamInterface<SoxCase> {};

TEST_P(SoxWaveTest, LoadsAsSoxDecodesIt) {
  const SoxCase& c = GetParam();
  // A 0.6-second tone of two sines, at 330 and 523 Hz, at volume 0.6.
  Bytes file = SoxWave(c.name, c.encode, "0.6 sine 330 sine 523 vol 0.6");
  ASSERT_FALSE(file.empty());
  std::string raw = folder + c.name + ".raw";
  ASSERT_TRUE(Shell("sox " + Quote(folder + c.name + ".wav") + " -t raw " + c.reference + " " + Quote(raw)));
  Bytes expected;
  ASSERT_TRUE(ReadFile(raw, &expected));

  // LoadWave takes over the malloc'ed copy; 0 means the slot was filled.
  ASSERT_EQ(LoadWave(1, MallocCopy(file), static_cast<uint32_t>(file.size())), 0);
  const SoundSlot& s = SoundSlots[1];
  ASSERT_TRUE(s.hasBuffer);
  EXPECT_EQ(s.format.formatTag, 1);
  EXPECT_EQ(s.format.channels, c.channels);
  EXPECT_EQ(s.format.samplesPerSec, c.rate);
  EXPECT_EQ(s.format.bitsPerSample, c.bits);
  // For stereo 16-bit at 44100: blockAlign 2*16/8 = 4, and avgBytesPerSec 44100*4 = 176400.
  EXPECT_EQ(s.format.blockAlign, c.channels * c.bits / 8);
  EXPECT_EQ(s.format.avgBytesPerSec, c.rate * c.channels * c.bits / 8);

  if (c.exact) {
    ASSERT_EQ(s.sampleBytes, expected.size());
    EXPECT_EQ(0, std::memcmp(s.samples, expected.data(), expected.size()));
    return;
  }
  // Inexact cases are compared as 16-bit samples. The lengths may differ by up to two, so only the
  // common prefix is measured.
  std::vector<int16_t> got = Samples16(s.samples, s.sampleBytes);
  std::vector<int16_t> want = Samples16(expected.data(), static_cast<uint32_t>(expected.size()));
  ASSERT_NEAR(static_cast<double>(got.size()), static_cast<double>(want.size()), 2.0);
  size_t n = std::min(got.size(), want.size());
  double error = 0, signal = 0;
  // The relative RMS difference is sqrt(sum of d² / sum of want²). If every sample is off by 1% of
  // its value the ratio is exactly 0.01, which fails the strict check.
  for (size_t i = 0; i < n; ++i) {
    double d = got[i] - want[i];
    error += d * d;
    signal += static_cast<double>(want[i]) * want[i];
  }
  // A silent reference would divide by zero and pass anything.
  ASSERT_GT(signal, 0);
  EXPECT_LT(std::sqrt(error / signal), 0.01) << "relative RMS difference";
}

// The lambda turns each case's name into its test name, so names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Files, SoxWaveTest,
    ::testing::Values(
        SoxCase{"pcm16_mono_22050", "-r 22050 -c 1 -b 16 -e signed-integer", "-e signed-integer -b 16", 1, 16,
                22050, true},
        SoxCase{"pcm16_stereo_44100", "-r 44100 -c 2 -b 16 -e signed-integer", "-e signed-integer -b 16", 2, 16,
                44100, true},
        SoxCase{"pcm8_mono_11025", "-r 11025 -c 1 -b 8 -e unsigned-integer", "-e unsigned-integer -b 8", 1, 8,
                11025, true},
        SoxCase{"adpcm_mono_11025", "-r 11025 -c 1 -e ms-adpcm", "-e signed-integer -b 16", 1, 16, 11025, false},
        SoxCase{"adpcm_stereo_22050", "-r 22050 -c 2 -e ms-adpcm", "-e signed-integer -b 16 -r 11025 -c 1", 1, 16,
                11025, false},
        SoxCase{"adpcm_mono_8000", "-r 8000 -c 1 -e ms-adpcm", "-e signed-integer -b 16 -r 11025 -c 1", 1, 16,
                11025, false}),
    [](const ::testing::TestParamInfo<SoxCase>& info) { return std::string(info.param.name); });

uint32_t Le32(const Bytes& b, size_t at) {
  // Byte 3 is widened to uint32_t before the 24-bit shift, so a high bit never shifts into an
  // int's sign bit.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

// The LIST chunk goes at offset 12, right after RIFF/size/WAVE and ahead of fmt. It is 8 header
// bytes plus 10 payload bytes, 18 in all, so the RIFF size grows by 18 to keep matching the file.
// The 11025 Hz, 16-bit result shows conversion still ran.
TEST_F(WaveTest, AdpcmBehindAnotherChunkIsStillConverted) {
  Bytes file = SoxWave("adpcm", "-r 22050 -c 1 -e ms-adpcm", "0.3 sine 440 vol 0.5");
  ASSERT_GT(file.size(), 12u);
  Bytes list = {'L', 'I', 'S', 'T', 10, 0, 0, 0, 'I', 'N', 'F', 'O', 'n', 'o', 't', 'e', 's', '!'};
  file.insert(file.begin() + 12, list.begin(), list.end());
  uint32_t riff = Le32(file, 4) + static_cast<uint32_t>(list.size());
  for (int i = 0; i < 4; ++i) file[4 + i] = static_cast<uint8_t>(riff >> (8 * i));

  ASSERT_EQ(LoadWave(2, MallocCopy(file), static_cast<uint32_t>(file.size())), 0);
  EXPECT_EQ(SoundSlots[2].format.samplesPerSec, 11025u);
  EXPECT_EQ(SoundSlots[2].format.bitsPerSample, 16);
}

// Offsets into a canonical 16-bit PCM image (46-byte header, fmt at 12,
// data at 38).
struct Damage {
  const char* name;
  // Changes the image in place, before LoadWave sees it.
  void (*apply)(Bytes*);
};

void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class MalformedWaveTest : public WaveTest, public ::testing::WithParamInterface<Damage> {};

// The image is 4000 mono samples of 1234 at 22050 Hz, 8000 data bytes. Each damaged load must
// return -1, leave slot 3 empty so PlaySlot refuses it, and leave ErrorFlags at the 0 the fixture
// set.
TEST_P(MalformedWaveTest, LeavesTheSlotEmpty) {
  Bytes image = MakeWave16(1, 22050, std::vector<int16_t>(4000, 1234));
  GetParam().apply(&image);
  EXPECT_EQ(LoadWave(3, MallocCopy(image), static_cast<uint32_t>(image.size())), -1);
  EXPECT_FALSE(SoundSlots[3].hasFormat);
  EXPECT_FALSE(SoundSlots[3].hasBuffer);
  EXPECT_EQ(SoundSlots[3].samples, nullptr);
  EXPECT_EQ(PlaySlot(3, 1), -1);
  EXPECT_EQ(ErrorFlags, 0);
}

// With fmt at 12 and data at 38: 3 is in the RIFF id, 8 in WAVE, 14 in the fmt id, 19 is the high
// byte of fmt's size, 20 the format tag, 22 the channel count and 41 is in the data id. Size 30
// ends inside fmt's body. Removing 100 bytes leaves 7900 of the 8000 data bytes claimed.
INSTANTIATE_TEST_SUITE_P(
    Images, MalformedWaveTest,
    ::testing::Values(Damage{"Empty", [](Bytes* b) { b->clear(); }},
                      Damage{"NotRiff", [](Bytes* b) { (*b)[3] = 'X'; }},
                      Damage{"NotWave", [](Bytes* b) { (*b)[8] = 'A'; }},
                      Damage{"NoFmtChunk", [](Bytes* b) { (*b)[14] = 'X'; }},
                      Damage{"NoDataChunk", [](Bytes* b) { (*b)[41] = 'X'; }},
                      Damage{"DataCutShort", [](Bytes* b) { b->resize(b->size() - 100); }},
                      Damage{"HeaderOnly", [](Bytes* b) { b->resize(12); }},
                      Damage{"FmtCutShort", [](Bytes* b) { b->resize(30); }},
                      Damage{"HugeFmtChunk", [](Bytes* b) { (*b)[19] = 0x7F; }},
                      Damage{"ZeroChannels", [](Bytes* b) { (*b)[22] = 0; }},
                      Damage{"UnknownEncoding", [](Bytes* b) { (*b)[20] = 0x55; }},
                      Damage{"Noise",
                             [](Bytes* b) {
                               uint32_t x = 12345;
                               // A fixed seed gives the same bytes every run. Every byte is
                               // overwritten, header included, with bits 16–23 of each state.
                               for (uint8_t& v : *b) v = static_cast<uint8_t>((x = x * 1103515245 + 12345) >> 16);
                             }}),
    [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

}  // namespace
