// A fixture for the player tests: a fresh headless machine, a fresh player
// state, and a private program folder for the save and options files.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "player/record.h"

class PlayerFiles : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Fresh globals and an empty program folder, within one test.
  void Fresh();

  std::string PathOf(const char* name) const { return folder + name; }
  void WriteBytes(const char* name, const std::vector<uint8_t>& bytes) const;
  std::vector<uint8_t> ReadBytes(const char* name) const;
  bool Exists(const char* name) const;
  // Makes the program folder one that does not exist, so nothing can be written.
  void LoseFolder();

  std::string folder;
};

// Writes record to path as the game writes its save (the game's own writer,
// which fills in the checksum). 0, or -1.
int WriteSave(const std::string& path, PlayerRecord record);

std::vector<uint8_t> BytesOf(const PlayerRecord& record);
// The bytes the save of record holds, checksum filled in: what the tests
// expect a save to hold, made apart from the writer they check.
std::vector<uint8_t> SavedImage(PlayerRecord record);
// The byte sum with the checksum byte counted as 0, as the checksum sees it.
uint32_t ByteSum(const PlayerRecord& record);
