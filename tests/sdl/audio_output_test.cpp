// The real sound output on SDL_mixer. What the mixer puts out, recorded by
// SDL's disk driver: a restart starts over with one voice, a loop repeats
// the sound exactly, a stop is silence, two slots sound together. And without
// a usable device, SDL's silent driver takes its place. The mixer runs on its
// own thread in real time, so the tests that record it wait for it and belong
// to the long tier (./test --long); every other sound test runs on the
// headless platform's silent output and its virtual clock.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "engine/option_flags.h"
#include "platform/audio.h"
#include "services/errors.h"
#include "sound/music.h"
#include "sound/sound.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The SDL audio driver for the life of the object ("dummy", "disk", ...);
// with "disk" the output is recorded into recording.
class AudioDriver {
 public:
  explicit AudioDriver(const char* driver, const std::string& recording = "") {
    Remember("SDL_AUDIODRIVER", &oldDriver, &hadDriver);
    Remember("SDL_DISKAUDIOFILE", &oldFile, &hadFile);
    setenv("SDL_AUDIODRIVER", driver, 1);
    if (!recording.empty()) setenv("SDL_DISKAUDIOFILE", recording.c_str(), 1);
  }
  ~AudioDriver() {
    Restore("SDL_AUDIODRIVER", oldDriver, hadDriver);
    Restore("SDL_DISKAUDIOFILE", oldFile, hadFile);
  }
  AudioDriver(const AudioDriver&) = delete;
  AudioDriver& operator=(const AudioDriver&) = delete;

 private:
  static void Remember(const char* name, std::string* value, bool* had) {
    const char* v = std::getenv(name);
    *had = v != nullptr;
    if (v) *value = v;
  }
  static void Restore(const char* name, const std::string& value, bool had) {
    if (had) setenv(name, value.c_str(), 1);
    else unsetenv(name);
  }
  std::string oldDriver, oldFile;
  bool hadDriver = false, hadFile = false;
};

void ResetSound() {
  ResetSoundState();
  OptionFlags = OPT_DEFAULT;
  ErrorFlags = 0;
}

std::string NewFolder() {
  char pattern[] = "/tmp/korvel-sdl-audio-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? std::string(made) + "/" : std::string();
}

Bytes ReadWhole(const std::string& path) {
  Bytes out;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return out;
  uint8_t buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) out.insert(out.end(), buffer, buffer + got);
  std::fclose(f);
  return out;
}

// A 16-bit PCM wave image (frames interleaved), malloc'ed for LoadWave.
uint8_t* MallocWave16(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples, uint32_t* size) {
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  *size = OGG_WAVE_HEADER_SIZE + dataBytes;
  uint8_t* image = static_cast<uint8_t*>(std::malloc(*size));
  WriteOggWaveHeader(image, channels, rate, dataBytes);
  for (size_t i = 0; i < samples.size(); ++i) {
    uint16_t v = static_cast<uint16_t>(samples[i]);
    image[OGG_WAVE_HEADER_SIZE + 2 * i] = static_cast<uint8_t>(v);
    image[OGG_WAVE_HEADER_SIZE + 2 * i + 1] = static_cast<uint8_t>(v >> 8);
  }
  return image;
}

struct MissingDevice {
  const char* name;
  const char* driver;
  const char* recording;
};

void PrintTo(const MissingDevice& d, std::ostream* os) { *os << d.name; }

class NoDeviceTest : public ::testing::TestWithParam<MissingDevice> {
 protected:
  void SetUp() override { ResetSound(); }
  void TearDown() override { ResetSound(); }
};

TEST_P(NoDeviceTest, GivesASilentOutputThatStillPlays) {
  AudioDriver missing(GetParam().driver, GetParam().recording);
  ASSERT_EQ(InitSound(), 0);
  EXPECT_TRUE(plat::AudioIsSilent());
  EXPECT_EQ(SoundFlags, SOUND_DEVICE_READY | SOUND_EFFECTS_ENABLED);
  uint32_t size = 0;
  uint8_t* tone = MallocWave16(2, 44100, std::vector<int16_t>(2 * 44100 * 5, 3000), &size);
  ASSERT_EQ(LoadWave(0, tone, size), 0);
  EXPECT_EQ(PlayEffect(0, 0), 0);
  EXPECT_TRUE(plat::AudioIsPlaying(0));
}

// No driver at all, and a driver whose device cannot be opened.
INSTANTIATE_TEST_SUITE_P(Devices, NoDeviceTest,
                         ::testing::Values(MissingDevice{"NoDriver", "no-such-driver", ""},
                                           MissingDevice{"DeviceWillNotOpen", "disk", "/nonexistent/folder/out.raw"}),
                         [](const ::testing::TestParamInfo<MissingDevice>& info) {
                           return std::string(info.param.name);
                         });


// One output frame: the mixer runs at 44.1 kHz, 16-bit stereo.
struct Frame {
  int16_t left = 0, right = 0;
  bool operator==(const Frame&) const = default;
  bool Silent() const { return left == 0 && right == 0; }
};

class RecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSound();
    folder = NewFolder();
    ASSERT_FALSE(folder.empty());
    recording = folder + "out.raw";
    driver = std::make_unique<AudioDriver>("disk", recording);
    ASSERT_EQ(InitSound(), 0);
  }
  void TearDown() override {
    ResetSound();
    driver.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }

  // Loads frames (already in the output format, so they pass unchanged).
  void Load(int slot, const std::vector<Frame>& frames) {
    std::vector<int16_t> s;
    for (const Frame& f : frames) s.insert(s.end(), {f.left, f.right});
    uint32_t size = 0;
    uint8_t* image = MallocWave16(2, 44100, s, &size);
    ASSERT_EQ(LoadWave(slot, image, size), 0);
  }

  std::vector<Frame> Recorded() {
    Bytes raw = ReadWhole(recording);
    std::vector<Frame> frames(raw.size() / 4);
    for (size_t i = 0; i < frames.size(); ++i) {
      frames[i].left = static_cast<int16_t>(raw[4 * i] | (raw[4 * i + 1] << 8));
      frames[i].right = static_cast<int16_t>(raw[4 * i + 2] | (raw[4 * i + 3] << 8));
    }
    return frames;
  }

  // Waits (up to half a minute) until done() holds; the mixer runs in real time.
  bool WaitFor(const std::function<bool()>& done) {
    for (int i = 0; i < 3000; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }

  // Waits until the recording holds at least frames frames after its first
  // sounding one.
  bool WaitForSound(size_t frames) {
    return WaitFor([&] {
      std::vector<Frame> r = Recorded();
      for (size_t i = 0; i < r.size(); ++i)
        if (!r[i].Silent()) return r.size() - i >= frames;
      return false;
    });
  }

  // Closes the output, so that everything mixed is in the file.
  std::vector<Frame> Finish() {
    ReleaseSound();
    return Recorded();
  }

  static size_t FirstSound(const std::vector<Frame>& r) {
    size_t i = 0;
    while (i < r.size() && r[i].Silent()) ++i;
    return i;
  }

  std::string folder, recording;
  std::unique_ptr<AudioDriver> driver;
};

// A ramp no frame of which repeats.
std::vector<Frame> Ramp(size_t count) {
  std::vector<Frame> f(count);
  for (size_t i = 0; i < count; ++i) {
    int v = static_cast<int>(i) - static_cast<int>(count / 2) - 1;
    f[i] = {static_cast<int16_t>(v), static_cast<int16_t>(-v / 2 - 3)};
  }
  return f;
}

TEST_F(RecordingTest, PlayingAgainStartsOverWithOneVoice) {
  const std::vector<Frame> sound = Ramp(22050);
  Load(3, sound);
  ASSERT_EQ(PlayEffect(3, 0), 0);
  ASSERT_TRUE(WaitForSound(2048));
  ASSERT_EQ(PlayEffect(3, 0), 0);
  ASSERT_TRUE(WaitFor([] { return !plat::AudioIsPlaying(3); }));
  std::vector<Frame> r = Finish();

  size_t start = FirstSound(r);
  size_t cut = 0;
  while (start + cut < r.size() && cut < sound.size() && r[start + cut] == sound[cut]) ++cut;
  ASSERT_GT(cut, 0u);
  ASSERT_LT(cut, sound.size()) << "the sound was not restarted";
  ASSERT_GE(r.size(), start + cut + sound.size());
  for (size_t i = 0; i < sound.size(); ++i) ASSERT_EQ(r[start + cut + i], sound[i]) << "frame " << i;
  for (size_t i = start + cut + sound.size(); i < r.size(); ++i) ASSERT_TRUE(r[i].Silent()) << "frame " << i;
}

TEST_F(RecordingTest, LoopRepeatsUntilStoppedAndStopRewinds) {
  const std::vector<Frame> sound = Ramp(2205);
  Load(5, sound);
  ASSERT_EQ(PlaySlot(5, -1), 0);
  ASSERT_TRUE(WaitForSound(4 * sound.size()));
  StopSlot(5);
  EXPECT_FALSE(plat::AudioIsPlaying(5));
  ASSERT_EQ(PlaySlot(5, 1), 0);
  ASSERT_TRUE(WaitFor([] { return !plat::AudioIsPlaying(5); }));
  std::vector<Frame> r = Finish();

  size_t i = FirstSound(r);
  size_t repeats = 0;
  while (i + sound.size() <= r.size() && std::equal(sound.begin(), sound.end(), r.begin() + static_cast<long>(i))) {
    i += sound.size();
    ++repeats;
  }
  EXPECT_GE(repeats, 3u);
  // The stop cut the loop somewhere; silence follows, then the whole sound once.
  size_t part = 0;
  while (i < r.size() && part < sound.size() && r[i] == sound[part]) ++i, ++part;
  while (i < r.size() && r[i].Silent()) ++i;
  ASSERT_GE(r.size(), i + sound.size());
  for (size_t k = 0; k < sound.size(); ++k) ASSERT_EQ(r[i + k], sound[k]) << "frame " << k;
  for (size_t k = i + sound.size(); k < r.size(); ++k) ASSERT_TRUE(r[k].Silent()) << "frame " << k;
}

TEST_F(RecordingTest, TwoSlotsSoundTogether) {
  const std::vector<Frame> hum(441, Frame{1000, 0});
  const std::vector<Frame> beep(8820, Frame{0, 2000});
  Load(0, hum);
  Load(12, beep);
  ASSERT_EQ(PlayEffect(0, 1), 0);
  ASSERT_TRUE(WaitForSound(1));
  ASSERT_EQ(PlayEffect(12, 0), 0);
  ASSERT_TRUE(WaitFor([] { return !plat::AudioIsPlaying(12); }));
  StopSlot(0);
  std::vector<Frame> r = Finish();

  size_t both = 0, beepAlone = 0, humAlone = 0;
  for (const Frame& f : r) {
    both += f == Frame{1000, 2000};
    beepAlone += f == Frame{0, 2000};
    humAlone += f == Frame{1000, 0};
  }
  EXPECT_EQ(both, beep.size());
  EXPECT_EQ(beepAlone, 0u);
  EXPECT_GT(humAlone, 0u);
}

}  // namespace
