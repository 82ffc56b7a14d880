// PlayerFiles: a private folder as the program folder, fresh globals.
#include "tests/support/player_files.h"

#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "gfx/archive.h"
#include "platform/headless/headless.h"
#include "platform/headless/options_script.h"
#include "player/options.h"
#include "player/save_file.h"
#include "engine/reset.h"
#include "services/game_folders.h"

// Resets the headless machine, the options dialog and the player and engine globals, then empties
// the folder and points both ProgramDir and DataRootDir at it. A test can call this again to start
// over inside one test.
void PlayerFiles::Fresh() {
  headless::Reset();
  headless::ResetOptionsDialog();
  ResetPlayerState();
  ResetEngineState();
  std::error_code ec;
  // The error_code overloads keep a failing listing or removal from throwing. Only the entries are
  // removed, so the folder itself stays for the directory globals.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(entry, ec);
  std::snprintf(ProgramDir, sizeof ProgramDir, "%s", folder.c_str());
  std::snprintf(DataRootDir, sizeof DataRootDir, "%s", folder.c_str());
}

void PlayerFiles::SetUp() {
  // mkdtemp rewrites the XXXXXX in place, so the pattern has to be a writable array rather than a
  // string literal.
  char pattern[] = "/tmp/korvel-player-XXXXXX";
  const char* made = mkdtemp(pattern);
  ASSERT_NE(made, nullptr);
  // The trailing slash lets PathOf append a file name directly.
  folder = std::string(made) + "/";
  Fresh();
}

void PlayerFiles::TearDown() {
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void PlayerFiles::WriteBytes(const char* name, const std::vector<uint8_t>& bytes) const {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty vector.
std::vector<uint8_t> PlayerFiles::ReadBytes(const char* name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool PlayerFiles::Exists(const char* name) const { return std::filesystem::exists(PathOf(name)); }

// Only the globals move: folder is unchanged, so PathOf and Exists still look in the real folder.
void PlayerFiles::LoseFolder() {
  std::string gone = folder + "no-such-folder/";
  std::snprintf(ProgramDir, sizeof ProgramDir, "%s", gone.c_str());
  std::snprintf(DataRootDir, sizeof DataRootDir, "%s", gone.c_str());
}

// The record is taken by value, so the caller's copy is never touched by the writer.
int WriteSave(const std::string& path, PlayerRecord record) { return WriteSaveFile(path.c_str(), &record); }

// Copies the whole object, padding included, byte for byte.
std::vector<uint8_t> BytesOf(const PlayerRecord& record) {
  std::vector<uint8_t> bytes(sizeof record);
  std::memcpy(bytes.data(), &record, sizeof record);
  return bytes;
}

std::vector<uint8_t> SavedImage(PlayerRecord record) {
  record.checksum = RecordChecksum(record);
  return BytesOf(record);
}

// For example, bytes {1, 2, 3} with CHECKSUM_OFFSET 1 give 1 + 3 = 4.
uint32_t ByteSum(const PlayerRecord& record) {
  std::vector<uint8_t> bytes = BytesOf(record);
  uint32_t sum = 0;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i != CHECKSUM_OFFSET) sum += bytes[i];
  }
  return sum;
}
