// KORVEL, the touch edition.
#include "app/edition.h"
#include "app/startup.h"

#ifdef KORVEL_HAS_ICON
extern const unsigned char KorvelIconRgba[32 * 32 * 4];
#define KORVEL_ICON KorvelIconRgba
#else
#define KORVEL_ICON nullptr
#endif

int main() {
  // Selects the touch edition before GameMain runs, passing it the icon, or null when the build
  // has none.
  SelectEdition(TOUCH_EDITION);
  return GameMain(KORVEL_ICON);
}
