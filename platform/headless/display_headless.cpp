// The headless window's display choice: kept as given, so the tests can see
// what start-up asked for and what it remembers.
#include "platform/platform.h"

namespace plat {
namespace {
DisplayChoice choice;
}

void SetDisplayChoice(const DisplayChoice& c) { choice = c; }
DisplayChoice CurrentDisplayChoice() { return choice; }

}  // namespace plat
