// Music: the four tracks, played one at a time through the music slot of the
// effect player, and the Ogg Vorbis decoder that fills that slot.
#pragma once
#include <cstdint>

enum : int { TRACK_TITLE = 0, TRACK_TOWN = 1, TRACK_WAR = 2, TRACK_VICTORY = 3, TRACK_COUNT = 4 };

// 1 from the start of a track until StopMusic, even when a track played once
// has ended by itself.
extern uint8_t MusicPlaying;

// What the music calls answer when a quit message is waiting after the old
// track stopped: no new track starts, and the quit is left for the loop that
// pumps next. It is no failure, so it is not -1.
enum : int { MUSIC_QUIT_WAITING = 1 };

// Track numbers above 3 play track 3. 0, or MUSIC_QUIT_WAITING.
int PlayTrack(int track, int loop);
// Plays an archive file as music, looping or once; a missing or undecodable
// file is silence. 0, or MUSIC_QUIT_WAITING.
int PlayMusic(const char* archiveName, int loop);
// Once a frame: a track that could not be read when it was asked for starts
// as soon as the archive has grown (the browser's music arrives after the
// game has started). Nothing happens while no track waits.
void TickMusic();
// Stops the music slot if a track is playing and lets the waiting messages
// through. 0, or MUSIC_QUIT_WAITING.
int StopMusic();

// Decodes a whole Ogg Vorbis file into one 16-bit PCM wave image and loads it
// into the slot. Takes over the malloc'ed bytes. The image's size (decoded
// bytes + 46), or 0 on any failure.
uint32_t DecodeOggToSlot(int slot, uint8_t* bytes, uint32_t size);

// The 46-byte header of the wave image DecodeOggToSlot builds.
enum : uint32_t { OGG_WAVE_HEADER_SIZE = 46 };
void WriteOggWaveHeader(uint8_t* header, uint16_t channels, uint32_t rate, uint32_t dataBytes);
