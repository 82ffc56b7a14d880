// The entry of both programs; the build compiles it once per edition.
#include <cstdio>
#include <string>

#include "app/replay_session.h"
#include "app/startup.h"
#include "app/util/edition.h"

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
  std::string program = argc > 0 && argv[0] ? argv[0] : "korvel";
  program = program.substr(program.rfind('/') + 1);
  ReplayRequest request;
  std::string error;
  if (!ReadReplayFlags(argc, argv, &request, &error)) {
    std::fprintf(stderr, "%s: %s\nUsage: %s [--record FILE | --replay FILE [--fast]]\n", program.c_str(),
                 error.c_str(), program.c_str());
    return 2;
  }
  if (!PrepareReplay(request, &error)) {
    std::fprintf(stderr, "%s: %s: %s\n", program.c_str(), request.replayPath.c_str(), error.c_str());
    return EXIT_BAD_RECORDING;
  }
  return GameMain(KORVEL_ICON);
}
