// The entry of both programs; the build compiles it once per edition.
#include "services/edition.h"
#include "app/startup.h"

#ifdef KORVEL_HAS_ICON
extern const unsigned char KorvelIconRgba[32 * 32 * 4];
#define KORVEL_ICON KorvelIconRgba
#else
#define KORVEL_ICON nullptr
#endif

int main(int argc, char** argv) {
#ifdef KORVEL_TOUCH_EDITION
  SelectEdition(TOUCH_EDITION);
#else
  SelectEdition(STANDARD_EDITION);
#endif
  return RunProgram(argc, argv, KORVEL_ICON);
}
