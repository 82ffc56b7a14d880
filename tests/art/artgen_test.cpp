// artgen itself: two runs give the same bytes, a player's replacement PNG
// reaches its bank and survives later runs, a bad replacement is refused by
// name, and data.pac carries every bank byte for byte.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <string>

#include "gfx/archive.h"
#include "gfx/v12.h"
#include "tests/art/bank_reader.h"
#include "tools/toolkit/toolkit.h"

namespace fs = std::filesystem;

namespace {

// The twelve banks both tests walk: each name is read as name.v12 from a stage folder, or as
// Data\name.v12 from data.pac.
const char* const Banks[] = {"sys", "font_n", "font_s", "num_n", "title", "mainBG",
                             "chr", "chrH",   "bg",     "ya",    "form",  "en"};

// Gives each test its own empty temporary folder, holding the art and stage folders, the generated
// icon source and the tool's log.
class Artgen : public ::testing::Test {
 protected:
  void SetUp() override {
    // Parameterised tests are named "Name/N": keep the folder one level deep.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '_');
    // The process id and the test name together keep two test runs, or two tests, from sharing a
    // folder.
    root = fs::temp_directory_path() / ("korvel_art_" + std::to_string(::getpid()) + "_" + test);
    // Cleared before it is made, so files left by an earlier run that was killed cannot reach this
    // one.
    fs::remove_all(root);
    fs::create_directories(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // Runs artgen with the font folder, art folder, stage folder and icon source path, each quoted;
  // stdout and stderr both go to log.txt, and the return is std::system's status, which is zero
  // only when artgen succeeded.
  int Run(const std::string& art, const std::string& stage) {
    std::string command = std::string("\"") + KORVEL_ARTGEN_PATH + "\" \"" + KORVEL_DEJAVU_DIR + "\" \"" + art + "\" \"" +
                          stage + "\" \"" + (root / "icon.cpp").string() + "\" > \"" + (root / "log.txt").string() +
                          "\" 2>&1";
    return std::system(command.c_str());
  }
  std::string Log() {
    std::vector<uint8_t> bytes = arttest::ReadBytes((root / "log.txt").string());
    return std::string(bytes.begin(), bytes.end());
  }

  fs::path root;
};

// Both runs write the same icon.cpp, so the first run's icon is read before the second run
// replaces it.
TEST_F(Artgen, TwoRunsGiveTheSameBytes) {
  ASSERT_EQ(Run((root / "a").string(), (root / "sa").string()), 0) << Log();
  std::vector<uint8_t> iconA = arttest::ReadBytes((root / "icon.cpp").string());
  ASSERT_EQ(Run((root / "b").string(), (root / "sb").string()), 0) << Log();
  for (const char* bank : Banks) {
    std::string name = std::string(bank) + ".v12";
    std::vector<uint8_t> a = arttest::ReadBytes((root / "sa" / name).string());
    EXPECT_FALSE(a.empty()) << name;
    EXPECT_EQ(a, arttest::ReadBytes((root / "sb" / name).string())) << name;
  }
  EXPECT_EQ(iconA, arttest::ReadBytes((root / "icon.cpp").string()));
  EXPECT_NE(std::string(iconA.begin(), iconA.end()).find("KorvelIconRgba[32 * 32 * 4]"), std::string::npos);
}

TEST_F(Artgen, ReplacedPictureReachesItsBankAndStays) {
  std::string art = (root / "art").string(), stage = (root / "stage").string();
  ASSERT_EQ(Run(art, stage), 0) << Log();
  // The first run paints every picture into the art folder; this one is kept to check that it
  // comes back later.
  std::vector<uint8_t> painted = arttest::ReadBytes(art + "/sys/06.png");

  // A player's own menu pointer: a 5 x 5 diamond in colour 94.
  toolkit::IndexedImage mine;
  mine.width = mine.height = 5;
  mine.pixels.assign(25, 0);
  // Cells within distance 2 of the centre (2, 2): 1 + 3 + 5 + 3 + 1 = 13, the count expected
  // below; the other 12 stay colour 0.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x)
      if (std::abs(x - 2) + std::abs(y - 2) <= 2) mine.pixels[y * 5 + x] = 94;
  std::string error;
  ASSERT_TRUE(toolkit::WriteIndexedPng(art + "/sys/06.png", mine, &error)) << error;

  // Run twice, so the replacement must also survive a run that finds it already in place.
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(Run(art, stage), 0) << Log();
    CV12 sys;
    ASSERT_TRUE(arttest::LoadBank(stage, "sys", &sys));
    EXPECT_EQ(sys.FrameInfo(6).width, 5);
    EXPECT_EQ(sys.FrameInfo(6).height, 5);
    int count = 0;
    // Only the 13 diamond pixels are expected to be visited, so the colour-0 corners must come
    // through as no pixels at all.
    arttest::ForEachPixel(sys, 6, [&](int x, int y, uint8_t c) {
      EXPECT_EQ(c, 94);
      EXPECT_LE(std::abs(x - 2) + std::abs(y - 2), 2);
      ++count;
    });
    EXPECT_EQ(count, 13);
  }

  // Taking the replacement away brings the painted picture back.
  fs::remove(art + "/sys/06.png");
  ASSERT_EQ(Run(art, stage), 0) << Log();
  EXPECT_EQ(arttest::ReadBytes(art + "/sys/06.png"), painted);
}

// A picture artgen must refuse: its path under the art folder, its size, and a piece of the
// message the log must carry.
struct BadPicture {
  const char* file;
  int width, height;
  const char* reason;
};

class ArtgenRefuses : public Artgen, public ::testing::WithParamInterface<BadPicture> {};

// The first run fills the art folder; the bad picture, all colour 31, then replaces one file, and
// the second run must fail and name both the file and the reason.
TEST_P(ArtgenRefuses, NamesTheFile) {
  std::string art = (root / "art").string(), stage = (root / "stage").string();
  ASSERT_EQ(Run(art, stage), 0) << Log();
  toolkit::IndexedImage bad;
  bad.width = GetParam().width;
  bad.height = GetParam().height;
  bad.pixels.assign(static_cast<size_t>(bad.width) * bad.height, 31);
  std::string error;
  ASSERT_TRUE(toolkit::WriteIndexedPng(art + "/" + GetParam().file, bad, &error)) << error;
  EXPECT_NE(Run(art, stage), 0);
  EXPECT_NE(Log().find(GetParam().file), std::string::npos) << Log();
  EXPECT_NE(Log().find(GetParam().reason), std::string::npos) << Log();
}

// 168 and 80 are multiples of 4 but 130 and 81 are not, so the last two cases fail on height.
INSTANTIATE_TEST_SUITE_P(Replacements, ArtgenRefuses,
                         ::testing::Values(BadPicture{"font_n/05.png", 20, 20, "size of frame 0"},
                                           BadPicture{"title/02.png", 168, 130, "multiple of 4"},
                                           BadPicture{"mainBG/07.png", 80, 81, "multiple of 4"}));

// Compares each archived bank with its stage copy; a failed load can come back either as null or
// as PACK_NOT_FOUND, so both are checked.
TEST(DataPac, HoldsEveryBankByteForByte) {
  PackArchive pac;
  ASSERT_EQ(pac.Open(KORVEL_DATA_PAC, FILE_READ), 0) << KORVEL_DATA_PAC;
  for (const char* bank : Banks) {
    std::string path = std::string("Data\\") + bank + ".v12";
    uint32_t size = 0;
    uint8_t* bytes = pac.Load(path.c_str(), &size);
    ASSERT_NE(bytes, nullptr) << path;
    ASSERT_NE(bytes, PACK_NOT_FOUND) << path;
    std::vector<uint8_t> member(bytes, bytes + size);
    std::free(bytes);
    EXPECT_EQ(member, arttest::ReadBytes(std::string(KORVEL_ART_STAGE) + "/" + bank + ".v12")) << path;
  }
}

}  // namespace
