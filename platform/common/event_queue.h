// The queue of plain events both backends fill as they translate the
// machine's own, and the run's quit request.
#pragma once
#include "platform/events.h"

namespace plat {

// Appends an event for the game.
void PostEvent(const Event& e);
// Forgets every queued event and the quit request (between test runs).
void ForgetEvents();

}  // namespace plat
