// Expanding an 8-bit frame through its palette into 32-bit pixels, 1:1,
// scaled by nearest neighbour into a rectangle of a larger picture, or filling
// a rectangle sharply.
#pragma once
#include <cstdint>

#include "platform/common/frame_layout.h"

namespace plat {
// Where a 32-bit pixel keeps its channels: ARGB is 0xAARRGGBB as a number (the
// desktop's streaming texture); RGBA_BYTES is red, green, blue, alpha bytes in
// that order in memory (a browser canvas's picture), 0xAABBGGRR as a number.
enum class PixelOrder { ARGB, RGBA_BYTES };

// The palette's 256 colours (red, green, blue bytes each) as opaque pixels.
void PaletteColours(const uint8_t* palette, PixelOrder order, uint32_t colours[256]);

// out receives width x height pixels in that order, outPitch bytes per row.
void ExpandFrame(const uint8_t* pixels, int width, int height, int pitch, const uint8_t* palette, uint32_t* out,
                 int outPitch, PixelOrder order);

// Writes the frame into the rectangle `to` of a 32-bit picture (outPitch
// bytes per row, the rectangle inside it), each pixel looked up in colours
// (256 pixel values in the picture's own layout) and scaled by nearest
// neighbour. At a whole multiple every frame row is expanded once and copied
// down, so each pixel of the picture is written once.
void ExpandScaled(const uint8_t* pixels, int width, int height, int pitch, const uint32_t* colours, uint32_t* out,
                  int outPitch, const FrameRect& to);

// Writes the frame into the rectangle `to` as the sharp fit shows it: scaled
// up by the whole multiple `up` (SharpScaleFor) by nearest neighbour, then
// down to the rectangle by a bilinear filter. Every frame pixel stays a block
// of its own colour; only where its edge falls inside a picture pixel is that
// one pixel a mix of the two colours.
void ExpandSharp(const uint8_t* pixels, int width, int height, int pitch, const uint32_t* colours, uint32_t* out,
                 int outPitch, const FrameRect& to, int up);

// Fills everything of a 32-bit picture of outWidth x outHeight outside the
// rectangle `to` (the bars around the frame) with value.
void FillOutside(uint32_t* out, int outWidth, int outHeight, int outPitch, const FrameRect& to, uint32_t value);
}  // namespace plat
