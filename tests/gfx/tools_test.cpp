// The archive and bank tools as programs: pacbuild then pacdump gives every
// member back byte for byte, v12build then v12dump gives every frame back, and
// bad input files are named on standard error with a failing exit.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/gfx/gfx_fixtures.h"

namespace {
using gfxtest::Bytes;
namespace fs = std::filesystem;

// Runs command; returns its exit code and what it wrote to standard error.
int RunTool(const std::string& command, const fs::path& scratch, std::string* errors) {
  // stderr goes to a file in the scratch folder, and stdout is discarded. Each run overwrites the
  // file, so errors holds only this command's output.
  fs::path errFile = scratch / "stderr.txt";
  int status = std::system((command + " >/dev/null 2>" + errFile.string()).c_str());
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  *errors = text.str();
  // A tool stopped by a signal, not by exit, gives -1, which the tests treat as a failure like any
  // non-zero code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Tool and Arg wrap a path in single quotes, so the shell passes it as one argument even if it
// contains spaces.
std::string Tool(const char* path) { return std::string("'") + path + "'"; }
std::string Arg(const fs::path& p) { return std::string("'").append(p.string()).append("'"); }

TEST(PackTools, PacdumpGivesBackEveryMemberOfAPacbuildArchive) {
  gfxtest::TempDir dir;
  // The source root is named Data, and pacdump is expected to recreate it under out/Data.
  fs::path data = dir.Path() / "in" / "Data";
  // The members cover compressible and noisy content, an empty file, one-byte content and nested
  // subfolders.
  std::vector<std::pair<std::string, Bytes>> files = {
      {"sys.v12", gfxtest::PatternBytes(40000)},    {"noise.bin", gfxtest::NoiseBytes(3000, 2)},
      {"empty", {}},                                {"Sub/Deeper/x.bin", gfxtest::PatternBytes(77)},
      {"Sub/y.bin", gfxtest::NoiseBytes(10, 5)},    {"se00.wav", gfxtest::NoiseBytes(1, 1)},
  };
  for (const auto& [name, bytes] : files) gfxtest::WriteBytes(data / name, bytes);
  // A folder with no files must still come back as a folder.
  fs::create_directories(data / "EmptyFolder");
  fs::path pac = dir.Path() / "data.pac";
  std::string errors;
  ASSERT_EQ(RunTool(Tool(PACBUILD_PATH) + " " + Arg(data) + " " + Arg(pac), dir.Path(), &errors), 0) << errors;
  ASSERT_EQ(RunTool(Tool(PACDUMP_PATH) + " " + Arg(pac) + " " + Arg(dir.Path() / "out"), dir.Path(), &errors), 0) << errors;
  for (const auto& [name, bytes] : files) {
    fs::path extracted = dir.Path() / "out" / "Data" / name;
    ASSERT_TRUE(fs::exists(extracted)) << extracted;
    EXPECT_EQ(gfxtest::ReadBytes(extracted), bytes) << name;
  }
  EXPECT_TRUE(fs::is_directory(dir.Path() / "out" / "Data" / "EmptyFolder"));
  // Two builds of one tree are the same archive.
  fs::path again = dir.Path() / "again.pac";
  ASSERT_EQ(RunTool(Tool(PACBUILD_PATH) + " " + Arg(data) + " " + Arg(again), dir.Path(), &errors), 0) << errors;
  // Building the same tree twice must give byte-identical archives.
  EXPECT_EQ(gfxtest::ReadBytes(pac), gfxtest::ReadBytes(again));
}

struct BadInputCase {
  const char* what;
  // Only a missing case leaves no file; an empty, non-missing case writes a zero-length file.
  Bytes bytes;  // written as the input file (nothing written when empty and missing)
  bool missing;
};

class PacdumpBadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(PacdumpBadInput, NamesTheFileAndFails) {
  gfxtest::TempDir dir;
  fs::path pac = dir.Path() / "broken.pac";
  if (!GetParam().missing) gfxtest::WriteBytes(pac, GetParam().bytes);
  std::string errors;
  EXPECT_NE(RunTool(Tool(PACDUMP_PATH) + " " + Arg(pac), dir.Path(), &errors), 0) << GetParam().what;
  // The error text must contain the full path of the input, not just some message.
  EXPECT_NE(errors.find(pac.string()), std::string::npos) << errors;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, PacdumpBadInput,
    ::testing::Values(BadInputCase{"missing", {}, true}, BadInputCase{"empty", {}, false},
                      BadInputCase{"wrong magic", Bytes(40, 'x'), false},
                      BadInputCase{"directory beyond the file", {'L', 'E', '-', '7', 0xFF, 0, 0, 0, 9, 0, 0, 0, 0, 0, 0, 0}, false}),
    [](const ::testing::TestParamInfo<BadInputCase>& info) { return "case" + std::to_string(info.index); });

TEST(PackTools, PacbuildRejectsWhatItCannotPack) {
  gfxtest::TempDir dir;
  std::string errors;
  // A source folder that does not exist must fail, and the error must name it.
  EXPECT_NE(RunTool(Tool(PACBUILD_PATH) + " " + Arg(dir.Path() / "nothere") + " " + Arg(dir.Path() / "o.pac"), dir.Path(), &errors), 0);
  EXPECT_NE(errors.find("nothere"), std::string::npos) << errors;
  fs::path data = dir.Path() / "Data";
  gfxtest::WriteBytes(data / "a.bin", {1});
  // Two names differing only in letter case must fail, with "letter case" in the error.
  gfxtest::WriteBytes(data / "A.BIN", {2});
  EXPECT_NE(RunTool(Tool(PACBUILD_PATH) + " " + Arg(data) + " " + Arg(dir.Path() / "o.pac"), dir.Path(), &errors), 0);
  EXPECT_NE(errors.find("letter case"), std::string::npos) << errors;
  // Removing the clash leaves the long name as the only reason the next build fails.
  fs::remove(data / "A.BIN");
  // "Data\\" and a 255-byte name: one character more than the game can ask for.
  gfxtest::WriteBytes(data / std::string(255, 'n'), {3});
  EXPECT_NE(RunTool(Tool(PACBUILD_PATH) + " " + Arg(data) + " " + Arg(dir.Path() / "o.pac"), dir.Path(), &errors), 0);
  EXPECT_NE(errors.find("259"), std::string::npos) << errors;
  // None of the three failed builds may leave an output archive behind.
  EXPECT_FALSE(fs::exists(dir.Path() / "o.pac"));
}

TEST(BankTools, V12dumpGivesBackTheFramesOfAV12buildBank) {
  gfxtest::TempDir dir;
  // The bank palette is shifted by 7, while each frame's PNG carries shift 0. Dumped frames must
  // come back with the shift-7 palette, which shows that the frames' own palettes are ignored.
  toolkit::Palette palette = gfxtest::TestPalette(7);
  std::vector<toolkit::IndexedImage> frames;
  for (int f = 0; f < 3; ++f) {
    // The frames are 9, 10 and 11 pixels wide and 6 high, each with its own seed, so they differ
    // in size and content.
    toolkit::V12Frame source = gfxtest::TestFrame(9 + f, 6, 0, static_cast<uint8_t>(f));
    toolkit::IndexedImage image;
    image.width = source.width;
    image.height = source.height;
    image.pixels = source.pixels;
    image.palette = gfxtest::TestPalette(0);  // a frame's own palette is not used
    frames.push_back(image);
    std::string error;
    ASSERT_TRUE(toolkit::WriteIndexedPng((dir.Path() / std::string("f").append(std::to_string(f)).append(".png")).string(), image, &error)) << error;
  }
  // The raw palette file holds the 768 bytes of the shift-7 palette.
  gfxtest::WriteBytes(dir.Path() / "game.pal", Bytes(palette.begin(), palette.end()));
  std::string errors;
  fs::path bank = dir.Path() / "bank.v12";
  ASSERT_EQ(RunTool(Tool(V12BUILD_PATH) + " " + Arg(bank) + " " + Arg(dir.Path() / "game.pal") + " " + Arg(dir.Path() / "f0.png") +
                    " " + Arg(dir.Path() / "f1.png") + " " + Arg(dir.Path() / "f2.png"),
                dir.Path(), &errors),
            0)
      << errors;
  ASSERT_EQ(RunTool(Tool(V12DUMP_PATH) + " " + Arg(bank) + " " + Arg(dir.Path() / "out"), dir.Path(), &errors), 0) << errors;
  for (int f = 0; f < 3; ++f) {
    toolkit::IndexedImage back;
    std::string error;
    char name[32];
    // The dump names frames frame_000.png, frame_001.png and so on, by index.
    std::snprintf(name, sizeof name, "frame_%03d.png", f);
    ASSERT_TRUE(toolkit::ReadIndexedPng((dir.Path() / "out" / name).string(), &back, &error)) << error;
    EXPECT_EQ(back.width, frames[static_cast<size_t>(f)].width);
    EXPECT_EQ(back.pixels, frames[static_cast<size_t>(f)].pixels) << f;
    EXPECT_EQ(back.palette, palette);
  }
  toolkit::Palette exported;
  std::string error;
  ASSERT_TRUE(toolkit::ReadPalette((dir.Path() / "out" / "palette_00.png").string(), &exported, &error)) << error;
  EXPECT_EQ(exported, palette);
  // The exported palette picture is a palette v12build accepts.
  ASSERT_EQ(RunTool(Tool(V12BUILD_PATH) + " " + Arg(dir.Path() / "again.v12") + " " + Arg(dir.Path() / "out" / "palette_00.png") +
                    " " + Arg(dir.Path() / "f0.png") + " " + Arg(dir.Path() / "f1.png") + " " + Arg(dir.Path() / "f2.png"),
                dir.Path(), &errors),
            0)
      << errors;
  // A bank rebuilt from the exported palette picture must match the first bank byte for byte.
  EXPECT_EQ(gfxtest::ReadBytes(bank), gfxtest::ReadBytes(dir.Path() / "again.v12"));
}

TEST(BankTools, BadInputFilesAreNamed) {
  gfxtest::TempDir dir;
  std::string errors;
  fs::path junk = dir.Path() / "junk.v12";
  // Nine arbitrary bytes are not a bank, so v12dump must fail and name the file.
  gfxtest::WriteBytes(junk, {1, 2, 3, 4, 5, 6, 9, 0, 1});
  EXPECT_NE(RunTool(Tool(V12DUMP_PATH) + " " + Arg(junk), dir.Path(), &errors), 0);
  EXPECT_NE(errors.find(junk.string()), std::string::npos) << errors;

  fs::path notPng = dir.Path() / "frame.png";
  gfxtest::WriteBytes(notPng, {'n', 'o', 't'});
  // A 768-byte palette file is accepted, so this failure can come only from the PNG, which must be
  // named.
  gfxtest::WriteBytes(dir.Path() / "p.pal", Bytes(768, 1));
  EXPECT_NE(RunTool(Tool(V12BUILD_PATH) + " " + Arg(dir.Path() / "o.v12") + " " + Arg(dir.Path() / "p.pal") + " " + Arg(notPng),
                dir.Path(), &errors),
            0);
  EXPECT_NE(errors.find(notPng.string()), std::string::npos) << errors;

  fs::path badPal = dir.Path() / "bad.pal";
  // A 5-byte palette is the wrong length. The frame is still bad, yet the error must name the
  // palette file.
  gfxtest::WriteBytes(badPal, Bytes(5, 1));
  EXPECT_NE(RunTool(Tool(V12BUILD_PATH) + " " + Arg(dir.Path() / "o.v12") + " " + Arg(badPal) + " " + Arg(notPng), dir.Path(), &errors), 0);
  EXPECT_NE(errors.find(badPal.string()), std::string::npos) << errors;
  // Neither failed build may leave o.v12 behind.
  EXPECT_FALSE(fs::exists(dir.Path() / "o.v12"));
}

}  // namespace
