// sfxgen: synthesises the game's seventeen sound effects "se00.wav" …
// "se16.wav" into a folder, PCM or Microsoft ADPCM as each recipe says.
// Usage: sfxgen <output folder>
#include <sndfile.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/musicgen/dsp.h"
#include "tools/sfxgen/effects.h"

namespace {

// Every effect keeps 1 dB below full scale, room for the ADPCM coder's error.
constexpr double PEAK_LIMIT = 0.891;

// Scales each sample by 32767 and rounds, then clamps into the 16-bit range: 1.0 gives 32767, and
// -1.01 rounds to -33095 and is clamped to -32768.
std::vector<short> ToShorts(const std::vector<float>& s) {
  std::vector<short> out(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    double v = std::round(static_cast<double>(s[i]) * 32767.0);
    out[i] = static_cast<short>(std::fmax(-32768.0, std::fmin(32767.0, v)));
  }
  return out;
}

// Writes to path plus ".part" and renames that file onto path only after every sample is written
// and the file is closed. A failed write therefore never leaves a short file under the final name.
bool WriteWave(const std::string& path, const std::vector<short>& samples, int rate, bool adpcm) {
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | (adpcm ? SF_FORMAT_MS_ADPCM : SF_FORMAT_PCM_16);
  std::string temporary = path + ".part";
  SNDFILE* file = sf_open(temporary.c_str(), SFM_WRITE, &info);
  if (!file) {
    std::fprintf(stderr, "sfxgen: %s: %s\n", temporary.c_str(), sf_strerror(nullptr));
    return false;
  }
  sf_count_t wrote = sf_write_short(file, samples.data(), static_cast<sf_count_t>(samples.size()));
  // The file is closed before the sample count is compared, so the handle is released on both
  // failure paths.
  if (sf_close(file) != 0 || wrote != static_cast<sf_count_t>(samples.size())) {
    std::fprintf(stderr, "sfxgen: %s: write failed\n", temporary.c_str());
    std::remove(temporary.c_str());
    return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

// The peak of the file as any decoder will hear it, ADPCM error included.
double DecodedPeak(const std::string& path) {
  SF_INFO info{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
  // An unreadable file reports 2.0, which is above main's 0.999 clip test, so it stops the run
  // like a clipped file.
  if (!file) return 2.0;
  std::vector<short> s(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  sf_read_short(file, s.data(), static_cast<sf_count_t>(s.size()));
  sf_close(file);
  double peak = 0;
  for (short v : s) peak = std::fmax(peak, std::fabs(v / 32768.0));
  return peak;
}

// -999 stands in for silence so that log10 is never taken of zero.
double Db(double gain) { return gain > 0 ? 20 * std::log10(gain) : -999; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sfxgen <output folder>\n");
    return 2;
  }
  std::string folder = argv[1];
  for (const sfx::EffectRecipe& r : sfx::Recipes()) {
    std::vector<float> s = r.render(r.rate);
    // The window is rate/20 samples, which is 50 ms. For example, 22050 Hz gives 1102 samples.
    double loudest = dsp::LoudestRms(s, static_cast<size_t>(r.rate / 20));
    // Sets the gain so the loudest 50 ms lands on the recipe's loudness. A silent render keeps a
    // gain of 1.
    double gain = loudest > 0 ? dsp::DbToGain(r.loudness) / loudest : 1;
    double peak = dsp::Measure(s).peak * gain;
    // If the loudness gain would lift the peak to 1.2, the gain is scaled by 0.891/1.2, so the
    // peak ends at exactly 0.891.
    if (peak > PEAK_LIMIT) gain *= PEAK_LIMIT / peak;
    for (float& v : s) v = static_cast<float>(v * gain);

    char name[32];
    std::snprintf(name, sizeof name, "se%02d.wav", r.number);
    std::string path = folder + "/" + name;
    if (!WriteWave(path, ToShorts(s), r.rate, r.adpcm)) return 1;
    // The written file is read back because ADPCM coding error can push the peak above what the
    // float samples showed.
    double decodedPeak = DecodedPeak(path);
    if (decodedPeak >= 0.999) {
      std::fprintf(stderr, "sfxgen: %s clips after coding (peak %.4f)\n", name, decodedPeak);
      return 1;
    }
    // The rms and loudest-50-ms figures come from the float samples after gain. Only the peak
    // column reflects the decoded file.
    dsp::Level level = dsp::Measure(s);
    std::printf("%s %-27s %5d Hz %-5s %.2f s  peak %6.1f dBFS  rms %6.1f dBFS  loudest 50 ms %6.1f dBFS\n", name,
                r.use, r.rate, r.adpcm ? "ADPCM" : "PCM", static_cast<double>(s.size()) / r.rate, Db(decodedPeak),
                Db(level.rms), Db(dsp::LoudestRms(s, static_cast<size_t>(r.rate / 20))));
  }
  return 0;
}
