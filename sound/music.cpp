// Music control: which archive file each track is, the music option, and
// starting and stopping the one track that sounds at a time.
#include "sound/music.h"

#include <string>

#include "services/gamefile.h"
#include "services/game_folders.h"
#include "services/messagebox.h"
#include "engine/option_flags.h"
#include "gfx/archive.h"
#include "gfx/surface.h"
#include "sound/sound.h"

uint8_t MusicPlaying = 0;

namespace {

constexpr const char* TRACK_FILES[TRACK_COUNT] = {
    "Data\\01_op.ogg",
    "Data\\02_city.ogg",
    "Data\\03_bt.ogg",
    "Data\\04_win.ogg",
};

// A track asked for while the archive could not give its bytes. In the
// browser the archive arrives in two parts, the music last, so that the game
// can start before it; the track then starts once the archive has grown. A
// whole archive never leaves a track waiting.
struct WaitingTrack {
  std::string archiveName;  // empty: nothing waits
  int loop = 0;
  uint32_t archiveSize = 0;  // the archive's size when the track could not be read
};
WaitingTrack waiting;

uint32_t ArchiveSize() {
  GameFile file;
  if (file.Open(BuildDataPath(ARCHIVE_NAME), FILE_READ) != 0) return 0;
  return file.Size();
}

}  // namespace

int PlayTrack(int track, int loop) {
  // A negative number has no entry; nothing plays.
  if (track < 0) return 0;
  if (track > TRACK_VICTORY) track = TRACK_VICTORY;
  return PlayMusic(TRACK_FILES[track], loop);
}

int PlayMusic(const char* archiveName, int loop) {
  // The option is read on every request, never cached.
  if (!(OptionFlags & OPT_MUSIC)) return 0;
  if (StopMusic() == MUSIC_QUIT_WAITING) return MUSIC_QUIT_WAITING;
  waiting = WaitingTrack{};
  // A decoded track is megabytes in two copies (the slot's and the mixer's);
  // the old one goes before the new one is decoded, not after.
  EmptySlot(MUSIC_SLOT);
  MemBlock file;
  if (LoadBlock(archiveName, &file) != 0 || !file.data) {
    waiting = WaitingTrack{archiveName, loop, ArchiveSize()};
    return 0;
  }
  // The block is only borrowed by file; the decoder takes it over.
  uint8_t* bytes = file.data;
  uint32_t size = static_cast<uint32_t>(file.size);
  file.Free();
  if (DecodeOggToSlot(MUSIC_SLOT, bytes, size) == 0) return 0;
  PlayEffect(MUSIC_SLOT, loop ? 1 : 0);
  MusicPlaying = 1;
  return 0;
}

int StopMusic() {
  waiting = WaitingTrack{};
  if (!MusicPlaying) return 0;
  StopSlot(MUSIC_SLOT);
  MusicPlaying = 0;
  return PumpMessages() == -1 ? MUSIC_QUIT_WAITING : 0;
}

void TickMusic() {
  if (waiting.archiveName.empty() || ArchiveSize() == waiting.archiveSize) return;
  const WaitingTrack track = waiting;
  PlayMusic(track.archiveName.c_str(), track.loop);
}

void ResetSoundState() {
  ReleaseSound();
  waiting = WaitingTrack{};
  for (SoundSlot& s : SoundSlots) s = SoundSlot{};
  SoundFlags = 0;
  MusicPlaying = 0;
}
