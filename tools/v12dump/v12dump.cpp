// v12dump [--transparent N] <bank.v12> [<out folder>]: lists the frames of a
// bank and, given a folder, exports each frame (frame_NNN.png, in its own
// palette, transparent pixels as index N, 0 unless told) and each palette the
// frames name (palette_NN.png, 16 x 16 swatches, pixel i = colour i).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "gfx/archive.h"
#include "gfx/v12.h"
#include "tools/toolkit/toolkit.h"

namespace {
namespace fs = std::filesystem;

uint16_t Read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

int Usage() {
  std::fprintf(stderr, "usage: v12dump [--transparent N] <bank.v12> [<out folder>]\n");
  return 2;
}

// Paints frame f's runs into image (already filled with the transparent
// colour); counts opaque pixels that carry the transparent colour itself.
int PaintFrame(const CV12& bank, int f, toolkit::IndexedImage* image, int transparent) {
  // Rows, runs and columns are not range-checked here. main calls this only after V12IsSound has
  // accepted the whole file.
  V12FrameInfo info = bank.FrameInfo(f);
  const uint8_t* row = bank.FirstRow(f);
  int clashes = 0;
  // With no first row, nothing is painted and the image stays all transparent.
  if (!row) return 0;
  for (int y = info.top; y < info.height - info.bottom; ++y) {
    uint32_t length = Read16(row);
    const uint8_t* body = row + 2;
    // The length counts only the body after its own 2 bytes, so stepping past it first skips a
    // zero-length row as a whole.
    row += 2 + length;
    if (length == 0) continue;
    // The first field is the leading gap, which is also the column of the first run.
    uint32_t column = Read16(body);
    uint32_t pos = 2;
    while (pos < length) {
      uint32_t count = Read16(body + pos);
      pos += 2;
      for (uint32_t k = 0; k < count; ++k) {
        uint8_t c = body[pos + k];
        // An opaque pixel of the transparent colour would look like a gap once exported with tRNS,
        // so each one is counted.
        if (c == transparent) ++clashes;
        image->pixels[static_cast<size_t>(y) * info.width + column + k] = c;
      }
      pos += count;
      // Moves past the run and the gap after it. E.g. gap 2, a run of 2, then gap 1 puts the next
      // run at column 5.
      column += count + Read16(body + pos);
      pos += 2;
    }
  }
  return clashes;
}
}  // namespace

int main(int argc, char** argv) {
  int transparent = 0;
  const char* input = nullptr;
  const char* outDir = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--transparent") == 0) {
      if (i + 1 >= argc) return Usage();
      char* end = nullptr;
      long v = std::strtol(argv[++i], &end, 10);
      if (*end || v < 0 || v > 255) return Usage();
      transparent = static_cast<int>(v);
    } else if (!input) {
      input = argv[i];
    } else if (!outDir) {
      outDir = argv[i];
    } else {
      return Usage();
    }
  }
  if (!input) return Usage();

  toolkit::Bytes bytes;
  std::string error;
  if (!toolkit::ReadFile(input, &bytes, &error)) {
    std::fprintf(stderr, "v12dump: %s: %s\n", input, error.c_str());
    return 1;
  }
  // The cap keeps the size valid both as the uint32_t passed here and as the int32_t passed to
  // Attach.
  if (bytes.size() > 0x7FFFFFFF || !V12IsSound(bytes.data(), static_cast<uint32_t>(bytes.size()))) {
    std::fprintf(stderr, "v12dump: %s: damaged .v12 image (a frame, row, run or palette lies outside the file or "
                 "a row does not add up to its width)\n", input);
    return 1;
  }
  auto* block = static_cast<uint8_t*>(std::malloc(bytes.size()));
  if (!block) {
    std::fprintf(stderr, "v12dump: %s: out of memory\n", input);
    return 1;
  }
  std::memcpy(block, bytes.data(), bytes.size());
  CV12 bank;
  bank.Attach(block, static_cast<int32_t>(bytes.size()));

  if (outDir) {
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (ec) {
      std::fprintf(stderr, "v12dump: %s: %s\n", outDir, ec.message().c_str());
      return 1;
    }
  }
  int failures = 0;
  std::set<int> palettes;
  // Frames are always listed; pictures are written only when an output folder was given.
  std::printf("%u frames\n", bank.NumFrames());
  for (int f = 0; f < bank.NumFrames(); ++f) {
    V12FrameInfo info = bank.FrameInfo(f);
    std::printf("frame %3d: %u x %u, palette %u, top %u, bottom %u\n", f, info.width, info.height, info.palette,
                info.top, info.bottom);
    // Palettes are gathered even without a folder but are exported only with one, once each, in
    // ascending order.
    palettes.insert(info.palette);
    if (!outDir) continue;
    // WriteIndexedPng refuses a zero width or height, so empty frames are reported and skipped
    // instead of counted as failures.
    if (info.width == 0 || info.height == 0) {
      std::printf("frame %3d: empty, no picture written\n", f);
      continue;
    }
    toolkit::IndexedImage image;
    image.width = info.width;
    image.height = info.height;
    // Prefilled with the transparent index, so gaps and uncounted top and bottom rows come out
    // transparent.
    image.pixels.assign(static_cast<size_t>(info.width) * info.height, static_cast<uint8_t>(transparent));
    std::memcpy(image.palette.data(), bank.Palette(info.palette), V12_PALETTE_SIZE);
    // With the default paletteSize of 256, any value 0-255 lies in range, so the export always
    // carries a tRNS entry for it.
    image.transparent = transparent;
    int clashes = PaintFrame(bank, f, &image, transparent);
    if (clashes > 0)
      std::fprintf(stderr, "v12dump: %s: frame %d has %d opaque pixels of colour %d; pick another --transparent\n",
                   input, f, clashes, transparent);
    char name[32];
    std::snprintf(name, sizeof name, "frame_%03d.png", f);
    if (!toolkit::WriteIndexedPng((fs::path(outDir) / name).string(), image, &error)) {
      std::fprintf(stderr, "v12dump: %s: %s\n", (fs::path(outDir) / name).c_str(), error.c_str());
      ++failures;
    }
  }
  if (outDir) {
    for (int p : palettes) {
      toolkit::IndexedImage swatches;
      swatches.width = 16;
      swatches.height = 16;
      swatches.pixels.resize(256);
      // Pixel i has index i, so row r, column c shows colour 16r + c.
      for (int i = 0; i < 256; ++i) swatches.pixels[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
      std::memcpy(swatches.palette.data(), bank.Palette(p), V12_PALETTE_SIZE);
      char name[32];
      std::snprintf(name, sizeof name, "palette_%02d.png", p);
      if (!toolkit::WriteIndexedPng((fs::path(outDir) / name).string(), swatches, &error)) {
        std::fprintf(stderr, "v12dump: %s: %s\n", (fs::path(outDir) / name).c_str(), error.c_str());
        ++failures;
      }
    }
  }
  // Every picture is attempted; the status is 1 if any one of them failed to write.
  return failures ? 1 : 0;
}
