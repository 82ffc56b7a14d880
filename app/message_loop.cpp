// Window messages: the queue is the platform's, the one window is ours.
#include "app/message_loop.h"

#include "app/window.h"
#include "platform/common/event_queue.h"
#include "platform/platform.h"

bool PeekWindowMessage(Message* out, bool remove) {
  plat::PollEvents();
  return plat::Peek(out, remove);
}

LRESULT DispatchWindowMessage(const Message& m) { return StaticWindowProcedure(m); }

LRESULT SendWindowMessage(uint32_t message, WPARAM wParam, LPARAM lParam) {
  return StaticWindowProcedure(Message{message, wParam, lParam});
}

void PostWindowMessage(uint32_t message, WPARAM wParam, LPARAM lParam) { plat::Post(Message{message, wParam, lParam}); }

void PostQuitMessage(int code) { plat::PostQuit(code); }

void WaitWindowMessage() {
  plat::PollEvents();
  // Sleeps only when polling left the queue empty, so a message that has already arrived is never
  // waited on.
  if (plat::QueueEmpty()) plat::WaitEvents();
}

LRESULT DefWindowProcedure(const Message& m) {
  switch (m.message) {
    case WM_SYSCOMMAND:
      // The low four bits of a system command's wParam are masked off before comparing with
      // SC_CLOSE; the close is posted as WM_CLOSE, to be taken from the queue on a later pass.
      if ((m.wParam & 0xFFF0) == SC_CLOSE) PostWindowMessage(WM_CLOSE, 0, 0);
      return 0;
    case WM_NCHITTEST:
      // Every hit test reports the client area, so the whole window is treated as the game's.
      return HTCLIENT;
    case WM_SETCURSOR:
      // Asks the platform to show its own cursor rather than leaving the cursor unset.
      plat::ShowSystemCursor(true);
      return 0;
    default:
      return 0;
  }
}
