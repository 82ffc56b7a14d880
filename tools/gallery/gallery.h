// The gallery's shared pieces: loading banks from the stage folder, writing a
// picture as a PNG in the game palette, and the screens it composes.
#pragma once
#include <string>

#include "gfx/surface.h"

class CV12;

namespace gallery {

// Loads "<stage>/<name>.v12" into bank; false (and a message) on failure.
bool LoadStageBank(const std::string& stage, const char* name, CV12* bank);
bool SavePng(const std::string& path, const Surface& picture);

// Each composes one screen into the FrameBuffer with the game's own drawing.
void ComposeTitle();
void ComposeTown();
void ComposeBattle(bool briefing, bool formation);
// Every figure on every ground shade, in the open and in woods.
void ComposeUnitsOnGround();
// The end of a war: its banner, or (results) the results panel.
void ComposeEnd(int outcome, bool results);

// The frames of every bank on one sheet; the caller owns nothing.
bool SaveContactSheet(const std::string& path, const std::string& stage);

}  // namespace gallery
