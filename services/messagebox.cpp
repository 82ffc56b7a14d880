// Message boxes, message pumping and the small services of the application shell.
#include "services/messagebox.h"

#include <cstdarg>
#include <cstdio>

#include "services/language.h"
#include "services/message_loop.h"
#include "services/replay.h"
#include "platform/common/event_queue.h"
#include "platform/platform.h"

namespace {
// The words on the buttons; "_" marks the key that presses one.
constexpr const char* WORD_OK = PlayerTextMark("OK");
constexpr const char* WORD_CANCEL = PlayerTextMark("キャンセル");
constexpr const char* WORD_YES = PlayerTextMark("はい(_Y)");
constexpr const char* WORD_NO = PlayerTextMark("いいえ(_N)");

int AskTheMachine(unsigned type, const char* text, const char* caption) {
  const plat::MessageBoxWords words = {PlayerText(WORD_OK), PlayerText(WORD_CANCEL), PlayerText(WORD_YES),
                                       PlayerText(WORD_NO)};
  switch (plat::MessageBox(text, caption, type, words)) {
    case IDOK:
    case IDYES:
      return 0;
    case IDNO:
      return 1;
    default:
      return -1;
  }
}
}  // namespace

int ShowMessage(unsigned type, const char* text, const char* caption) {
  if (ReplayPlaying()) {
    // A replay shows no boxes: it answers as the recorded run did and says
    // what was asked, so a replay's log shows it.
    int answer = ReplayBoxAnswer(0);
    std::fprintf(stderr, "[%s] %s -> %d\n", caption, text, answer);
    return answer;
  }
  int answer = AskTheMachine(type, text, caption);
  ReplayNoteBox(answer);
  return answer;
}

void ShowFormatted(const char* format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  ShowMessage(MB_OK, text, "Box");
}

int PumpMessages() {
  Message m;
  while (PeekWindowMessage(&m, false)) {
    if (m.message == WM_QUIT) return -1;
    PeekWindowMessage(&m, true);
    DispatchWindowMessage(m);
  }
  return 0;
}

uint32_t FreeDiskMiB() { return static_cast<uint32_t>(plat::FreeDiskBytes() >> 20); }

void FlushKeyStates() {
  for (int vk = 0; vk < 256; ++vk) plat::AsyncKeyState(vk);
}

int16_t KeyDown(int vk) { return plat::AsyncKeyState(vk); }
