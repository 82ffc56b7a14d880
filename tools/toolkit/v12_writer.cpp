// The .v12 bank writer: frames of indexed pixels become rows of transparent
// gaps and opaque runs behind a table of frame offsets and the palettes.
#include <string>
#include <utility>

#include "tools/toolkit/toolkit.h"

namespace toolkit {
namespace {
// Bytes 6-7 hold the frame count, low byte first. The rest stay zero, and the table of 4-byte
// frame offsets follows right after.
constexpr size_t HEADER_SIZE = 8;
constexpr int MAX_BLANK_COUNT = 255;  // top and bottom are single bytes
// Limit of every 16-bit field: frame count, width, height and a row's body length.
constexpr size_t MAX_FIELD = 0xFFFF;

void Put16(Bytes* out, size_t v) {
  out->push_back(static_cast<uint8_t>(v & 0xFF));
  out->push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void Set32(Bytes* out, size_t at, size_t v) {
  for (int i = 0; i < 4; ++i) (*out)[at + i] = static_cast<uint8_t>((v >> (8 * i)) & 0xFF);
}

// A negative transparent, as NO_TRANSPARENT gives, makes every pixel opaque, so no row is blank
// and every gap is 0.
bool Opaque(uint8_t pixel, int transparent) { return transparent < 0 || pixel != transparent; }

bool BlankRow(const uint8_t* row, int width, int transparent) {
  for (int x = 0; x < width; ++x)
    if (Opaque(row[x], transparent)) return false;
  return true;
}

// One stored row: its length, then gap, (count, pixels, gap)... An all
// transparent row is stored with length 0.
bool AppendRow(Bytes* out, const uint8_t* row, int width, int transparent) {
  // E.g. width 6, transparent 0, row 0 0 5 6 0 7 gives a 13-byte body: gap 2, count 2, pixels 5 6,
  // gap 1, count 1, pixel 7, gap 0. Every run is followed by a gap field, which is 0 when the run
  // reaches the right edge.
  if (BlankRow(row, width, transparent)) {
    Put16(out, 0);
    return true;
  }
  Bytes body;
  int x = 0;
  int gap = 0;
  while (x < width && !Opaque(row[x], transparent)) ++x, ++gap;
  Put16(&body, static_cast<size_t>(gap));
  while (x < width) {
    int start = x;
    while (x < width && Opaque(row[x], transparent)) ++x;
    Put16(&body, static_cast<size_t>(x - start));
    body.insert(body.end(), row + start, row + x);
    gap = 0;
    while (x < width && !Opaque(row[x], transparent)) ++x, ++gap;
    Put16(&body, static_cast<size_t>(gap));
  }
  // Each run costs four bytes of fields besides its pixels, so a wide row of alternating pixels
  // can outgrow the 16-bit length.
  if (body.size() > MAX_FIELD) return false;
  Put16(out, body.size());
  out->insert(out->end(), body.begin(), body.end());
  return true;
}
}  // namespace

bool BuildV12(const std::vector<V12Frame>& frames, const std::vector<Palette>& palettes, int transparent,
              Bytes* out, std::string* error) {
  if (frames.size() > MAX_FIELD) {
    *error = "too many frames (at most 65535)";
    return false;
  }
  if (transparent > 255) {
    *error = "transparent colour must be 0-255";
    return false;
  }
  // The offset table starts zeroed, and Set32 fills each entry once that frame's position is
  // known. All palettes, 768 bytes each, sit between the table and the first frame.
  Bytes image(HEADER_SIZE + 4 * frames.size(), 0);
  image[6] = static_cast<uint8_t>(frames.size() & 0xFF);
  image[7] = static_cast<uint8_t>(frames.size() >> 8);
  for (const Palette& palette : palettes) image.insert(image.end(), palette.begin(), palette.end());

  for (size_t f = 0; f < frames.size(); ++f) {
    const V12Frame& frame = frames[f];
    std::string which = "frame " + std::to_string(f) + ": ";
    if (frame.width < 0 || frame.height < 0 || static_cast<size_t>(frame.width) > MAX_FIELD ||
        static_cast<size_t>(frame.height) > MAX_FIELD) {
      *error = which + "width and height must be 0-65535";
      return false;
    }
    if (frame.pixels.size() != static_cast<size_t>(frame.width) * frame.height) {
      *error = which + "pixel count does not match its size";
      return false;
    }
    if (frame.palette < 0 || static_cast<size_t>(frame.palette) >= palettes.size()) {
      *error = which + "names palette " + std::to_string(frame.palette) + ", which the bank does not have";
      return false;
    }
    const int w = frame.width;
    const int h = frame.height;
    auto row = [&](int y) { return frame.pixels.data() + static_cast<size_t>(y) * w; };
    int leading = 0;
    while (leading < h && BlankRow(row(leading), w, transparent)) ++leading;
    int trailing = 0;
    // Skipped for a wholly blank frame so the same rows are not counted twice.
    if (leading < h)
      while (trailing < h - leading && BlankRow(row(h - 1 - trailing), w, transparent)) ++trailing;
    int top = leading < MAX_BLANK_COUNT ? leading : MAX_BLANK_COUNT;
    int bottom = trailing < MAX_BLANK_COUNT ? trailing : MAX_BLANK_COUNT;
    // For a wholly blank frame, bottom covers what top leaves. E.g. h 300 gives top 255 and bottom
    // 45, so no rows are stored; h 600 gives 255 and 255, and 90 rows are stored with length 0.
    if (leading == h) bottom = h - top < MAX_BLANK_COUNT ? h - top : MAX_BLANK_COUNT;

    // The frame's offset must fit the 4 bytes Set32 writes.
    if (image.size() > 0xFFFFFFFFu) {
      *error = "bank larger than 4 GiB";
      return false;
    }
    Set32(&image, HEADER_SIZE + 4 * f, image.size());
    // 16-byte frame header: two zero 16-bit fields, width, height, palette, a zero byte, top,
    // bottom and three zero bytes. The rows follow immediately.
    Put16(&image, 0);
    Put16(&image, 0);
    Put16(&image, static_cast<size_t>(w));
    Put16(&image, static_cast<size_t>(h));
    Put16(&image, static_cast<size_t>(frame.palette));
    image.push_back(0);
    image.push_back(static_cast<uint8_t>(top));
    image.push_back(static_cast<uint8_t>(bottom));
    image.insert(image.end(), 3, 0);
    for (int y = top; y < h - bottom; ++y) {
      if (!AppendRow(&image, row(y), w, transparent)) {
        *error = which + "row " + std::to_string(y) + " is too long for a 16-bit length";
        return false;
      }
    }
  }
  if (image.size() > 0xFFFFFFFFu) {
    *error = "bank larger than 4 GiB";
    return false;
  }
  *out = std::move(image);
  return true;
}

}  // namespace toolkit
