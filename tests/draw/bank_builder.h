// A tiny .v12 encoder for the drawing tests: pictures in, a bank image out.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

class CV12;

// A picture to encode: w x h values, -1 transparent, 0..255 opaque colours.
struct TestPicture {
  int w = 0;
  int h = 0;
  std::vector<int> px;

  int At(int x, int y) const { return px[static_cast<std::size_t>(y) * w + x]; }
};

// A frame record as stored: header fields and the bodies of its stored rows.
// Lets a test write rows that break the format on purpose.
struct RawFrame {
  int w = 0;
  int h = 0;
  int top = 0;
  int bottom = 0;
  std::vector<std::vector<uint8_t>> rows;
};

TestPicture SolidPicture(int w, int h, int colour);
// Rows given as strings: '.' transparent, any other character c is colour
// base + (c - 'a') for letters and the digit value for '0'..'9'.
TestPicture PictureFromRows(const std::vector<const char*>& rows, int base = 100);
RawFrame EncodeFrame(const TestPicture& p);
std::vector<uint8_t> EncodeBank(const std::vector<RawFrame>& frames);
std::vector<uint8_t> EncodeBank(const std::vector<TestPicture>& pictures);
// Hands a malloc'ed copy to the bank, which owns it from then on.
void AttachBank(CV12& bank, const std::vector<uint8_t>& image);
