// Loads a built bank from the stage folder and walks its stored pixels, for
// the art tests.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gfx/v12.h"

namespace arttest {

std::vector<uint8_t> ReadBytes(const std::string& path);
// Attaches "<stage>/<name>.v12" to bank; false when missing or unsound.
bool LoadBank(const std::string& stage, const std::string& name, CV12* bank);
// Calls visit(x, y, colour) for every opaque pixel of a frame.
void ForEachPixel(const CV12& bank, int frame, const std::function<void(int, int, uint8_t)>& visit);
// The frame drawn alone onto a w x h picture filled with `ground`.
std::vector<uint8_t> Render(const CV12& bank, int frame, int w, int h, uint8_t ground);

}  // namespace arttest
