// CV12's accessors on a bank made by the toolkit, the toolkit's row layout,
// and V12IsSound on sound and damaged images.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "gfx/archive.h"
#include "gfx/v12.h"
#include "tests/gfx/gfx_fixtures.h"

namespace {
using gfxtest::Bytes;

// Reads a little-endian 16-bit value from p[0] and p[1]; it does no bounds check, so each caller
// first makes sure two bytes remain before the end of the bank.
uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// Redraws frame f of bank into width x height pixels (transparent = 0),
// checking every step against the end of the bank's own bytes; false when the
// walk would leave the bank or the picture.
bool Unpack(const CV12& bank, int f, std::vector<uint8_t>* out) {
  V12FrameInfo info = bank.FrameInfo(f);
  // Every pixel starts as 0, so rows left out by top and bottom, and the gaps between runs, come
  // out transparent without being written.
  out->assign(static_cast<size_t>(info.width) * info.height, 0);
  const uint8_t* row = bank.FirstRow(f);
  // A frame with no stored rows, such as one whose top equals its height, is a fully transparent
  // picture and counts as a success.
  if (!row) return true;
  const uint8_t* end = bank.End();
  // Only rows top to height - bottom - 1 are stored, one after another, each as a 2-byte length L
  // followed by L body bytes.
  for (int y = info.top; y < info.height - info.bottom; ++y) {
    if (end - row < 2) return false;
    uint32_t length = Read16(row);
    const uint8_t* body = row + 2;
    // The length is compared with the bytes left after the length field, as unsigned values, so a
    // row that claims more than the bank holds is refused before anything in it is read.
    if (static_cast<uint32_t>(end - body) < length) return false;
    row = body + length;
    // A zero-length row stays blank; row has already been moved past it.
    if (length == 0) continue;
    // A body opens with the column of its first run, then repeats count, count pixel bytes, and
    // the gap to the next run. For frame 4's row {0,0 | 1,0 | 5 | 1,0 | 2,0 | 6,6 | 0,0} the
    // column goes 0, then 0+1+1=2, then 2+2+0=4.
    uint32_t column = Read16(body);
    uint32_t pos = 2;
    while (pos < length) {
      uint32_t count = Read16(body + pos);
      pos += 2;
      // Each run must stay inside the width, and the body must still hold its pixels plus the
      // following 2-byte gap. In the example, the second run gives 9+2+2=13, which is exactly L.
      if (column + count > info.width || pos + count + 2 > length) return false;
      std::memcpy(out->data() + static_cast<size_t>(y) * info.width + column, body + pos, count);
      pos += count;
      column += count + Read16(body + pos);
      pos += 2;
    }
    // The runs and gaps must add up to exactly the width. A total one short or one long is refused
    // even when every read stayed inside the body.
    if (column != info.width) return false;
  }
  return true;
}

class BankTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The frames are chosen for their edge cases: a plain one, one on palette 1, a blank one, a
    // very tall one and one with a single stored row.
    frames.push_back(gfxtest::TestFrame(20, 12, 0, 1));
    frames.push_back(gfxtest::TestFrame(7, 5, 1, 2));
    // All transparent, so the toolkit records top = height = 4 and stores no rows at all.
    toolkit::V12Frame blank;
    blank.width = 9;
    blank.height = 4;
    blank.pixels.assign(36, 0);
    frames.push_back(blank);
    // Rows 0 to 598 are cleared. The expected top of 255 shows that the top count stops at 255, so
    // the remaining blank rows must be stored as rows, which Unpack reads as zero-length rows.
    toolkit::V12Frame tall = gfxtest::TestFrame(3, 600, 1, 3);
    for (int y = 0; y < 599; ++y)
      for (int x = 0; x < 3; ++x) tall.pixels[static_cast<size_t>(y) * 3 + x] = 0;
    tall.pixels[599 * 3 + 1] = 0;  // a run of opaque 0 would be lost: keep it transparent
    tall.pixels[599 * 3 + 2] = 77;
    frames.push_back(tall);
    // Rows 0 and 2 are blank, giving top 1 and bottom 1. Only row 1 is stored, and
    // OneStoredRowForTopPlusBottomOneLessThanHeight reads its bytes.
    toolkit::V12Frame oneRow = gfxtest::TestFrame(4, 3, 0, 4);
    oneRow.pixels = {0, 0, 0, 0, 5, 0, 6, 6, 0, 0, 0, 0};
    frames.push_back(oneRow);
    // Two palettes that differ, so a wrong palette index shows up in the comparisons.
    palettes = {gfxtest::TestPalette(0), gfxtest::TestPalette(9)};
    image = gfxtest::MakeBank(frames, palettes);
    // The bank is handed a malloc'd copy. Elsewhere the tests free such a copy themselves only
    // when it was not attached.
    bank.Attach(gfxtest::MallocCopy(image), static_cast<int32_t>(image.size()));
  }

  std::vector<toolkit::V12Frame> frames;
  std::vector<toolkit::Palette> palettes;
  Bytes image;
  CV12 bank;
};

TEST_F(BankTest, AccessorsReadTheLayout) {
  ASSERT_TRUE(V12IsSound(image.data(), static_cast<uint32_t>(image.size())));
  EXPECT_EQ(bank.NumFrames(), 5);
  EXPECT_EQ(bank.Size(), static_cast<int32_t>(image.size()));
  const uint8_t* palette1 = bank.Palette(1);
  // Each palette is compared over the 768 bytes that Layout also counts for one palette.
  EXPECT_EQ(0, std::memcmp(palette1, palettes[1].data(), 768));
  EXPECT_EQ(0, std::memcmp(bank.Palette(0), palettes[0].data(), 768));

  struct Expect {
    int width, height, palette, top, bottom;
  };
  // The tall frame's top reads 255, not 599.
  const Expect expected[] = {{20, 12, 0, 1, 1}, {7, 5, 1, 1, 1}, {9, 4, 0, 4, 0}, {3, 600, 1, 255, 0}, {4, 3, 0, 1, 1}};
  for (int f = 0; f < 5; ++f) {
    V12FrameInfo info = bank.FrameInfo(f);
    EXPECT_EQ(info.width, expected[f].width) << f;
    EXPECT_EQ(info.height, expected[f].height) << f;
    EXPECT_EQ(info.palette, expected[f].palette) << f;
    EXPECT_EQ(info.top, expected[f].top) << f;
    EXPECT_EQ(info.bottom, expected[f].bottom) << f;
  }
  EXPECT_EQ(bank.FirstRow(2), nullptr) << "a frame with top = H has no rows";
  // An index past the last frame gives a zeroed FrameInfo, and a negative index gives no row.
  V12FrameInfo none = bank.FrameInfo(5);
  EXPECT_EQ(none.width, 0);
  EXPECT_EQ(bank.FirstRow(-1), nullptr);
}

TEST_F(BankTest, RowsGiveBackEveryPixel) {
  for (int f = 0; f < 5; ++f) {
    std::vector<uint8_t> pixels;
    ASSERT_TRUE(Unpack(bank, f, &pixels)) << f;
    EXPECT_EQ(pixels, frames[static_cast<size_t>(f)].pixels) << f;
  }
}

// The bytes are the example traced in Unpack: L=13, then runs that fill columns 0 and 2-3 of the
// 4-pixel row.
TEST_F(BankTest, OneStoredRowForTopPlusBottomOneLessThanHeight) {
  const uint8_t* row = bank.FirstRow(4);
  ASSERT_NE(row, nullptr);
  // gap 0, run of 1 (5), gap 1, run of 2 (6 6), gap 0.
  const uint8_t expected[] = {13, 0, 0, 0, 1, 0, 5, 1, 0, 2, 0, 6, 6, 0, 0};
  EXPECT_EQ(0, std::memcmp(row, expected, sizeof expected));
}

TEST_F(BankTest, AttachNoneKeepsThePictureAndReattachReplacesIt) {
  // A null buffer is ignored, so the five-frame picture stays attached.
  bank.Attach(nullptr, 100);
  EXPECT_EQ(bank.NumFrames(), 5);
  Bytes other = gfxtest::MakeBank({gfxtest::TestFrame(2, 2, 0, 0)}, {gfxtest::TestPalette(1)});
  bank.Attach(gfxtest::MallocCopy(other), static_cast<int32_t>(other.size()));
  EXPECT_EQ(bank.NumFrames(), 1);
  // After Unload, every accessor reports an empty bank.
  bank.Unload();
  EXPECT_FALSE(bank.Loaded());
  EXPECT_EQ(bank.NumFrames(), 0);
  EXPECT_EQ(bank.Size(), 0);
}

TEST(V12IsSound, BankWithoutFramesIsSound) {
  Bytes empty = gfxtest::MakeBank({}, {});
  // With no frames and no palettes, only the 8-byte header is left.
  EXPECT_EQ(empty.size(), 8u);
  EXPECT_TRUE(V12IsSound(empty.data(), 8));
  CV12 bank;
  bank.Attach(gfxtest::MallocCopy(empty), 8);
  EXPECT_EQ(bank.NumFrames(), 0);
  EXPECT_EQ(bank.FirstRow(0), nullptr);
}

// Offsets inside the toolkit's layout of the bank below.
struct Layout {
  static constexpr size_t kFrames = 2;
  // 8 header bytes, a 4-byte offset for each of the 2 frames, then one 768-byte palette: 8+8+768 =
  // 784.
  static constexpr size_t kFrame0 = 8 + 4 * kFrames + 768;  // one palette
};

// Frame a has blank rows 0 and 2, so its only stored row, {1,2,0,3}, sits at kFrame0+16 with L=13.
Bytes SmallBank() {
  toolkit::V12Frame a;
  a.width = 4;
  a.height = 3;
  a.pixels = {0, 0, 0, 0, 1, 2, 0, 3, 0, 0, 0, 0};
  toolkit::V12Frame b = gfxtest::TestFrame(6, 6, 0, 5);
  return gfxtest::MakeBank({a, b}, {gfxtest::TestPalette(0)});
}

struct DamageCase {
  const char* what;
  void (*damage)(Bytes* b);
};

class DamagedBank : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedBank, IsNotSound) {
  Bytes b = SmallBank();
  ASSERT_TRUE(V12IsSound(b.data(), static_cast<uint32_t>(b.size())));
  // The damage cases write to fixed offsets: width at +4, height at +6, palette at +8, top at +12
  // and the first row's length at +16. If the toolkit's layout changed, they would hit the wrong
  // bytes.
  ASSERT_EQ(Read16(&b[Layout::kFrame0 + 16]), 13) << "the cases below assume this layout";
  GetParam().damage(&b);
  // An exact-size heap copy, so a read past the end is caught.
  uint8_t* copy = gfxtest::MallocCopy(b);
  EXPECT_FALSE(V12IsSound(copy, static_cast<uint32_t>(b.size()))) << GetParam().what;
  std::free(copy);
}

// Writes v little-endian at at and at+1.
void Set16(Bytes* b, size_t at, uint16_t v) {
  (*b)[at] = static_cast<uint8_t>(v);
  (*b)[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Writes v little-endian over 4 bytes from at.
void Set32(Bytes* b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) (*b)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// The descriptions contain spaces, which are not allowed in gtest parameter names, so each case is
// named by its index. Byte 8 holds frame 0's offset and byte 12 frame 1's.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedBank,
    ::testing::Values(
        DamageCase{"shorter than the header", [](Bytes* b) { b->resize(7); }},
        DamageCase{"frame table past the end", [](Bytes* b) { Set16(b, 6, 0xFFFF); }},
        DamageCase{"frame offset past the end", [](Bytes* b) { Set32(b, 8, static_cast<uint32_t>(b->size())); }},
        DamageCase{"frame offset huge", [](Bytes* b) { Set32(b, 8, 0xFFFFFFF0u); }},
        DamageCase{"frame header cut by the end", [](Bytes* b) { Set32(b, 12, static_cast<uint32_t>(b->size() - 10)); }},
        DamageCase{"palette number past the palettes", [](Bytes* b) { Set16(b, Layout::kFrame0 + 8, 40); }},
        DamageCase{"top + bottom beyond the height", [](Bytes* b) { (*b)[Layout::kFrame0 + 12] = 3; }},
        DamageCase{"rows past the end (height raised)", [](Bytes* b) { Set16(b, Layout::kFrame0 + 6, 200); }},
        DamageCase{"row length past the end", [](Bytes* b) { Set16(b, Layout::kFrame0 + 16, 0xFFF0); }},
        // Frame 0's one stored row: L=13, then gap 0, count 2 (1 2), gap 1,
        // count 1 (3), gap 0 from byte 18 of the frame on.
        DamageCase{"row one column short", [](Bytes* b) { Set16(b, Layout::kFrame0 + 24, 0); }},
        DamageCase{"row one column long", [](Bytes* b) { Set16(b, Layout::kFrame0 + 18, 1); }},
        DamageCase{"run count past the body", [](Bytes* b) { Set16(b, Layout::kFrame0 + 20, 50); }},
        DamageCase{"body shorter than its runs", [](Bytes* b) { Set16(b, Layout::kFrame0 + 16, 11); }},
        DamageCase{"body longer than its runs", [](Bytes* b) { Set16(b, Layout::kFrame0 + 16, 15); }},
        DamageCase{"body length of one byte", [](Bytes* b) { Set16(b, Layout::kFrame0 + 16, 1); }},
        DamageCase{"width changed under its rows", [](Bytes* b) { Set16(b, Layout::kFrame0 + 4, 5); }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return "case" + std::to_string(info.index); });

// Every proper prefix, from 0 bytes up to one byte short, must be refused. Each prefix is its own
// exact-size heap copy, so a read past n is caught.
TEST(V12IsSound, EveryTruncationIsCaughtInsideTheBytes) {
  Bytes b = SmallBank();
  for (size_t n = 0; n < b.size(); ++n) {
    uint8_t* copy = gfxtest::MallocCopy(Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n)));
    EXPECT_FALSE(V12IsSound(copy, static_cast<uint32_t>(n))) << n;
    std::free(copy);
  }
}

// Flips single bits and whole bytes across the image. Where V12IsSound accepts the result, Unpack
// must still find every frame inside the bank. An accepted copy is given to the bank and is not
// freed here.
TEST(V12IsSound, AnyAcceptedDamageStillWalksInsideTheBank) {
  Bytes good = SmallBank();
  for (size_t at = 0; at < good.size(); ++at) {
    // Bytes 16 to 783 are the one palette: after the 8-byte header and the two 4-byte frame
    // offsets.
    if (at >= 8 + 8 && at < 8 + 8 + 768) continue;  // palette bytes are only colours
    for (uint8_t flip : {0x01, 0x80, 0xFF}) {
      Bytes b = good;
      b[at] ^= flip;
      uint8_t* copy = gfxtest::MallocCopy(b);
      auto size = static_cast<uint32_t>(b.size());
      if (V12IsSound(copy, size)) {
        CV12 bank;
        bank.Attach(copy, static_cast<int32_t>(size));
        for (int f = 0; f < bank.NumFrames(); ++f) {
          std::vector<uint8_t> pixels;
          EXPECT_TRUE(Unpack(bank, f, &pixels)) << "byte " << at << " frame " << f;
        }
      } else {
        std::free(copy);
      }
    }
  }
}

}  // namespace
