// A fixture for the battle screen tests: a fresh headless machine, an empty
// task list, the stand-in fonts (every glyph one pixel of a colour that names
// it) over a blank frame buffer, and a hand-built field.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/tasks.h"

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

namespace screen_test {

// The text the stand-in fonts left on row y between x0 and x1 (exclusive):
// letters and symbols of the normal font as themselves, digits of either
// font as digits, every small-font glyph as '*'. Spaces leave nothing.
std::string ReadRow(int y, int x0 = 0, int x1 = 640);
// Runs draw twice on a fresh frame buffer: without fonts, to learn what lies
// under the text, then with them. ReadRow then reads only what the text
// changed (window tints can turn a background into a font's colours).
// A null draw forgets the picture underneath.
void DrawTextOver(const std::function<void()>& draw);
// Only the digits of ReadRow.
std::string ReadDigits(int y, int x0 = 0, int x1 = 640);
// How many pixels of the rectangle differ from colour.
int CountNot(int x, int y, int w, int h, uint8_t colour);

// Loads the war banks of the built data.pac; false when the build made none.
bool LoadBuiltWarBanks();

}  // namespace screen_test
