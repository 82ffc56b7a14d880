// Ctrl+S and Ctrl+V: the screenshot file byte for byte and as another program
// reads it, and the version box.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "services/edition.h"
#include "engine/input_snapshot.h"
#include "engine/system_keys.h"
#include "engine/tasks.h"
#include "gfx/framebuffer.h"
#include "gfx/screenshot.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, so the size checks that follow fail instead
// of reading past the end.
std::vector<uint8_t> ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
// Reads four bytes little-endian. The top byte is widened before the shift so a value of 0x80 or
// more does not reach the sign bit of int. For example, the bytes 36 B4 04 00 give 0x4B436 =
// 308278.
uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
// Reads two bytes little-endian, so the BMP signature 'B','M' reads as 0x4D42.
uint32_t Le16(const std::vector<uint8_t>& b, size_t at) { return b[at] | b[at + 1] << 8; }

// A python with PIL, to read the picture as an image program would.
std::string PythonWithPil() {
  // Tries the fixed path first, then a PATH lookup. std::system returns 0 only when the import
  // succeeded, and an empty result makes the caller skip.
  for (const char* candidate : {"/usr/bin/python3", "python3"}) {
    const std::string probe = std::string(candidate) + " -c 'import PIL' >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return candidate;
  }
  return "";
}

class Screenshot : public ::testing::Test {
 protected:
  // Each test runs in its own folder named after the process id. The working directory is switched
  // into it because the screenshot is written under the relative name scr_shot.bmp.
  void SetUp() override {
    headless::Reset();
    folder = fs::temp_directory_path() / ("korvel-shot-" + std::to_string(getpid()));
    fs::create_directories(folder);
    previous = fs::current_path();
    fs::current_path(folder);
    // A single slot of screen size. FrameBuffer aliases its bits with pitch equal to width, so
    // Paint writes exactly the pixels the save reads.
    ASSERT_EQ(GameCanvas.AllocSlots(1), 0);
    ASSERT_EQ(GameCanvas.CreateSlot(0, SCREEN_WIDTH, SCREEN_HEIGHT), 0);
    FrameBuffer = Surface{GameCanvas.SlotBits(0), 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH};
    Paint(0);
    // 256 RGB triples, truncated to bytes, in a pattern where neighbouring bytes differ, so
    // swapped channels or entries show up.
    for (int i = 0; i < 768; ++i) PaletteRGB[i] = static_cast<uint8_t>(i * 37 + i / 3);
    // Clears keys that an earlier test may have left.
    Input = InputState{};
  }
  // The working directory is restored before the folder is removed. The edition is reset because
  // the version-box test selects another one.
  void TearDown() override {
    fs::current_path(previous);
    fs::remove_all(folder);
    GameCanvas.AllocSlots(0);
    FrameBuffer = Surface{};
    headless::Reset();
    SelectEdition(STANDARD_EDITION);
  }
  // The x*y term keeps rows from being shifts of one another, so a flipped or offset row is
  // caught. For example, at x=1, y=0 with seed 0 the pixel is 7. The seed shifts every pixel.
  void Paint(int seed) {
    for (int y = 0; y < SCREEN_HEIGHT; ++y)
      for (int x = 0; x < SCREEN_WIDTH; ++x)
        FrameBuffer.pixels[y * SCREEN_WIDTH + x] = static_cast<uint8_t>(x * 7 + y * 13 + seed + (x * y >> 5));
  }
  std::vector<uint8_t> Frame() const {
    return std::vector<uint8_t>(FrameBuffer.pixels, FrameBuffer.pixels + SCREEN_WIDTH * SCREEN_HEIGHT);
  }

  fs::path folder, previous;
};

// Expected layout: 14-byte file header + 40-byte info header = 54, + 256*4 palette = 1078 (the
// pixel offset), + 640*480 = 307200 pixel bytes, giving 308278.
TEST_F(Screenshot, FileIsTheFrameByteForByte) {
  ASSERT_EQ(GameCanvas.SaveSlotAsBmp(0, "scr_shot.bmp", PaletteRGB), 0);
  const std::vector<uint8_t> file = ReadAll(folder / "scr_shot.bmp");
  ASSERT_EQ(file.size(), 308278u);
  struct Field {
    const char* name;
    size_t at, size;
    uint32_t value;
  };
  const Field fields[] = {
      {"type", 0, 2, 0x4D42},       {"file size", 2, 4, 308278}, {"reserved", 6, 4, 0},
      {"pixel offset", 10, 4, 1078}, {"header size", 14, 4, 40}, {"width", 18, 4, 640},
      {"height", 22, 4, 480},       {"planes", 26, 2, 1},        {"bits", 28, 2, 8},
      {"compression", 30, 4, 0},    {"image size", 34, 4, 307200}, {"x resolution", 38, 4, 0},
      {"y resolution", 42, 4, 0},   {"colours used", 46, 4, 256}, {"important", 50, 4, 0},
  };
  // Two-byte fields go through Le16, all others through Le32, and a failure names the field.
  for (const Field& f : fields) EXPECT_EQ(f.size == 2 ? Le16(file, f.at) : Le32(file, f.at), f.value) << f.name;
  // Each palette entry is stored as blue, green, red, then a zero byte at 54 + 4i, while
  // PaletteRGB holds red, green, blue.
  for (int i = 0; i < 256; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(file[54 + 4 * i + 0], PaletteRGB[3 * i + 2]);
    EXPECT_EQ(file[54 + 4 * i + 1], PaletteRGB[3 * i + 1]);
    EXPECT_EQ(file[54 + 4 * i + 2], PaletteRGB[3 * i + 0]);
    EXPECT_EQ(file[54 + 4 * i + 3], 0);
  }
  const std::vector<uint8_t> frame = Frame();
  // Rows are stored bottom-up, so file row 0 is frame row 479. Each 640-byte row is already a
  // multiple of four bytes, so there is no padding between rows.
  for (int row = 0; row < SCREEN_HEIGHT; ++row)
    ASSERT_TRUE(std::equal(frame.begin() + (SCREEN_HEIGHT - 1 - row) * SCREEN_WIDTH,
                           frame.begin() + (SCREEN_HEIGHT - row) * SCREEN_WIDTH, file.begin() + 1078 + row * 640))
        << "file row " << row;
}

// The script opens the file, checks format, palette mode, size, palette and indices against raw
// dumps, then checks that the four corners and one inner pixel convert to their palette colours.
// It runs in the test folder, so its relative names resolve.
TEST_F(Screenshot, AnotherProgramReadsTheSamePicture) {
  const std::string python = PythonWithPil();
  if (python.empty()) GTEST_SKIP() << "no python3 with PIL to read the picture";
  ASSERT_EQ(GameCanvas.SaveSlotAsBmp(0, "scr_shot.bmp", PaletteRGB), 0);
  const std::vector<uint8_t> frame = Frame();
  std::ofstream(folder / "frame.raw", std::ios::binary).write(reinterpret_cast<const char*>(frame.data()), frame.size());
  std::ofstream(folder / "palette.raw", std::ios::binary).write(reinterpret_cast<const char*>(PaletteRGB), 768);
  std::ofstream(folder / "check.py") << "from PIL import Image\n"
                                        "import sys\n"
                                        "im = Image.open('scr_shot.bmp')\n"
                                        "ok = im.format == 'BMP' and im.mode == 'P' and im.size == (640, 480)\n"
                                        "ok = ok and bytes(im.getpalette()[:768]) == open('palette.raw', 'rb').read()\n"
                                        "ok = ok and im.tobytes() == open('frame.raw', 'rb').read()\n"
                                        "rgb = im.convert('RGB')\n"
                                        "pal = open('palette.raw', 'rb').read()\n"
                                        "raw = open('frame.raw', 'rb').read()\n"
                                        "for x, y in ((0, 0), (639, 0), (0, 479), (639, 479), (321, 207)):\n"
                                        "    i = raw[y * 640 + x]\n"
                                        "    ok = ok and rgb.getpixel((x, y)) == tuple(pal[3 * i:3 * i + 3])\n"
                                        "sys.exit(0 if ok else 1)\n";
  // The script exits with 1 on any mismatch, so anything but 0 fails.
  EXPECT_EQ(std::system((python + " check.py").c_str()), 0);
}

// After the repaint with seed 99, the second key press must replace the file. The size stays
// 308278 and the first stored row matches the new bottom row.
TEST_F(Screenshot, ControlSWritesAndOverwritesTheFile) {
  Input.keys = KEY_CTRL | KEY_SCREENSHOT;
  EXPECT_EQ(SystemKeys(0), TASK_NEXT);
  ASSERT_TRUE(fs::exists(folder / "scr_shot.bmp"));
  EXPECT_EQ(fs::file_size(folder / "scr_shot.bmp"), 308278u);
  Paint(99);
  EXPECT_EQ(SystemKeys(1), TASK_NEXT);
  const std::vector<uint8_t> file = ReadAll(folder / "scr_shot.bmp");
  ASSERT_EQ(file.size(), 308278u);
  // The bottom row comes first: the second picture's.
  EXPECT_TRUE(std::equal(file.begin() + 1078, file.begin() + 1078 + 640, Frame().begin() + 479 * 640));
  EXPECT_TRUE(headless::Boxes().empty());
}

// No combination here has the screenshot or version key, so each must write nothing, show nothing
// and leave the keys as they were.
TEST_F(Screenshot, KeysThatDoNothing) {
  struct Case {
    const char* name;
    uint16_t keys;
  };
  for (Case c : {Case{"Ctrl alone", KEY_CTRL}, Case{"Ctrl with the other keys", uint16_t(KEY_CTRL | KEY_SPACE | KEY_ENTER | KEY_TAB)},
                 Case{"nothing", 0}}) {
    SCOPED_TRACE(c.name);
    headless::Reset();
    Input.keys = c.keys;
    EXPECT_EQ(SystemKeys(0), TASK_NEXT);
    EXPECT_FALSE(fs::exists(folder / "scr_shot.bmp"));
    EXPECT_TRUE(headless::Boxes().empty());
    EXPECT_EQ(Input.keys, c.keys);
  }
}

// Each edition must show its own version string in a single OK box. The box has a fixed caption, a
// fixed head and a further fixed string after the head, and no screenshot is written.
TEST_F(Screenshot, ControlVShowsTheVersionBoxOnly) {
  struct Case {
    const Edition* edition;
    const char* version;
  };
  for (Case c : {Case{&STANDARD_EDITION, "1.50"}, Case{&TOUCH_EDITION, "1.50TC"}}) {
    SCOPED_TRACE(c.version);
    headless::Reset();
    SelectEdition(*c.edition);
    Input.keys = KEY_CTRL | KEY_SPACE | KEY_VERSION | KEY_SCREENSHOT;  // both: only the box
    EXPECT_EQ(SystemKeys(0), TASK_NEXT);
    ASSERT_EQ(headless::Boxes().size(), 1u);
    const headless::BoxRecord& box = headless::Boxes()[0];
    const std::string head = std::string("Game Version : ") + c.version +
                             "\n\n初期バージョン公開日：2001年3月\n最新版：2010年12月\n";
    EXPECT_EQ(box.text.substr(0, head.size()), head);
    EXPECT_NE(box.text.find("Halvoren", head.size()), std::string::npos);
    EXPECT_EQ(box.caption, "KORVEL");
    EXPECT_EQ(box.type, plat::BOX_OK);
    EXPECT_FALSE(fs::exists(folder / "scr_shot.bmp"));
    // The input is reset after the box, so the keys do not act again.
    EXPECT_EQ(Input.keys, 0);
  }
}

// Refused cases: slot 1 was never allocated, -1 is negative, the folder does not exist, and slot 0
// has been freed. Each returns -1 and leaves no file behind.
TEST_F(Screenshot, NothingWrittenWhenItCannotBe) {
  EXPECT_EQ(GameCanvas.SaveSlotAsBmp(1, "scr_shot.bmp", PaletteRGB), -1);
  EXPECT_EQ(GameCanvas.SaveSlotAsBmp(-1, "scr_shot.bmp", PaletteRGB), -1);
  EXPECT_EQ(GameCanvas.SaveSlotAsBmp(0, "no such folder/scr_shot.bmp", PaletteRGB), -1);
  EXPECT_FALSE(fs::exists(folder / "scr_shot.bmp"));
  GameCanvas.FreeSlot(0);
  EXPECT_EQ(GameCanvas.SaveSlotAsBmp(0, "scr_shot.bmp", PaletteRGB), -1);
  EXPECT_FALSE(fs::exists(folder / "scr_shot.bmp"));
}

// The returned count must equal the written length. rfind with position 0 tests that the text
// starts with the version line.
TEST(VersionText, FormatsTheVersion) {
  char text[256];
  const int n = FormatVersionText(text, sizeof text, "9.99");
  EXPECT_EQ(n, static_cast<int>(std::string(text).size()));
  EXPECT_EQ(std::string(text).rfind("Game Version : 9.99\n\n", 0), 0u);
}

}  // namespace
