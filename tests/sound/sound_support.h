// Helpers of the sound tests: the fixture with a private folder, outside
// encoders run at test time, wave images in memory, small archives.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sound_test {

using Bytes = std::vector<uint8_t>;

// A fresh folder of this process, ending in '/'.
std::string NewFolder();
// Runs a shell command (sox, oggenc, oggdec); true when it exits with 0.
bool Shell(const std::string& command);
// The shell-quoted form of a path.
std::string Quote(const std::string& path);
bool ReadFile(const std::string& path, Bytes* out);
bool WriteFile(const std::string& path, const Bytes& data);
// A malloc'ed copy, for the calls that take a block over.
uint8_t* MallocCopy(const Bytes& data);
std::vector<int16_t> Samples16(const uint8_t* bytes, uint32_t count);

// A 16-bit PCM wave image (frames interleaved).
Bytes MakeWave16(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples);

// The sound globals, the options byte, the error word and the headless
// machine (its silent sound output and log with it) back to their start.
void ResetSoundTest();

// Writes each (name, bytes) into folder/Data/, packs folder/Data into
// folder/data.pac and makes folder the program's folder.
bool MakeArchive(const std::string& folder, const std::vector<std::pair<std::string, Bytes>>& files);

// The fixture of the tests that make files: the sound state fresh before and
// after each test, and a private folder for the files, removed afterwards.
class SoundFolderTest : public ::testing::Test {
 public:
  void SetUp() override;
  void TearDown() override;

  // A wave file sox synthesises into the folder ("sox -n <options> <file>
  // synth <synth>"); its bytes.
  Bytes SoxSynth(const std::string& file, const std::string& options, const std::string& synth);
  // The folder's wave file encoded by oggenc ("oggenc -Q <options>") as ogg;
  // its bytes.
  Bytes OggEncode(const std::string& wave, const std::string& ogg, const std::string& options);

  std::string folder;
};

}  // namespace sound_test
