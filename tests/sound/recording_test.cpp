// What the mixer really puts out, recorded by SDL's disk driver: a restart
// starts over with one voice, a loop repeats the sound exactly, a stop is
// silence, two slots sound together.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio.h"
#include "sound/sound.h"
#include "tests/sound/sound_support.h"

using namespace sound_test;

namespace {

// One output frame: the mixer runs at 44.1 kHz, 16-bit stereo.
struct Frame {
  int16_t left = 0, right = 0;
  bool operator==(const Frame&) const = default;
  bool Silent() const { return left == 0 && right == 0; }
};

class RecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSoundTest();
    folder = NewFolder();
    ASSERT_FALSE(folder.empty());
    recording = folder + "out.raw";
    driver = std::make_unique<AudioDriver>("disk", recording);
    ASSERT_EQ(InitSound(), 0);
  }
  void TearDown() override {
    ResetSoundTest();
    driver.reset();
    Shell("rm -rf " + Quote(folder));
  }

  // Loads frames (already in the output format, so they pass unchanged).
  void Load(int slot, const std::vector<Frame>& frames) {
    std::vector<int16_t> s;
    for (const Frame& f : frames) s.insert(s.end(), {f.left, f.right});
    Bytes image = MakeWave16(2, 44100, s);
    ASSERT_EQ(LoadWave(slot, MallocCopy(image), static_cast<uint32_t>(image.size())), 0);
  }

  std::vector<Frame> Recorded() {
    Bytes raw;
    ReadFile(recording, &raw);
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
