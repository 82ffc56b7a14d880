// The synthesised instruments: one note at a time, as mono samples.
#pragma once
#include <vector>

#include "tools/musicgen/dsp.h"
#include "tools/musicgen/song.h"

namespace music {

// The note held for gate seconds, with whatever rings after it.
std::vector<float> PlayNote(const Note& note, double gate, int rate, dsp::Rng& rng);

// How much of the voice goes to the hall.
double ReverbSend(Voice voice);

}  // namespace music
