// The drawing tests' .v12 encoder.
#include "tests/draw/bank_builder.h"

#include <cstdlib>
#include <cstring>

#include "gfx/v12.h"

namespace {
// Stores the low 16 bits of v little-endian at out[at] and out[at + 1], dropping any higher bits;
// both bytes must already exist, which is why it is used to backpatch slots made earlier by
// Append16 or by sizing the vector.
void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
}
// Appends the low 16 bits of v little-endian, so 0x1234 becomes the bytes 0x34, 0x12.
void Append16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
// A row is empty when every pixel is negative (transparent); a picture of width 0 has only empty
// rows.
bool RowEmpty(const TestPicture& p, int y) {
  for (int x = 0; x < p.w; ++x)
    if (p.At(x, y) >= 0) return false;
  return true;
}
}  // namespace

TestPicture SolidPicture(int w, int h, int colour) {
  // The product is formed in size_t, so w * h cannot overflow int before the vector is sized.
  return TestPicture{w, h, std::vector<int>(static_cast<size_t>(w) * h, colour)};
}

TestPicture PictureFromRows(const std::vector<const char*>& rows, int base) {
  TestPicture p;
  p.h = static_cast<int>(rows.size());
  // The width comes from the first string alone, and each later row is read up to that many
  // characters, so every row must be at least as long; no rows gives a 0 x 0 picture.
  p.w = p.h ? static_cast<int>(std::strlen(rows[0])) : 0;
  for (const char* row : rows)
    for (int x = 0; x < p.w; ++x) {
      const char c = row[x];
      // With the default base of 100, 'c' becomes 102, '7' becomes 7 and '.' becomes -1.
      p.px.push_back(c == '.' ? -1 : (c >= '0' && c <= '9') ? c - '0' : base + (c - 'a'));
    }
  return p;
}

RawFrame EncodeFrame(const TestPicture& p) {
  RawFrame f{p.w, p.h, 0, 0, {}};
  while (f.top < p.h && RowEmpty(p, f.top)) ++f.top;
  if (f.top == p.h) return f;
  while (RowEmpty(p, p.h - 1 - f.bottom)) ++f.bottom;
  for (int y = f.top; y < p.h - f.bottom; ++y) {
    std::vector<uint8_t> body;
    // An empty row between the trimmed edges keeps an empty body, so its place still takes one
    // stored row.
    if (!RowEmpty(p, y)) {
      int x = 0;
      int gap = 0;
      while (x < p.w && p.At(x, y) < 0) ++x, ++gap;
      // A body is the leading gap, then for each run its count, its colour bytes and the gap after
      // it; ".abc..defg" stores gap 1, count 3, three bytes, gap 2, count 4, four bytes, then gap
      // 0, since a trailing gap word is always written.
      Append16(body, gap);
      while (x < p.w) {
        const size_t countAt = body.size();
        // Reserves the count word before the run length is known; it is filled in once the run
        // ends.
        Append16(body, 0);
        int n = 0;
        for (; x < p.w && p.At(x, y) >= 0; ++x, ++n) body.push_back(static_cast<uint8_t>(p.At(x, y)));
        Put16(body, countAt, n);
        gap = 0;
        for (; x < p.w && p.At(x, y) < 0; ++x) ++gap;
        Append16(body, gap);
      }
    }
    f.rows.push_back(body);
  }
  return f;
}

std::vector<uint8_t> EncodeBank(const std::vector<RawFrame>& frames) {
  // The image is sized for the header, a four-byte offset per frame and a zeroed palette; frame
  // records are appended after all of these.
  std::vector<uint8_t> out(V12_HEADER_SIZE + 4 * frames.size() + V12_PALETTE_SIZE, 0);
  // The frame count goes into the header as 16 bits, so more than 65535 frames would wrap.
  Put16(out, 6, static_cast<uint32_t>(frames.size()));
  for (size_t i = 0; i < frames.size(); ++i) {
    const RawFrame& f = frames[i];
    // The offset is taken before the record is appended, so it is the record's start measured from
    // the beginning of the image, stored little-endian in the frame's table slot.
    const uint32_t offset = static_cast<uint32_t>(out.size());
    for (int b = 0; b < 4; ++b) out[V12_HEADER_SIZE + 4 * i + b] = static_cast<uint8_t>(offset >> (8 * b));
    std::vector<uint8_t> record(V12_FRAME_HEADER_SIZE, 0);
    Put16(record, 4, f.w);
    Put16(record, 6, f.h);
    // Top and bottom are kept as single bytes, so trims above 255 rows wrap.
    record[11] = static_cast<uint8_t>(f.top);
    record[12] = static_cast<uint8_t>(f.bottom);
    for (const auto& row : f.rows) {
      // Each stored row is its 16-bit body length followed by the body, in top-to-bottom order.
      Append16(record, static_cast<uint32_t>(row.size()));
      record.insert(record.end(), row.begin(), row.end());
    }
    out.insert(out.end(), record.begin(), record.end());
  }
  return out;
}

std::vector<uint8_t> EncodeBank(const std::vector<TestPicture>& pictures) {
  std::vector<RawFrame> frames;
  // Each picture is trimmed and run-encoded by EncodeFrame before the records are packed.
  for (const auto& p : pictures) frames.push_back(EncodeFrame(p));
  return EncodeBank(frames);
}

void AttachBank(CV12& bank, const std::vector<uint8_t>& image) {
  // The bank takes a heap copy because it keeps the block, while the caller's vector stays its
  // own.
  auto* block = static_cast<uint8_t*>(std::malloc(image.size()));
  std::memcpy(block, image.data(), image.size());
  bank.Attach(block, static_cast<int32_t>(image.size()));
}
