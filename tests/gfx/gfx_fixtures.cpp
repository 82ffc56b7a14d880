// Helpers for the graphics tests (see gfx_fixtures.h).
#include "tests/gfx/gfx_fixtures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace gfxtest {

// mkdtemp replaces the trailing X's in place, so it needs a writable, NUL-terminated copy of the
// pattern rather than the string's own buffer. If it fails, path_ stays empty, the test records a
// non-fatal failure, and the destructor then removes nothing.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "korvel_gfx_XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data())) path_ = name.data();
  EXPECT_FALSE(path_.empty()) << "no scratch folder";
}

// The error_code overload of remove_all reports failure through ec instead of throwing, so a
// folder that cannot be removed does not throw out of the destructor.
TempDir::~TempDir() {
  std::error_code ec;
  if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  // Parent folders are created first, so nested names such as "Sub/Deeper/x.bin" can be written
  // directly; trunc replaces any earlier content.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // ASSERT_TRUE in a void helper returns only from this helper, not from the calling test.
  ASSERT_TRUE(out.good()) << path;
}

Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // If the file is missing, the stream fails, the iterator equals end at once, and the result is
  // an empty vector.
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes NoiseBytes(size_t size, uint32_t seed) {
  Bytes out(size);
  // The +1 makes seed 0 start from 1 rather than from 0, which the xorshift steps below would keep
  // at 0 forever.
  uint32_t x = seed * 2654435761u + 1;
  for (auto& b : out) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    b = static_cast<uint8_t>(x >> 24);
  }
  return out;
}

Bytes PatternBytes(size_t size) {
  Bytes out(size);
  // Each run of 7 bytes is either all zeros (every fifth run) or a ramp of 16 to 31 that repeats
  // every 48 bytes, e.g. i=0..6 give 0 and i=7 gives 16 + 7/3 = 18.
  for (size_t i = 0; i < size; ++i) out[i] = static_cast<uint8_t>((i / 7) % 5 == 0 ? 0 : 16 + (i % 48) / 3);
  return out;
}

toolkit::Palette TestPalette(int shift) {
  toolkit::Palette p{};
  for (int i = 0; i < 256; ++i) {
    // Only entries 10-245 move, so entries 0-9 and 246-255 are equal in every test palette; with
    // shift 7, entry 10 is (17, 252, 12), and the uint8_t casts wrap larger sums.
    int s = (i >= 10 && i <= 245) ? shift : 0;
    p[3 * i] = static_cast<uint8_t>(i + s);
    p[3 * i + 1] = static_cast<uint8_t>(255 - i + s);
    p[3 * i + 2] = static_cast<uint8_t>(i / 2 + s);
  }
  return p;
}

toolkit::V12Frame TestFrame(int width, int height, int palette, uint8_t seed) {
  toolkit::V12Frame f;
  f.width = width;
  f.height = height;
  f.palette = palette;
  f.pixels.assign(static_cast<size_t>(width) * height, 0);
  // The loops skip the first and last row and column, so the border keeps 0; inside, cells where
  // (x+y+seed)%5==0 also stay 0, and the rest get 16..215.
  for (int y = 1; y + 1 < height; ++y)
    for (int x = 1; x + 1 < width; ++x)
      if ((x + y + seed) % 5 != 0) f.pixels[static_cast<size_t>(y) * width + x] = static_cast<uint8_t>(16 + (x * 7 + y + seed) % 200);
  return f;
}

Bytes MakeBank(const std::vector<toolkit::V12Frame>& frames, const std::vector<toolkit::Palette>& palettes) {
  Bytes out;
  std::string error;
  EXPECT_TRUE(toolkit::BuildV12(frames, palettes, 0, &out, &error)) << error;
  return out;
}

Bytes MakePack(const std::filesystem::path& folder) {
  Bytes out;
  std::string error;
  EXPECT_TRUE(toolkit::BuildPack(folder.string(), &out, &error)) << error;
  return out;
}

uint8_t* MallocCopy(const Bytes& bytes) {
  // Even an empty copy gets a 1-byte block, so the caller always receives a real malloc'ed block
  // that it can free.
  auto* block = static_cast<uint8_t*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
  if (!bytes.empty()) std::memcpy(block, bytes.data(), bytes.size());
  return block;
}

}  // namespace gfxtest
