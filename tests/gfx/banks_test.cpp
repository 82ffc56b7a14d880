// The bank loaders against an archive in a scratch program folder, the
// missing-archive message, and the frame pictures made at window creation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "gfx/archive.h"
#include "gfx/framebuffer.h"
#include "gfx/v12.h"
#include "platform/headless/headless.h"
#include "tests/gfx/gfx_fixtures.h"
#include "services/game_folders.h"

namespace {
using gfxtest::Bytes;
namespace fs = std::filesystem;

// Order matters: each bank gets (position + 1) frames, so sys has 1 and en has 12, which lets each
// test tell which file landed in which bank.
const char* const ALL_BANKS[] = {"sys", "font_n", "font_s", "num_n", "title", "mainBG",
                                 "chr", "chrH",   "bg",     "ya",    "form",  "en"};

// "title" and "mainBG" both load into BankMain, which is why this list is one shorter than
// ALL_BANKS.
CV12* const GLOBAL_BANKS[] = {&BankSys, &BankFontN, &BankFontS, &BankNumN, &BankMain, &BankChr,
                              &BankChrH, &BankBg,   &BankYa,    &BankForm, &BankEn};

class BankLoading : public ::testing::Test {
 protected:
  // Each test starts with no banks loaded, the global archive closed, no boxes recorded, and both
  // the program folder and the data root pointing at the temp folder with its trailing separator.
  void SetUp() override {
    headless::Reset();
    for (CV12* bank : GLOBAL_BANKS) bank->Unload();
    GameArchive.Close();
    std::snprintf(ProgramDir, sizeof ProgramDir, "%s", dir.Slash().c_str());
    std::snprintf(DataRootDir, sizeof DataRootDir, "%s", dir.Slash().c_str());
  }
  void TearDown() override {
    GameArchive.Close();
    for (CV12* bank : GLOBAL_BANKS) bank->Unload();
  }

  // Every bank has (index + 1) frames, so each can be told apart; sys's frame
  // 0 names palette 1.
  void MakeArchive(const char* skip = nullptr, const char* damage = nullptr) {
    // Writes one .v12 per bank name with two palettes, plus a 100-byte se00.wav, under src/Data
    // and packs them into data.pac in the temp folder. skip leaves a bank out; damage breaks that
    // bank's header.
    fs::path data = dir.Path() / "src" / "Data";
    int index = 0;
    for (const char* name : ALL_BANKS) {
      ++index;
      if (skip && std::strcmp(name, skip) == 0) continue;
      std::vector<toolkit::V12Frame> frames;
      for (int f = 0; f < index; ++f) frames.push_back(gfxtest::TestFrame(6 + f, 5, 0, static_cast<uint8_t>(f)));
      // sys's first frame chooses palette 1, TestPalette(40), which is the palette the system load
      // must install.
      if (std::strcmp(name, "sys") == 0) frames[0].palette = 1;
      Bytes bank = gfxtest::MakeBank(frames, {gfxtest::TestPalette(0), gfxtest::TestPalette(40)});
      if (damage && std::strcmp(name, damage) == 0)
        for (int i = 8; i < 12; ++i) bank[static_cast<size_t>(i)] = 0xFF;  // frame 0 past the end
      gfxtest::WriteBytes(data / (std::string(name) + ".v12"), bank);
    }
    gfxtest::WriteBytes(data / "se00.wav", gfxtest::NoiseBytes(100, 4));
    gfxtest::WriteBytes(dir.Path() / "data.pac", gfxtest::MakePack(data));
  }

  gfxtest::TempDir dir;
};

TEST_F(BankLoading, SystemBanksLoadAndGiveTheGamePalette) {
  MakeArchive();
  // Filling with 0xAB shows which palette entries the load leaves alone.
  std::memset(PaletteRGB, 0xAB, sizeof PaletteRGB);
  ASSERT_EQ(LoadSystemBanks(), 0);
  EXPECT_EQ(BankSys.NumFrames(), 1);
  EXPECT_EQ(BankFontN.NumFrames(), 2);
  EXPECT_EQ(BankFontS.NumFrames(), 3);
  EXPECT_EQ(BankNumN.NumFrames(), 4);
  EXPECT_EQ(BankMain.NumFrames(), 5);
  EXPECT_FALSE(GameArchive.IsOpen());
  toolkit::Palette named = gfxtest::TestPalette(40);
  // Bytes 30 to 737 are entries 10 to 245 (236 × 3 = 708 bytes) and come from the named palette;
  // entries 0–9 and 246–255 keep their old bytes.
  EXPECT_EQ(0, std::memcmp(PaletteRGB + 30, named.data() + 30, 708));
  for (int i = 0; i < 30; ++i) EXPECT_EQ(PaletteRGB[i], 0xAB) << i;
  for (int i = 738; i < 768; ++i) EXPECT_EQ(PaletteRGB[i], 0xAB) << i;
  EXPECT_TRUE(headless::Boxes().empty());
}

TEST_F(BankLoading, GameBanksAndTheTitleBank) {
  MakeArchive();
  // BankMain holds mainBG here (6 frames) instead of title (5).
  ASSERT_EQ(LoadGameBanks(), 0);
  EXPECT_FALSE(GameArchive.IsOpen());
  EXPECT_EQ(BankMain.NumFrames(), 6);
  EXPECT_EQ(BankChr.NumFrames(), 7);
  EXPECT_EQ(BankChrH.NumFrames(), 8);
  EXPECT_EQ(BankBg.NumFrames(), 9);
  EXPECT_EQ(BankYa.NumFrames(), 10);
  EXPECT_EQ(BankForm.NumFrames(), 11);
  EXPECT_EQ(BankEn.NumFrames(), 12);

  // Brings title back into BankMain and unloads the battle banks, but not BankChrH.
  ASSERT_EQ(ReloadTitleBank(), 0);
  EXPECT_EQ(BankMain.NumFrames(), 5);
  for (CV12* unloaded : {&BankChr, &BankBg, &BankYa, &BankForm, &BankEn}) EXPECT_FALSE(unloaded->Loaded());
  EXPECT_EQ(BankChrH.NumFrames(), 8) << "the half-body bank stays until the town replaces it";
  EXPECT_FALSE(GameArchive.IsOpen());
}

TEST_F(BankLoading, SingleLoadOpensAndClosesTheArchiveOrLeavesABatchOpen) {
  MakeArchive();
  // The path is matched without regard to case, and a single LoadBank opens and closes the archive
  // itself.
  ASSERT_EQ(LoadBank("DATA\\EN.V12", &BankEn), 0);
  EXPECT_FALSE(GameArchive.IsOpen());
  ASSERT_EQ(OpenGameArchive(), 0);
  // Inside an OpenGameArchive batch, LoadBank leaves the archive open for the next load.
  ASSERT_EQ(LoadBank("Data\\ya.v12", &BankYa), 0);
  EXPECT_TRUE(GameArchive.IsOpen());
  CloseGameArchive();
  EXPECT_EQ(BankYa.NumFrames(), 10);
}

TEST_F(BankLoading, MissingOrDamagedBankFailsQuietlyAndKeepsThePicture) {
  MakeArchive(nullptr, "form");
  ASSERT_EQ(LoadBank("Data\\en.v12", &BankEn), 0);
  // Absent and damaged members both give -1 without a box, and BankEn keeps the 12 frames it
  // already had.
  EXPECT_EQ(LoadBank("Data\\nothere.v12", &BankEn), -1);
  EXPECT_EQ(LoadBank("Data\\form.v12", &BankEn), -1);
  EXPECT_EQ(BankEn.NumFrames(), 12);
  EXPECT_TRUE(headless::Boxes().empty());
}

TEST_F(BankLoading, ADamagedBankAfterStartUpShowsTheArchivesMessage) {
  // The batch loaders, unlike a single LoadBank, report a damaged member with the missing-archive
  // message.
  for (const char* damaged : {"form", "title"}) {
    SCOPED_TRACE(damaged);
    MakeArchive(nullptr, damaged);
    // Clears the boxes from the previous pass, so each pass expects exactly one.
    headless::Reset();
    EXPECT_EQ(std::string(damaged) == "form" ? LoadGameBanks() : ReloadTitleBank(), -1);
    EXPECT_FALSE(GameArchive.IsOpen());
    ASSERT_EQ(headless::Boxes().size(), 1u);
    EXPECT_EQ(headless::Boxes()[0].text,
              std::string(BuildDataPath("data.pac")) + " が見つかりません\n又はバージョンが違います\n強制的に終了します");
  }
}

TEST_F(BankLoading, SystemBatchStopsAtTheFirstMissingBank) {
  MakeArchive("font_s");
  // Loading goes sys, font_n, font_s, num_n, so it stops at font_s: font_n is loaded and num_n
  // never is.
  EXPECT_EQ(LoadSystemBanks(), -1);
  EXPECT_TRUE(BankFontN.Loaded());
  EXPECT_FALSE(BankNumN.Loaded());
  EXPECT_TRUE(headless::Boxes().empty());
}

TEST_F(BankLoading, LoadBlockHandsOverABorrowedBlock) {
  MakeArchive();
  MemBlock block;
  ASSERT_EQ(LoadBlock("Data\\se00.wav", &block), 0);
  // The block is borrowed, so Free leaves its data in place and the receiver must release it with
  // std::free.
  EXPECT_TRUE(block.Borrowed());
  ASSERT_EQ(block.size, 100);
  EXPECT_EQ(Bytes(block.data, block.data + 100), gfxtest::NoiseBytes(100, 4));
  uint8_t* data = block.data;
  block.Free();
  std::free(data);  // the receiver owns it
  EXPECT_EQ(LoadBlock("Data\\se01.wav", &block), -1);
}

TEST_F(BankLoading, MissingArchiveShowsItsMessageWithTheFullPath) {
  // No data.pac exists, so the first load shows one box carrying the full archive path, with type
  // 0x80.
  EXPECT_EQ(LoadSystemBanks(), -1);
  ASSERT_EQ(headless::Boxes().size(), 1u);
  const headless::BoxRecord& box = headless::Boxes()[0];
  std::string path = dir.Slash() + "data.pac";
  EXPECT_EQ(box.text, path + " が見つかりません\n又はバージョンが違います\n強制的に終了します");
  EXPECT_EQ(box.caption, "KORVEL");
  EXPECT_EQ(box.type, 0x80u);
  EXPECT_FALSE(BankSys.Loaded());
}

TEST_F(BankLoading, DamagedArchiveShowsTheSameMessage) {
  // The first word passes the magic check (only one box appears), but the packed-size word 0xFFFF
  // points far beyond this 16-byte file.
  gfxtest::WriteBytes(dir.Path() / "data.pac", Bytes{'L', 'E', '-', '7', 0xFF, 0xFF, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(LoadBank("Data\\sys.v12", &BankSys), -1);
  ASSERT_EQ(headless::Boxes().size(), 1u);
  EXPECT_EQ(headless::Boxes()[0].caption, "KORVEL");
}

TEST_F(BankLoading, WrongMagicShowsTheFormatBoxThenTheArchiveMessage) {
  // The format box from Open comes first, then the loader's archive message.
  gfxtest::WriteBytes(dir.Path() / "data.pac", Bytes(64, 'x'));
  EXPECT_EQ(OpenGameArchive(), -1);
  ASSERT_EQ(headless::Boxes().size(), 2u);
  EXPECT_EQ(headless::Boxes()[0].text, "ファイル形式が違います！");
  EXPECT_EQ(headless::Boxes()[0].caption, "Box");
  EXPECT_EQ(headless::Boxes()[1].caption, "KORVEL");
}

TEST_F(BankLoading, FramePicturesAtWindowCreation) {
  MakeArchive();
  // Slot 0 of GameCanvas becomes the 640×480 frame buffer, the bitmap is cleared to 0, and the
  // palette from sys is installed.
  ASSERT_EQ(CreateFramePictures(), 0);
  ASSERT_NE(FrameBuffer.pixels, nullptr);
  EXPECT_EQ(FrameBuffer.pixels, GameCanvas.SlotBits(0));
  EXPECT_EQ(FrameBuffer.width, 640);
  EXPECT_EQ(FrameBuffer.height, 480);
  EXPECT_EQ(GameCanvas.Slot(0)->pitch, 640);
  EXPECT_EQ(FrameBuffer.pixels[640 * 480 - 1], 0);
  toolkit::Palette named = gfxtest::TestPalette(40);
  uint8_t shown[768];
  GameCanvas.GetRange(shown, 0, 255);
  EXPECT_EQ(0, std::memcmp(shown + 30, named.data() + 30, 708));
  // The system colours stay at both ends.
  EXPECT_EQ(0, std::memcmp(PaletteRGB, shown, 30));
  EXPECT_EQ(0, std::memcmp(PaletteRGB + 738, shown + 738, 30));
}

TEST_F(BankLoading, FramePicturesFailWithoutTheArchive) {
  // Without data.pac nothing can be loaded, and one box reports it.
  EXPECT_EQ(CreateFramePictures(), -1);
  EXPECT_EQ(headless::Boxes().size(), 1u);
}

}  // namespace
