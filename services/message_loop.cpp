// Window messages: the queue is the platform's, the procedure the window's.
#include "services/message_loop.h"

#include "platform/common/event_queue.h"
#include "platform/platform.h"

bool PeekWindowMessage(Message* out, bool remove) {
  // Platform events are gathered into the queue first, so a peek also sees input that arrived
  // since the last call.
  plat::PollEvents();
  return plat::Peek(out, remove);
}

namespace {
WindowProcedure registered = nullptr;
}

void RegisterWindowProcedure(WindowProcedure procedure) { registered = procedure; }

LRESULT DispatchWindowMessage(const Message& m) { return registered ? registered(m) : DefWindowProcedure(m); }

void PostWindowMessage(uint32_t message, WPARAM wParam, LPARAM lParam) { plat::Post(Message{message, wParam, lParam}); }

void PostQuitMessage(int code) { plat::PostQuit(code); }

void WaitWindowMessage() {
  plat::PollEvents();
  // It sleeps only when gathering left the queue empty, so an already queued message returns at
  // once.
  if (plat::QueueEmpty()) plat::WaitEvents();
}

void WaitWindowMessageFor(uint32_t ms) {
  // This neither polls nor checks the queue first, unlike WaitWindowMessage.
  if (ms > 0) plat::WaitEventsFor(ms);
}

LRESULT DefWindowProcedure(const Message& m) {
  switch (m.message) {
    case WM_SYSCOMMAND:
      // The low four bits of wParam are masked off before the comparison; a close command becomes
      // a posted WM_CLOSE for the registered procedure.
      if ((m.wParam & 0xFFF0) == SC_CLOSE) PostWindowMessage(WM_CLOSE, 0, 0);
      return 0;
    case WM_SETCURSOR:
      plat::ShowSystemCursor(true);
      return 0;
    default:
      return 0;
  }
}
