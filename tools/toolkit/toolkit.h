// The asset tools' shared kit: indexed PNG files, the .v12 bank writer, the
// LZSS packer and the "data.pac" writer. Build-time only; the game never
// links it. Every fallible call returns false and says why in *error.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace toolkit {

using Bytes = std::vector<uint8_t>;
// 256 (red, green, blue) triplets, as a .v12 bank and a .pal file hold them.
using Palette = std::array<uint8_t, 768>;

// --- files -----------------------------------------------------------------
bool ReadFile(const std::string& path, Bytes* out, std::string* error);
// Writes through a temporary file beside path, so a failed run never leaves
// half a file behind.
bool WriteFile(const std::string& path, const Bytes& data, std::string* error);

// --- indexed PNG -----------------------------------------------------------
// A picture of palette indexes, rows back to back.
struct IndexedImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
  Palette palette{};
  int paletteSize = 256;  // entries of palette written to (or read from) PLTE
  int transparent = -1;   // an index written fully transparent (tRNS), or -1
};

// Reads a palette-colour PNG of any bit depth; pixels come back one index per
// byte and palette holds PLTE (missing entries black).
bool ReadIndexedPng(const std::string& path, IndexedImage* out, std::string* error);
bool WriteIndexedPng(const std::string& path, const IndexedImage& image, std::string* error);
// A palette from a ".pal" file (768 bytes, or fewer for the first entries) or
// from the PLTE of an indexed PNG.
bool ReadPalette(const std::string& path, Palette* out, std::string* error);

// --- .v12 banks --------------------------------------------------------------
struct V12Frame {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width x height indexes
  int palette = 0;              // index into the bank's palettes
};

// No colour is transparent: every pixel is stored.
constexpr int NO_TRANSPARENT = -1;

// Lays frames out as a .v12 image: pixels equal to transparent become gaps,
// blank rows at the top and bottom are counted instead of stored (at most 255
// each; more blank rows are stored empty), every frame's palette must exist.
bool BuildV12(const std::vector<V12Frame>& frames, const std::vector<Palette>& palettes, int transparent,
              Bytes* out, std::string* error);

// --- LZSS --------------------------------------------------------------------
// Packs data in the archive's LZSS format (4096-byte ring cleared to zero,
// first write at 4078, matches of 3 to 18 bytes); the game's LzssDecode gives
// the bytes back.
Bytes LzssEncode(const uint8_t* data, size_t size);
inline Bytes LzssEncode(const Bytes& data) { return LzssEncode(data.data(), data.size()); }
// The directory scramble, the same bijection as the game's reader undoes.
uint8_t ScrambleByte(uint8_t b);
// The archive's letter-case folding of a path (a-z to A-Z, Shift-JIS
// double-byte characters left alone).
std::string FoldPathCase(const std::string& text);

// --- data.pac ----------------------------------------------------------------
// Packs the folder tree under folder into an archive whose single root folder
// is named after folder. Names are kept; files and sub-folders are ordered by
// name; a member is LZSS-packed when that makes it smaller. The members named
// in last (archive paths, "Data\\01_op.ogg") have their bytes after all the
// others, in the order given; with tail, those bytes go there instead of into
// out, so that out is the beginning of the archive and tail the rest of it.
bool BuildPack(const std::string& folder, Bytes* out, std::string* error, const std::vector<std::string>& last = {},
               Bytes* tail = nullptr);

}  // namespace toolkit
