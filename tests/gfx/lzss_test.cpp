// LzssDecode against the toolkit's packer, streams that end early, the output
// bound, and the directory scramble.
#include <gtest/gtest.h>

#include <algorithm>

#include "gfx/archive.h"
#include "tests/gfx/gfx_fixtures.h"

namespace {
using gfxtest::Bytes;

// Only data is used by the test; "what" is a label, and test names are built from the case index.
struct RoundTripCase {
  const char* what;
  Bytes data;
};

class LzssRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(LzssRoundTrip, DecodesToTheSameBytes) {
  const Bytes& data = GetParam().data;
  Bytes packed = toolkit::LzssEncode(data);
  // One extra 0xEE sentinel byte past the bound shows whether the decoder wrote beyond
  // data.size().
  Bytes out(data.size() + 1, 0xEE);
  uint32_t n = LzssDecode(static_cast<uint32_t>(packed.size()), packed.data(), out.data(), static_cast<uint32_t>(data.size()));
  EXPECT_EQ(n, data.size());
  EXPECT_TRUE(std::equal(data.begin(), data.end(), out.begin()));
  EXPECT_EQ(out[data.size()], 0xEE) << "wrote past the bound";
  // The exact variant must agree when the stream fills exactly the requested size; it reuses out.
  EXPECT_TRUE(LzssDecodeExact(static_cast<uint32_t>(packed.size()), packed.data(), out.data(), static_cast<uint32_t>(data.size())));
}

Bytes Repeat(uint8_t value, size_t n) { return Bytes(n, value); }

INSTANTIATE_TEST_SUITE_P(
    Data, LzssRoundTrip,
    ::testing::Values(RoundTripCase{"empty", {}}, RoundTripCase{"one byte", {42}},
                      RoundTripCase{"zeros match the cleared ring", Repeat(0, 5000)},
                      RoundTripCase{"one repeated colour", Repeat(0x37, 10000)},
                      RoundTripCase{"pattern", gfxtest::PatternBytes(70000)},
                      RoundTripCase{"noise", gfxtest::NoiseBytes(9000, 3)},
                      RoundTripCase{"short run then noise", [] {
                                      // Twenty zeros at the start can match the cleared ring at
                                      // once, and the noise after them has few matches.
                                      Bytes b(20, 0);
                                      Bytes n = gfxtest::NoiseBytes(300, 9);
                                      b.insert(b.end(), n.begin(), n.end());
                                      return b;
                                    }()}),
    [](const ::testing::TestParamInfo<RoundTripCase>& info) { return "case" + std::to_string(info.index); });

TEST(LzssDecode, PackedDataIsSmallerForPictures) {
  Bytes data = gfxtest::PatternBytes(20000);
  // Patterned data must pack to under half its size, e.g. fewer than 10000 bytes for these 20000.
  EXPECT_LT(toolkit::LzssEncode(data).size(), data.size() / 2);
}

struct StreamCase {
  const char* what;
  Bytes stream;
  Bytes expected;
};

class LzssStream : public ::testing::TestWithParam<StreamCase> {};

// Each flag byte's bits are read from the low bit up: a set bit is one literal byte and a clear
// bit a two-byte reference, as the cases below show, and a stream that ends partway through an
// item keeps only what was already written.
TEST_P(LzssStream, Decodes) {
  const StreamCase& c = GetParam();
  // All expected outputs are shorter than 64, so the bound never cuts these cases short.
  Bytes out(64, 0xEE);
  uint32_t n = LzssDecode(static_cast<uint32_t>(c.stream.size()), c.stream.data(), out.data(), 64);
  ASSERT_EQ(n, c.expected.size()) << c.what;
  EXPECT_TRUE(std::equal(c.expected.begin(), c.expected.end(), out.begin())) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Streams, LzssStream,
    ::testing::Values(
        StreamCase{"three literals", {0xFF, 'a', 'b', 'c'}, {'a', 'b', 'c'}},
        // A flag byte with nothing after it ends the stream cleanly.
        StreamCase{"a lone trailing flag byte",
                   {0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0x00},
                   {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}},
        StreamCase{"a reference cut short by the end", {0x03, 'a', 'b', 0xFF}, {'a', 'b'}},
        // Half a reference (one of its two bytes) gives nothing.
        StreamCase{"half a reference", {0x01, 'a', 0x00}, {'a'}},
        StreamCase{"a literal bit with no byte", {0x01}, {}},
        // Reference to the cleared ring: position 0, length 3 gives zeros.
        StreamCase{"reference into the cleared ring", {0x00, 0x00, 0x00}, {0, 0, 0}},
        // Write position starts at 4078 (0xFEE): 'x' then a 4-byte copy of it.
        StreamCase{"reference to the first written byte", {0x01, 'x', 0xEE, 0xF1}, {'x', 'x', 'x', 'x', 'x'}},
        StreamCase{"empty stream", {}, {}}),
    [](const ::testing::TestParamInfo<StreamCase>& info) { return "case" + std::to_string(info.index); });

TEST(LzssDecode, NeverWritesPastTheOutputBound) {
  Bytes data = gfxtest::PatternBytes(1000);
  Bytes packed = toolkit::LzssEncode(data);
  // The capacities include 0 and 999, one byte short of the data. Each must give exactly capacity
  // bytes, matching the start of the data, and must leave the 8 sentinel bytes after it untouched.
  for (uint32_t capacity : {0u, 1u, 17u, 500u, 999u}) {
    Bytes out(capacity + 8, 0xEE);
    uint32_t n = LzssDecode(static_cast<uint32_t>(packed.size()), packed.data(), out.data(), capacity);
    EXPECT_EQ(n, capacity);
    for (uint32_t i = capacity; i < capacity + 8; ++i) ASSERT_EQ(out[i], 0xEE) << "capacity " << capacity;
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + capacity, out.begin()));
    // The stream holds 1000 bytes, more than any capacity here, so the exact check must fail every
    // time.
    EXPECT_FALSE(LzssDecodeExact(static_cast<uint32_t>(packed.size()), packed.data(), out.data(), capacity))
        << "a stream that is too long for its size is not exact";
  }
}

TEST(LzssDecode, ExactRejectsAShortStream) {
  Bytes data = gfxtest::PatternBytes(1000);
  Bytes packed = toolkit::LzssEncode(data);
  Bytes out(1001);
  // The first call asks for more than the stream gives (1001 > 1000); the second drops the
  // stream's last byte, so 1000 cannot be filled.
  EXPECT_FALSE(LzssDecodeExact(static_cast<uint32_t>(packed.size()), packed.data(), out.data(), 1001));
  EXPECT_FALSE(LzssDecodeExact(static_cast<uint32_t>(packed.size() - 1), packed.data(), out.data(), 1000));
}

TEST(Scramble, IsABijectionThatTheToolkitAgreesWith) {
  // seen catches two inputs that scramble to the same byte; with 256 inputs and no collision the
  // map is a permutation. UnscrambleByte must invert it, and identical counts bytes left
  // unchanged.
  bool seen[256] = {};
  int identical = 0;
  for (int b = 0; b < 256; ++b) {
    uint8_t s = ScrambleByte(static_cast<uint8_t>(b));
    EXPECT_EQ(s, toolkit::ScrambleByte(static_cast<uint8_t>(b)));
    EXPECT_FALSE(seen[s]) << "two bytes scramble to " << int(s);
    seen[s] = true;
    EXPECT_EQ(UnscrambleByte(s), b);
    identical += s == b;
  }
  EXPECT_LT(identical, 8) << "the scramble should change nearly every byte";
}

}  // namespace
