// The window-message queue both backends feed, and the key state behind
// plat::AsyncKeyState. Backends call the Note* functions as they translate
// their events; the game reads through app/ (PeekMessage and friends).
#pragma once
#include <cstdint>

#include "platform/messages.h"

namespace plat {

// Appends a message for the game window.
void Post(const Message& m);
// Takes the first queued message (WM_QUIT only once nothing else waits).
// Returns false when the queue is empty.
bool Peek(Message* out, bool remove);
// Asks for WM_QUIT with the given code once the queue has drained.
void PostQuit(int code);
bool QueueEmpty();
// Forgets every queued message and the quit request (between test runs).
void ResetQueue();

// Key and button state for AsyncKeyState; backends report changes here.
void NoteKey(int vk, bool down);
void ClearKeyState();
int16_t ReadAsyncKey(int vk);
bool KeyIsDown(int vk);

}  // namespace plat
