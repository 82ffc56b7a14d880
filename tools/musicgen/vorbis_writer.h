// Ogg Vorbis encoding of a rendered song with fixed settings, so the same
// samples always give the same file.
#pragma once
#include <cstdint>
#include <string>

#include "tools/musicgen/song.h"

namespace music {

bool WriteOggVorbis(const std::string& path, const Stereo& audio, const std::string& title, uint32_t serial,
                    float quality);

}  // namespace music
