// Helpers of the sound tests: a private folder, outside encoders run at test
// time, wave images in memory, small archives.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sound_test {

using Bytes = std::vector<uint8_t>;

// A fresh folder of this process, ending in '/'.
std::string NewFolder();
// Runs a shell command; true when it exits with 0.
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

}  // namespace sound_test
