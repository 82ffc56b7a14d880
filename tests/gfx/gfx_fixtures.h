// Helpers for the graphics tests: a scratch folder, whole-file bytes, and
// small banks and archives made with the asset toolkit.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/toolkit/toolkit.h"
#include "services/game_folders.h"

namespace gfxtest {

using Bytes = std::vector<uint8_t>;

// A fresh folder under the system's temporary folder, removed with its
// contents when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  // The folder as ProgramDir wants it: ending in '/'.
  std::string Slash() const { return path_.string() + "/"; }

 private:
  std::filesystem::path path_;
};

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);
Bytes ReadBytes(const std::filesystem::path& path);
// Bytes that do not pack well (a fixed pseudo-random sequence).
Bytes NoiseBytes(size_t size, uint32_t seed);
// Bytes that pack well: a repeating picture-like pattern.
Bytes PatternBytes(size_t size);

// A palette whose entry i is (i, 255 - i, i / 2), with entries 10-245 shifted
// by shift so two palettes can be told apart.
toolkit::Palette TestPalette(int shift);
// A frame with a border of transparent colour 0 around opaque colours.
toolkit::V12Frame TestFrame(int width, int height, int palette, uint8_t seed);
// A bank of the given frames, built by the toolkit with colour 0 transparent.
Bytes MakeBank(const std::vector<toolkit::V12Frame>& frames, const std::vector<toolkit::Palette>& palettes);
// Packs folder into an archive with the toolkit.
Bytes MakePack(const std::filesystem::path& folder);

// A copy of a malloc'ed block, for handing to CV12::Attach.
uint8_t* MallocCopy(const Bytes& bytes);

}  // namespace gfxtest
