// artgen: paints every picture bank of the game, keeps each frame as an
// indexed PNG that a player may replace, and builds the .v12 banks and the
// window icon from those PNGs.
//
//   artgen <font dir> <art dir> <stage dir> <icon source>
//
// A PNG is (re)painted only while it is missing or still exactly as artgen
// last wrote it (art/generated.txt keeps a hash of each); a replaced PNG is
// kept and used. Outputs are rewritten only when their bytes change.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/artgen/banks.h"
#include "tools/artgen/fonts.h"
#include "tools/artgen/palette.h"
#include "tools/toolkit/toolkit.h"

namespace fs = std::filesystem;
using namespace art;

namespace {

std::string ArtDir;
std::map<std::string, std::string> Manifest;  // relative path -> hash of our bytes
int Kept = 0;

std::string Hash(const toolkit::Bytes& bytes) {
  uint64_t h = 1469598103934665603ull;
  for (uint8_t b : bytes) {
    h ^= b;
    h *= 1099511628211ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

bool Fail(const std::string& what, const std::string& why) {
  std::fprintf(stderr, "artgen: %s: %s\n", what.c_str(), why.c_str());
  return false;
}

// Writes bytes to path unless the file already holds exactly them.
bool WriteIfChanged(const std::string& path, const toolkit::Bytes& bytes) {
  toolkit::Bytes old;
  std::string error;
  if (fs::exists(path) && toolkit::ReadFile(path, &old, &error) && old == bytes) return true;
  if (!toolkit::WriteFile(path, bytes, &error)) return Fail(path, error);
  return true;
}

bool EncodePng(const Canvas& c, const Palette& palette, toolkit::Bytes* out) {
  toolkit::IndexedImage image;
  image.width = c.w;
  image.height = c.h;
  image.pixels = c.px;
  std::copy(palette.begin(), palette.end(), image.palette.begin());
  image.transparent = CLEAR;
  std::string scratch = ArtDir + "/.encode.png", error;
  if (!toolkit::WriteIndexedPng(scratch, image, &error)) return Fail(scratch, error);
  bool ok = toolkit::ReadFile(scratch, out, &error);
  fs::remove(scratch);
  return ok || Fail(scratch, error);
}

// Puts a painted picture at art/<relative> unless a replacement is there.
bool SyncPng(const std::string& relative, const Canvas& c, const Palette& palette) {
  std::string path = ArtDir + "/" + relative;
  toolkit::Bytes painted, present;
  if (!EncodePng(c, palette, &painted)) return false;
  std::string error;
  if (fs::exists(path)) {
    if (!toolkit::ReadFile(path, &present, &error)) return Fail(path, error);
    if (present == painted) {
      Manifest[relative] = Hash(painted);
      return true;
    }
    auto it = Manifest.find(relative);
    if (it == Manifest.end() || it->second != Hash(present)) {
      ++Kept;  // someone's own picture: leave it
      Manifest.erase(relative);
      return true;
    }
  }
  fs::create_directories(fs::path(path).parent_path());
  if (!WriteIfChanged(path, painted)) return false;
  Manifest[relative] = Hash(painted);
  return true;
}

bool ReadFrame(const std::string& relative, toolkit::IndexedImage* image) {
  std::string path = ArtDir + "/" + relative, error;
  if (!toolkit::ReadIndexedPng(path, image, &error)) return Fail(path, error);
  if (image->width <= 0 || image->height <= 0) return Fail(path, "empty picture");
  return true;
}

void LoadManifest() {
  std::ifstream in(ArtDir + "/generated.txt");
  std::string path, hash;
  while (in >> path >> hash) Manifest[path] = hash;
}

bool SaveManifest() {
  std::string text;
  for (const auto& [path, hash] : Manifest) text += path + " " + hash + "\n";
  return WriteIfChanged(ArtDir + "/generated.txt", toolkit::Bytes(text.begin(), text.end()));
}

std::string FrameName(const std::string& bank, size_t i) {
  char name[16];
  std::snprintf(name, sizeof name, "%02zu.png", i);
  return bank + "/" + name;
}

// Rules the game relies on, checked on whatever PNG is in place.
bool CheckBank(const std::string& bank, const std::vector<toolkit::V12Frame>& frames) {
  if (bank == "font_n" || bank == "font_s") {
    for (size_t i = 1; i < frames.size(); ++i)
      if (frames[i].width != frames[0].width || frames[i].height != frames[0].height)
        return Fail(ArtDir + "/" + FrameName(bank, i), "every glyph must have the size of frame 0");
  }
  auto strip = [&](size_t i) {
    return i >= frames.size() || frames[i].height % 4 == 0 ||
           Fail(ArtDir + "/" + FrameName(bank, i), "a button strip's height must be a multiple of 4");
  };
  if (bank == "title") return strip(1) && strip(2) && strip(3);
  if (bank == "mainBG") return strip(6) && strip(7) && strip(8);
  return true;
}

bool BuildBank(const Bank& bank, const Palette& palette, const std::string& stage) {
  std::vector<toolkit::V12Frame> frames;
  for (size_t i = 0; i < bank.frames.size(); ++i) {
    std::string relative = FrameName(bank.name, i);
    if (!SyncPng(relative, bank.frames[i], palette)) return false;
    toolkit::IndexedImage image;
    if (!ReadFrame(relative, &image)) return false;
    toolkit::V12Frame frame;
    frame.width = image.width;
    frame.height = image.height;
    frame.pixels = std::move(image.pixels);
    frames.push_back(std::move(frame));
  }
  if (!CheckBank(bank.name, frames)) return false;
  toolkit::Palette pal;
  std::copy(palette.begin(), palette.end(), pal.begin());
  toolkit::Bytes v12;
  std::string error;
  if (!toolkit::BuildV12(frames, {pal}, CLEAR, &v12, &error)) return Fail(bank.name + ".v12", error);
  return WriteIfChanged(stage + "/" + bank.name + ".v12", v12);
}

// The icon: art/icon/00.png (32 x 32, colour 0 transparent) as RGBA bytes in
// a C++ source the two programs compile.
bool BuildIcon(const Palette& palette, const std::string& source) {
  Canvas icon = PaintIcon();
  if (!SyncPng("icon/00.png", icon, palette)) return false;
  toolkit::IndexedImage image;
  if (!ReadFrame("icon/00.png", &image)) return false;
  if (image.width != 32 || image.height != 32) return Fail(ArtDir + "/icon/00.png", "the icon must be 32 x 32");
  std::ostringstream out;
  out << "// The window icon, 32 x 32 RGBA, made by artgen from art/icon/00.png.\n"
      << "extern const unsigned char KorvelIconRgba[32 * 32 * 4];\n"
      << "const unsigned char KorvelIconRgba[32 * 32 * 4] = {\n";
  for (int i = 0; i < 32 * 32; ++i) {
    int v = image.pixels[i];
    out << (i % 8 == 0 ? "  " : "") << static_cast<int>(palette[3 * v]) << ", " << static_cast<int>(palette[3 * v + 1])
        << ", " << static_cast<int>(palette[3 * v + 2]) << ", " << (v == CLEAR ? 0 : 255) << ","
        << (i % 8 == 7 ? "\n" : " ");
  }
  out << "};\n";
  std::string text = out.str();
  fs::create_directories(fs::path(source).parent_path());
  return WriteIfChanged(source, toolkit::Bytes(text.begin(), text.end()));
}

// art/palette.png: a 16 x 16 swatch, pixel i of colour i. Its PLTE is the
// palette every bank carries (entries 10-245 reach the game).
bool BuildPalette(Palette* palette) {
  Canvas swatch(16, 16);
  for (int i = 0; i < 256; ++i) swatch.px[i] = static_cast<uint8_t>(i);
  Palette painted = GamePalette();
  if (!SyncPng("palette.png", swatch, painted)) return false;
  toolkit::IndexedImage image;
  if (!ReadFrame("palette.png", &image)) return false;
  std::copy(image.palette.begin(), image.palette.end(), palette->begin());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: artgen <font dir> <art dir> <stage dir> <icon source>\n");
    return 2;
  }
  ArtDir = argv[2];
  std::string stage = argv[3];
  fs::create_directories(ArtDir);
  fs::create_directories(stage);
  if (OpenFonts(argv[1]) != 0) return 1;
  LoadManifest();

  Palette palette{};
  bool ok = BuildPalette(&palette);
  std::vector<Bank> banks;
  if (ok) {
    banks.push_back(PaintSys());
    banks.push_back(Bank{"font_n", PaintFont(false)});
    banks.push_back(Bank{"font_s", PaintFont(true)});
    banks.push_back(Bank{"num_n", PaintDigits()});
    banks.push_back(PaintTitle());
    banks.push_back(PaintMain());
    banks.push_back(PaintChr(false));
    banks.push_back(PaintChr(true));
    banks.push_back(PaintBg());
    banks.push_back(PaintYa());
    banks.push_back(PaintForm());
    banks.push_back(PaintEn());
  }
  for (const Bank& bank : banks) ok = ok && BuildBank(bank, palette, stage);
  ok = ok && BuildIcon(palette, argv[4]);
  ok = SaveManifest() && ok;
  CloseFonts();
  if (Kept) std::printf("artgen: kept %d replaced picture(s) from %s\n", Kept, ArtDir.c_str());
  return ok ? 0 : 1;
}
