// BuildDataPath and FoldPathCase.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gfx/archive.h"
#include "services/game_folders.h"

namespace {

struct PathCase {
  const char* name;
  const char* expected;
};

class BuildDataPathTest : public ::testing::TestWithParam<PathCase> {
 protected:
  void SetUp() override {
    std::strcpy(ProgramDir, "/opt/korvel/");
    std::strcpy(DataRootDir, "/srv/root/");
  }
};

TEST_P(BuildDataPathTest, Builds) { EXPECT_STREQ(BuildDataPath(GetParam().name), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Names, BuildDataPathTest,
    ::testing::Values(PathCase{"data.pac", "/opt/korvel/data.pac"}, PathCase{"k_save.dat", "/opt/korvel/k_save.dat"},
                      PathCase{"k_opt.sys", "/opt/korvel/k_opt.sys"}, PathCase{"sys.v12", "/srv/root/data/sys.v12"},
                      PathCase{"SYS.V12", "/opt/korvel/SYS.V12"}, PathCase{"map.dt", "/srv/root/data/map.dt"},
                      PathCase{"01_op.ogg", "/srv/root/BGM/01_op.ogg"}, PathCase{"01_op.OGG", "/opt/korvel/01_op.OGG"},
                      PathCase{"noextension", "/opt/korvel/noextension"}, PathCase{"", "/opt/korvel/"},
                      // The extension is everything after the first dot.
                      PathCase{"a.b.v12", "/opt/korvel/a.b.v12"}, PathCase{".v12", "/srv/root/data/.v12"},
                      PathCase{"x.", "/opt/korvel/x."}, PathCase{"x.v1", "/opt/korvel/x.v1"},
                      PathCase{"x.v123", "/opt/korvel/x.v123"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return "case" + std::to_string(info.index); });

TEST(BuildDataPath, SharesOneBufferAndNeverOverflowsIt) {
  std::strcpy(ProgramDir, "/p/");
  const char* first = BuildDataPath("a");
  const char* second = BuildDataPath("b");
  EXPECT_EQ(first, second);
  EXPECT_STREQ(first, "/p/b");
  std::string longName(5000, 'n');
  const char* path = BuildDataPath(longName.c_str());
  EXPECT_LT(std::strlen(path), 5000u);
  EXPECT_EQ(std::string(path).substr(0, 4), "/p/n");
}

struct FoldCase {
  const char* in;
  const char* out;
};

class FoldPathCaseTest : public ::testing::TestWithParam<FoldCase> {};

TEST_P(FoldPathCaseTest, Folds) {
  char buffer[64];
  std::strcpy(buffer, GetParam().in);
  FoldPathCase(buffer);
  EXPECT_STREQ(buffer, GetParam().out);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FoldPathCaseTest,
    ::testing::Values(FoldCase{"Data\\sys.v12", "DATA\\SYS.V12"}, FoldCase{"azAZ09_{}`~", "AZAZ09_{}`~"},
                      FoldCase{"", ""},
                      // A Shift-JIS lead byte keeps its trail byte, even a letter.
                      FoldCase{"\x82" "a" "b", "\x82" "a" "B"}, FoldCase{"\xE0" "z" "z", "\xE0" "z" "Z"},
                      FoldCase{"\xFC" "q" "q", "\xFC" "q" "Q"},
                      // Bytes outside the lead ranges are single characters.
                      FoldCase{"\x80" "a", "\x80" "A"}, FoldCase{"\xA0" "a", "\xA0" "A"}, FoldCase{"\xFD" "a", "\xFD" "A"},
                      // A lead byte at the very end stops the walk at the terminator.
                      FoldCase{"ab\x81", "AB\x81"}),
    [](const ::testing::TestParamInfo<FoldCase>& info) { return "case" + std::to_string(info.index); });

TEST(FoldPathCase, LeadByteAtTheEndStaysInsideTheText) {
  // Exactly sized: a walk past the terminator would read outside.
  char* text = new char[3]{'a', '\x9F', '\0'};
  FoldPathCase(text);
  EXPECT_EQ(text[0], 'A');
  delete[] text;
}

}  // namespace

// An installed copy reads its archive from one place and keeps the player's
// files in another; files inside the archive's folders stay with the data.
TEST(BuildDataPath, InstalledCopyKeepsArchiveAndPlayerFilesApart) {
  std::strcpy(ProgramDir, "/usr/bin/");
  std::strcpy(DataRootDir, "/usr/share/korvel/");
  std::strcpy(ArchivePath, "/usr/share/korvel/data.pac");
  std::strcpy(SaveDir, "/home/p/.local/share/korvel/");
  EXPECT_STREQ(BuildDataPath("data.pac"), "/usr/share/korvel/data.pac");
  EXPECT_STREQ(BuildDataPath("k_save.dat"), "/home/p/.local/share/korvel/k_save.dat");
  EXPECT_STREQ(BuildDataPath("k_opt.sys"), "/home/p/.local/share/korvel/k_opt.sys");
  EXPECT_STREQ(BuildDataPath("scr_shot.bmp"), "/home/p/.local/share/korvel/scr_shot.bmp");
  EXPECT_STREQ(BuildDataPath("sys.v12"), "/usr/share/korvel/data/sys.v12");
  ArchivePath[0] = 0;
  SaveDir[0] = 0;
  EXPECT_STREQ(BuildDataPath("k_save.dat"), "/usr/bin/k_save.dat");
}
