// Decoding each music track from data.pac into the music slot: how long the
// screen that asks for it waits, and how much memory the decode needs at its
// peak. Run from the build folder (it reads ../data.pac from its own place).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "gfx/archive.h"
#include "gfx/surface.h"
#include "sound/music.h"
#include "sound/sound.h"
#include "services/game_folders.h"

namespace {

const char* const TRACKS[] = {"Data\\01_op.ogg", "Data\\02_city.ogg", "Data\\03_bt.ogg", "Data\\04_win.ogg"};

// kB from a "Name:   123 kB" line of /proc/self/status.
long StatusKb(const char* name) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long value = 0;
  size_t n = std::strlen(name);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, name, n) == 0) value = std::atol(line + n + 1);
  std::fclose(f);
  return value;
}

// Starts a new high-water mark of the resident memory.
void ResetPeak() {
  if (std::FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", f);
    std::fclose(f);
  }
}

bool Prepare() {
  static bool ready = false;
  if (ready) return true;
  // Every large block straight from and back to the system, so resident
  // memory follows the decoder's own use.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  char exe[4096] = {};
  if (readlink("/proc/self/exe", exe, sizeof exe - 1) <= 0) return false;
  std::string folder(exe);
  folder = folder.substr(0, folder.rfind('/'));
  folder = folder.substr(0, folder.rfind('/') + 1);
  std::snprintf(ProgramDir, sizeof ProgramDir, "%s", folder.c_str());
  std::snprintf(DataRootDir, sizeof DataRootDir, "%s", folder.c_str());
  ready = InitSound() == 0;
  return ready;
}

std::vector<uint8_t> TrackFile(int track) {
  MemBlock block;
  if (LoadBlock(TRACKS[track], &block) != 0 || !block.data) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(block.size));
  if (!bytes.empty()) std::memcpy(bytes.data(), block.data, bytes.size());
  std::free(block.data);  // borrowed by the block: ours to free
  return bytes;
}

// Empties the music slot with a tiny wave, so each decode starts from nothing.
void EmptyMusicSlot() {
  uint8_t* tiny = static_cast<uint8_t*>(std::malloc(OGG_WAVE_HEADER_SIZE + 4));
  WriteOggWaveHeader(tiny, 1, 11025, 4);
  std::memset(tiny + OGG_WAVE_HEADER_SIZE, 0, 4);
  LoadWave(MUSIC_SLOT, tiny, OGG_WAVE_HEADER_SIZE + 4);
}

void DecodeTrack(benchmark::State& state) {
  if (!Prepare()) {
    state.SkipWithError("no sound output");
    return;
  }
  int track = static_cast<int>(state.range(0));
  std::vector<uint8_t> file = TrackFile(track);
  if (file.empty()) {
    state.SkipWithError("track not in data.pac");
    return;
  }
  uint32_t image = 0;
  long peakKb = 0;
  for (auto _ : state) {
    state.PauseTiming();
    EmptyMusicSlot();
    uint8_t* copy = static_cast<uint8_t*>(std::malloc(file.size()));
    std::memcpy(copy, file.data(), file.size());
    ResetPeak();
    long before = StatusKb("VmRSS:");
    state.ResumeTiming();

    image = DecodeOggToSlot(MUSIC_SLOT, copy, static_cast<uint32_t>(file.size()));

    state.PauseTiming();
    peakKb = std::max(peakKb, StatusKb("VmHWM:") - before);
    state.ResumeTiming();
  }
  const SoundSlot& s = SoundSlots[MUSIC_SLOT];
  state.counters["audio_s"] = s.format.avgBytesPerSec ? static_cast<double>(s.sampleBytes) / s.format.avgBytesPerSec : 0;
  state.counters["ogg_MB"] = static_cast<double>(file.size()) / 1e6;
  state.counters["pcm_MB"] = static_cast<double>(image) / 1e6;
  state.counters["peak_MB"] = static_cast<double>(peakKb) / 1024.0;
  state.SetLabel(TRACKS[track]);
}

}  // namespace

BENCHMARK(DecodeTrack)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->Iterations(5);
