// Bank loading and pixel walking for the art tests.
#include "tests/art/bank_reader.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

#include "gfx/archive.h"

namespace arttest {

// A missing or unreadable file gives an empty vector rather than an error.
std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Fails on an empty or missing file or when V12IsSound rejects the bytes; otherwise a malloc'd
// copy is attached, so the vector may go.
bool LoadBank(const std::string& stage, const std::string& name, CV12* bank) {
  std::vector<uint8_t> bytes = ReadBytes(stage + "/" + name + ".v12");
  if (bytes.empty() || !V12IsSound(bytes.data(), static_cast<uint32_t>(bytes.size()))) return false;
  auto* block = static_cast<uint8_t*>(std::malloc(bytes.size()));
  std::memcpy(block, bytes.data(), bytes.size());
  bank->Attach(block, static_cast<int32_t>(bytes.size()));
  return true;
}

void ForEachPixel(const CV12& bank, int frame, const std::function<void(int, int, uint8_t)>& visit) {
  V12FrameInfo info = bank.FrameInfo(frame);
  const uint8_t* row = bank.FirstRow(frame);
  if (!row) return;
  auto read16 = [](const uint8_t* p) { return p[0] | (p[1] << 8); };
  // Rows start at info.top and stop info.bottom short of the height; each is a 16-bit length, then
  // a body of a start x followed by runs of a count, that many colour bytes, and a skip in x.
  for (int y = info.top; y < info.height - info.bottom; ++y) {
    int length = read16(row);
    const uint8_t* body = row + 2;
    if (length > 0) {
      int x = read16(body);
      int at = 2;
      while (at + 2 <= length) {
        int count = read16(body + at);
        at += 2;
        for (int k = 0; k < count; ++k) visit(x + k, y, body[at + k]);
        at += count;
        x += count;
        if (at + 2 > length) break;
        x += read16(body + at);
        at += 2;
      }
    }
    // Length 0 is an empty row: only its 2-byte length is passed over.
    row += 2 + length;
  }
}

// Draws the frame at (0, 0) onto a w by h buffer filled with ground, so undrawn pixels keep that
// value.
std::vector<uint8_t> Render(const CV12& bank, int frame, int w, int h, uint8_t ground) {
  std::vector<uint8_t> pixels(static_cast<size_t>(w) * h, ground);
  Surface s{pixels.data(), 0, 0, w, h, -1};
  bank.Draw(&s, &s, 0, 0, frame);
  return pixels;
}

}  // namespace arttest
