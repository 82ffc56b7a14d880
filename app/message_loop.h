// The window-message calls the game makes, over the platform's message queue.
#pragma once
#include "platform/messages.h"

bool PeekWindowMessage(Message* out, bool remove);
LRESULT DispatchWindowMessage(const Message& m);
LRESULT SendWindowMessage(uint32_t message, WPARAM wParam, LPARAM lParam);
void PostWindowMessage(uint32_t message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int code);
// Sleeps until a message is waiting.
void WaitWindowMessage();
// What a window does with a message it leaves alone.
LRESULT DefWindowProcedure(const Message& m);
