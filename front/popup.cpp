// ShowPopup and PopupTask.
#include "front/popup.h"

#include <cstdio>

#include "engine/input_snapshot.h"
#include "front/buttons.h"
#include "gfx/draw.h"
#include "gfx/framebuffer.h"
#include "sound/sound.h"

// The single popup record: ShowPopup fills it and PopupTask steps through its states, so only one
// box can be up at a time.
Popup ActivePopup = {};

// Centres the box, copies the text (snprintf cuts it to the 128-byte buffer) and starts a
// countdown. It then swaps the screen's control task for the popup task, so the screen reads no
// input while the box is up. Returns -1 if the control task cannot be removed, otherwise the
// result of adding the popup task.
int ShowPopup(const char* text, int style, TaskProc followUp, int steps) {
  Popup& p = ActivePopup;
  int width = CentreMessageBox(text, &p.rect);
  p.followUp = followUp;
  ResetInput();
  // A wider text stays up longer before the box closes by itself.
  p.countdown = static_cast<int16_t>(width / 2 + 5);
  std::snprintf(p.text, sizeof p.text, "%s", text);
  p.state = POPUP_OPENING;
  p.style = style;
  p.steps = steps;
  // Without a follow-up, the control task about to be removed is remembered so that it runs again
  // once the box closes; this lookup must come before the Remove below.
  if (!p.followUp) {
    Task control;
    if (GameTasks.Find(TASK_ID_CONTROL, &control) == 0) p.followUp = control.proc;
  }
  if (GameTasks.Remove(TASK_ID_CONTROL) != 0) return -1;
  return GameTasks.Add({TASK_ID_POPUP, PopupTask, TASK_PRIORITY_POPUP, 1});
}

int PopupTask(int32_t counter) {
  Popup& p = ActivePopup;
  const BoxRect& r = p.rect;
  switch (p.state) {
    case POPUP_OPENING:
      if (DrawGrowingWindow(counter, r.left, r.top, r.width, r.height, p.style, p.steps) == 0) {
        ResetInput();
        p.state = POPUP_OPEN;
      }
      return TASK_NEXT;
    case POPUP_OPEN: {
      DrawWindowFrame(r.left, r.top, r.width, r.height, p.style);
      DrawText(&FrameBuffer, r.left + 14, r.top + 12, p.text, FONT_NORMAL);
      // When the time is up the box closes as if clicked.
      if (p.countdown == 0) {
        // A faked left release lets the same test below close the box. For example, a width of 200
        // gives 105 steps before this happens; a negative countdown never reaches it.
        RawInput.windowState |= WIND_LEFT_RELEASED;
      } else if (p.countdown > 0) {
        --p.countdown;
      }
      if ((RawInput.windowState & (WIND_LEFT_RELEASED | WIND_RIGHT_HELD)) || Input.keys == KEY_ENTER) {
        PlayEffect(SE_CHIME, 0);
        p.state = POPUP_CLOSING;
        return TASK_BACK;
      }
      return TASK_HOLD;
    }
    case POPUP_CLOSING:
      if (DrawGrowingWindow(counter, r.left, r.top, r.width, r.height, p.style, p.steps) == 1) {
        p.state = POPUP_IDLE;
        // The follow-up becomes the control task again; if it cannot be added, the task aborts.
        if (p.followUp && GameTasks.Add({TASK_ID_CONTROL, p.followUp, TASK_PRIORITY_CONTROL, 0}) != 0)
          return TASK_ABORT;
        // A click that reached the buttons while the box was up is dropped.
        if (GameButtons.GroupState() == BUTTON_CLICKED) GameButtons.SetAllStates(BUTTON_NORMAL);
        // Clears the click or key that closed the box so that the returning control task does not
        // read it.
        ResetInput();
        return TASK_END;
      }
      return TASK_BACK;
    default:
      return TASK_NEXT;
  }
}
