// The window icon: Korvel's blue shield with a gold cross and a sword behind.
#include "tools/artgen/banks.h"
#include "tools/artgen/palette.h"

namespace art {

Canvas PaintIcon() {
  Canvas c(32, 32);
  for (int k = 0; k < 26; ++k) {
    c.Put(4 + k, 28 - k, C(STEEL, 14));
    c.Put(5 + k, 28 - k, C(STEEL, 9));
  }
  Line(c, 3, 24, 9, 30, C(GOLD, 12));
  FillPolygon(c, {6, 5, 26, 5, 26, 16, 16, 29, 6, 16}, C(KORVEL, 9));
  for (int y = 5; y < 30; ++y)
    for (int x = 6; x < 16; ++x) c.PutOn(x, y, c.At(x, y) == C(KORVEL, 9) ? C(KORVEL, 11) : c.At(x, y));
  for (int y = 8; y < 25; ++y) {
    c.PutOn(15, y, C(GOLD, 15));
    c.PutOn(16, y, C(GOLD, 12));
  }
  for (int x = 9; x < 24; ++x) {
    c.PutOn(x, 12, C(GOLD, 15));
    c.PutOn(x, 13, C(GOLD, 12));
  }
  Outline(c, OUTLINE, false);
  return c;
}

}  // namespace art
