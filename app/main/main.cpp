// The entry of both programs; the build compiles it once per edition.
#include <cstdio>

#include "services/edition.h"
#include "app/startup.h"
#include "services/edition.h"
#include "services/language.h"
#include "platform/platform.h"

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
  // The texts follow the player's language; without its catalogue they stay
  // in Japanese, and the reason is told where a maintainer would look.
  if (!SelectLanguage(LanguageOfThisProcess(), plat::ProgramFolder()))
    std::fprintf(stderr, "korvel: no English message catalogue found near %s; texts stay in Japanese\n",
                 plat::ProgramFolder().c_str());
  return RunProgram(argc, argv, KORVEL_ICON);
}
