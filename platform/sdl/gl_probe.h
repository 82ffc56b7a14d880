// Whether the machine's OpenGL is a software rasteriser, asked of OpenGL
// itself in a short-lived copy of this program.
#pragma once
#include <SDL.h>

namespace plat {

enum GlKind { GL_UNKNOWN, GL_HARDWARE, GL_SOFTWARE };

// Runs this program again with the probe's environment variable: the copy
// makes an accelerated renderer in a hidden window, asks it what it is and
// says so. Loading a software rasteriser (Mesa's llvmpipe brings LLVM along)
// costs tens of megabytes that would stay with the game for the rest of its
// run, so it happens in the copy. GL_UNKNOWN when the copy cannot be run.
GlKind ProbeOpenGl();

// The same question put to a renderer of this process.
bool RendersInSoftware(SDL_Renderer* renderer);

}  // namespace plat
