// Message boxes and the free space on the disk.
#include "services/messagebox.h"

#include <cstdarg>
#include <cstdio>

#include "services/language.h"
#include "services/replay.h"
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
    case plat::ANSWER_OK:
    case plat::ANSWER_YES:
      return 0;
    case plat::ANSWER_NO:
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
  ShowMessage(plat::BOX_OK, text, "Box");
}

uint32_t FreeDiskMiB() { return static_cast<uint32_t>(plat::FreeDiskBytes() >> 20); }
