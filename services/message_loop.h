// The window-message calls the game makes, over the platform's message queue.
// Messages go to the procedure the game window registered when it was made,
// as a window class would route them; until then the default procedure
// answers.
#pragma once
#include "platform/messages.h"

using WindowProcedure = LRESULT (*)(const Message& m);

// Null unregisters (messages then get the default answer).
void RegisterWindowProcedure(WindowProcedure procedure);
bool PeekWindowMessage(Message* out, bool remove);
LRESULT DispatchWindowMessage(const Message& m);
void PostWindowMessage(uint32_t message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int code);
// Sleeps until a message is waiting.
void WaitWindowMessage();
// Sleeps until the machine sends something new (a key, the pointer, the
// window) or ms milliseconds have passed; ms 0 returns at once. The frame
// loops wait here between frames instead of waking every millisecond to ask
// the clock. Messages already queued do not cut the sleep short: a transition
// leaves them queued until its next step pumps them, and must still sleep
// until that step is due.
void WaitWindowMessageFor(uint32_t ms);
// What a window does with a message it leaves alone.
LRESULT DefWindowProcedure(const Message& m);
