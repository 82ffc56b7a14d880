// Helpers of the sound tests.
#include "tests/sound/sound_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "services/errors.h"
#include "gfx/archive.h"
#include "platform/headless/headless.h"
#include "engine/option_flags.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "tools/toolkit/toolkit.h"
#include "services/game_folders.h"

namespace sound_test {

// mkdtemp swaps the XXXXXX in the writable array for unique characters and creates the directory.
// On failure it returns null, and the function then gives an empty string, which SetUp asserts
// against. The trailing '/' lets callers append file names directly.
std::string NewFolder() {
  char pattern[] = "/tmp/korvel-sound-XXXXXX";
  const char* made = mkdtemp(pattern);
  return made ? std::string(made) + "/" : std::string();
}

// Both output and errors are discarded. std::system returns the raw wait status, so only a command
// that ran and exited with 0 compares equal to zero; a missing tool fails the same way.
bool Shell(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

// Wraps the path in single quotes so the shell takes it as one word.
std::string Quote(const std::string& path) { return "'" + path + "'"; }

// out is cleared only once the file opens, so a failed open leaves it untouched. A read error ends
// the loop just as end of file does, and the result is still true.
bool ReadFile(const std::string& path, Bytes* out) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  out->clear();
  uint8_t buffer[65536];
  size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) out->insert(out->end(), buffer, buffer + got);
  std::fclose(f);
  return true;
}

bool WriteFile(const std::string& path, const Bytes& data) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  // ok needs the whole count written; fclose is still called after a short write, and a failed
  // close (its final flush) also makes the result false.
  bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
  return std::fclose(f) == 0 && ok;
}

uint8_t* MallocCopy(const Bytes& data) {
  // The block always has at least one byte, so even empty data yields a block the receiver can
  // take over and free; for empty data that byte stays uninitialised.
  uint8_t* block = static_cast<uint8_t*>(std::malloc(data.empty() ? 1 : data.size()));
  if (!data.empty()) std::memcpy(block, data.data(), data.size());
  return block;
}

// count is in bytes; pairs are read little-endian and an odd last byte is dropped. Bytes 0x34 0x12
// give 0x1234, and 0xFF 0xFF gives -1.
std::vector<int16_t> Samples16(const uint8_t* bytes, uint32_t count) {
  std::vector<int16_t> out(count / 2);
  for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return out;
}

Bytes MakeWave16(uint16_t channels, uint32_t rate, const std::vector<int16_t>& samples) {
  // Two bytes per sample: 4000 mono samples give 8000 data bytes after the header.
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  Bytes image(OGG_WAVE_HEADER_SIZE + dataBytes);
  WriteOggWaveHeader(image.data(), channels, rate, dataBytes);
  for (size_t i = 0; i < samples.size(); ++i) {
    // Going through uint16_t keeps the two's-complement bits, so -2 becomes 0xFFFE and is stored
    // as FE FF.
    uint16_t v = static_cast<uint16_t>(samples[i]);
    image[OGG_WAVE_HEADER_SIZE + 2 * i] = static_cast<uint8_t>(v);
    image[OGG_WAVE_HEADER_SIZE + 2 * i + 1] = static_cast<uint8_t>(v >> 8);
  }
  return image;
}

// Called by SoundFolderTest before and after each test, so no test sees another's globals or
// headless state.
void ResetSoundTest() {
  ::ResetSoundState();
  OptionFlags = OPT_DEFAULT;
  ErrorFlags = 0;
  GameArchive.Close();
  headless::Reset();
}

// folder must end in '/' because names are appended directly. Any failure returns false before
// ProgramDir and DataRootDir change. Those two are set last, and snprintf cuts the folder to their
// size.
bool MakeArchive(const std::string& folder, const std::vector<std::pair<std::string, Bytes>>& files) {
  std::string data = folder + "Data";
  std::error_code ec;
  // The error_code overload does not throw; an existing directory leaves ec clear.
  std::filesystem::create_directories(data, ec);
  if (ec) return false;
  for (const auto& [name, bytes] : files) {
    if (!WriteFile(data + "/" + name, bytes)) return false;
  }
  toolkit::Bytes pack;
  std::string error;
  if (!toolkit::BuildPack(data, &pack, &error)) return false;
  if (!WriteFile(folder + "data.pac", pack)) return false;
  std::snprintf(ProgramDir, sizeof ProgramDir, "%s", folder.c_str());
  std::snprintf(DataRootDir, sizeof DataRootDir, "%s", folder.c_str());
  return true;
}

void SoundFolderTest::SetUp() {
  ResetSoundTest();
  folder = NewFolder();
  ASSERT_FALSE(folder.empty());
}

void SoundFolderTest::TearDown() {
  ResetSoundTest();
  std::error_code ec;
  if (!folder.empty()) std::filesystem::remove_all(folder, ec);
}

// EXPECT rather than ASSERT, because the method returns a value; after a failure it returns empty
// or partial bytes, and callers check for empty.
Bytes SoundFolderTest::SoxSynth(const std::string& file, const std::string& options, const std::string& synth) {
  std::string path = folder + file;
  EXPECT_TRUE(Shell("sox -n " + options + " " + Quote(path) + " synth " + synth)) << options;
  Bytes bytes;
  EXPECT_TRUE(ReadFile(path, &bytes)) << path;
  return bytes;
}

Bytes SoundFolderTest::OggEncode(const std::string& wave, const std::string& ogg, const std::string& options) {
  EXPECT_TRUE(Shell("oggenc -Q " + options + " -o " + Quote(folder + ogg) + " " + Quote(folder + wave)));
  Bytes bytes;
  EXPECT_TRUE(ReadFile(folder + ogg, &bytes)) << ogg;
  return bytes;
}

}  // namespace sound_test
