// musicgen: composes, renders and encodes the game's four music tracks
// "01_op.ogg", "02_city.ogg", "03_bt.ogg" and "04_win.ogg" into a folder.
// Usage: musicgen <output folder>
#include <cmath>
#include <cstdio>
#include <string>

#include "tools/musicgen/song.h"
#include "tools/musicgen/vorbis_writer.h"

namespace {

// Fixed encoder settings: the same song always makes the same bytes.
constexpr float VORBIS_QUALITY = 0.3f;
constexpr uint32_t SERIAL_BASE = 0x4B4F0000;  // "KO"

double Db(double v) { return v > 0 ? 20 * std::log10(v) : -999; }

// How far the loop's seam jumps, against the biggest step anywhere else.
void ReportSeam(const music::Stereo& a) {
  double seam = 0, largest = 0;
  size_t n = a.left.size();
  for (const std::vector<float>* ch : {&a.left, &a.right}) {
    seam = std::fmax(seam, std::fabs((*ch)[0] - (*ch)[n - 1]));
    for (size_t i = 1; i < n; ++i) largest = std::fmax(largest, std::fabs((*ch)[i] - (*ch)[i - 1]));
  }
  std::printf("    loop seam step %.4f (largest step inside %.4f)\n", seam, largest);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: musicgen <output folder>\n");
    return 2;
  }
  struct Track {
    const char* file;
    music::Song (*compose)();
  };
  const Track tracks[] = {
      {"01_op.ogg", music::TitleTheme},
      {"02_city.ogg", music::TownTheme},
      {"03_bt.ogg", music::WarTheme},
      {"04_win.ogg", music::VictoryTheme},
  };
  uint32_t serial = SERIAL_BASE;
  for (const Track& t : tracks) {
    music::Song song = t.compose();
    music::Stereo audio = music::Render(song);
    double sum = 0, peak = 0;
    for (size_t i = 0; i < audio.left.size(); ++i) {
      sum += audio.left[i] * audio.left[i] + audio.right[i] * audio.right[i];
      peak = std::fmax(peak, std::fmax(std::fabs(audio.left[i]), std::fabs(audio.right[i])));
    }
    double rms = std::sqrt(sum / (2.0 * static_cast<double>(audio.left.size())));
    std::printf("%-12s %-18s %6.2f s %s  peak %6.1f dBFS  rms %6.1f dBFS\n", t.file, song.title.c_str(),
                static_cast<double>(audio.left.size()) / audio.rate, song.loops ? "loops" : "once ", Db(peak), Db(rms));
    if (song.loops) ReportSeam(audio);
    std::string path = std::string(argv[1]) + "/" + t.file;
    if (!music::WriteOggVorbis(path, audio, song.title, ++serial, VORBIS_QUALITY)) {
      std::fprintf(stderr, "musicgen: could not write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
