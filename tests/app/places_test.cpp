// Where the archive is found and where the player's files go: beside the
// program first, the installed data folder and the desktop's data folder next.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/places.h"

namespace fs = std::filesystem;

namespace {

class PlacesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/korvel-places-XXXXXX";
    root = std::string(mkdtemp(pattern)) + "/";
    fs::create_directories(root + "prefix/bin");
    fs::create_directories(root + "prefix/share/korvel");
    bin = root + "prefix/bin/";
  }
  void TearDown() override { fs::remove_all(root); }
  void Touch(const std::string& path) { std::ofstream(path) << "x"; }

  std::string root;
  std::string bin;
};

TEST_F(PlacesTest, ArchiveBesideTheProgramWinsOverTheInstalledOne) {
  EXPECT_EQ(FindArchive(bin, ""), "");
  Touch(root + "prefix/share/korvel/data.pac");
  EXPECT_EQ(FindArchive(bin, ""), bin + "../share/korvel/data.pac");
  Touch(bin + "data.pac");
  EXPECT_EQ(FindArchive(bin, ""), bin + "data.pac");
}

TEST_F(PlacesTest, DataFlagNamesAFolderOrTheFileAndNothingElseCounts) {
  Touch(bin + "data.pac");
  fs::create_directories(root + "other");
  // Only the place the flag names: no quiet fall-back to another archive.
  EXPECT_EQ(FindArchive(bin, root + "other"), "");
  Touch(root + "other/data.pac");
  EXPECT_EQ(FindArchive(bin, root + "other"), root + "other/data.pac");
  EXPECT_EQ(FindArchive(bin, root + "other/"), root + "other/data.pac");
  Touch(root + "other/mod.pac");
  EXPECT_EQ(FindArchive(bin, root + "other/mod.pac"), root + "other/mod.pac");
  EXPECT_EQ(FindArchive(bin, root + "other/none.pac"), "");
}

TEST_F(PlacesTest, WritableProgramFolderKeepsThePlayersFiles) {
  EXPECT_EQ(ChooseSaveFolder(bin, (root + "xdg").c_str(), root.c_str()), bin);
  EXPECT_FALSE(fs::exists(root + "xdg"));
}

// A program folder the game cannot write to (here: one that is not there
// at all, which no user can write, root included).
TEST_F(PlacesTest, ElsewhereTheDesktopsDataFolderIsMadeAndUsed) {
  std::string gone = root + "gone/bin/";
  EXPECT_EQ(ChooseSaveFolder(gone, (root + "xdg/data").c_str(), "/nonexistent"), root + "xdg/data/korvel/");
  EXPECT_TRUE(fs::is_directory(root + "xdg/data/korvel"));
  // Without XDG_DATA_HOME (or with a relative one, which the rules ignore):
  // ~/.local/share.
  EXPECT_EQ(ChooseSaveFolder(gone, nullptr, (root + "home").c_str()), root + "home/.local/share/korvel/");
  EXPECT_EQ(ChooseSaveFolder(gone, "", (root + "home").c_str()), root + "home/.local/share/korvel/");
  EXPECT_EQ(ChooseSaveFolder(gone, "relative/dir", (root + "home").c_str()), root + "home/.local/share/korvel/");
  EXPECT_TRUE(fs::is_directory(root + "home/.local/share/korvel"));
}

TEST_F(PlacesTest, ASaveBesideTheProgramIsAlwaysTheOneUsed) {
  std::string elsewhere = root + "ro/";
  fs::create_directories(elsewhere);
  Touch(elsewhere + "k_save.dat");
  // Even where the folder itself would not be chosen, its save is the player's.
  fs::permissions(elsewhere, fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(ChooseSaveFolder(elsewhere, (root + "xdg").c_str(), root.c_str()), elsewhere);
  fs::permissions(elsewhere, fs::perms::owner_all);
}

TEST_F(PlacesTest, NoWhereToGoStaysBesideTheProgram) {
  std::string gone = root + "gone/bin/";
  EXPECT_EQ(ChooseSaveFolder(gone, nullptr, nullptr), gone);
  // A data folder that cannot be made (a file stands in its way).
  Touch(root + "blocker");
  EXPECT_EQ(ChooseSaveFolder(gone, (root + "blocker").c_str(), nullptr), gone);
}

}  // namespace
