// The menu button group: hover, press and click by the pointer, drawing from
// four-frame picture strips, and the menu pointer task.
#include "front/buttons.h"

#include <new>

#include "services/errors.h"
#include "engine/input_snapshot.h"
#include "engine/tasks.h"
#include "engine/tick.h"
#include "gfx/draw.h"
#include "gfx/framebuffer.h"
#include "gfx/v12.h"

MenuButtons GameButtons;

namespace {

enum : int { POINTER_PLAIN = 6, POINTER_ON_BUTTON = 7 };

// A picture strip holds the disabled, normal, hover and pressed looks.
int FrameHeight(const MenuButton* b) { return b->bank ? b->bank->FrameInfo(b->picture).height >> 2 : 0; }

bool Inside(const MenuButton* b, int x, int y) {
  if (!b->bank) return false;
  const int width = b->bank->FrameInfo(b->picture).width;
  return x >= b->x && x < b->x + width && y >= b->y && y < b->y + FrameHeight(b);
}

}  // namespace

int MenuButtons::Add(uint16_t id, int x, int y, const CV12* bank, uint16_t picture, uint8_t state) {
  // Id 0 means "no button" everywhere; such a button could never be found.
  if (id == 0) return -1;
  if (Find(id)) return 0;
  MenuButton* b = new (std::nothrow) MenuButton;
  if (!b) {
    NoteOutOfMemory();
    return -1;
  }
  b->bank = bank;
  b->picture = picture;
  b->id = id;
  b->x = static_cast<int16_t>(x);
  b->y = static_cast<int16_t>(y);
  b->state = state;
  MenuButton** tail = &first;
  while (*tail) tail = &(*tail)->next;
  *tail = b;
  return 0;
}

void MenuButtons::Remove(uint16_t id) {
  if (id == 0) return;
  for (MenuButton** link = &first; *link; link = &(*link)->next) {
    MenuButton* b = *link;
    if (b->id != id) continue;
    *link = b->next;
    delete b;
    if (selectedId == id) {
      selectedId = 0;
      groupState = 0;
      hitId = 0;
    }
    return;
  }
}

int MenuButtons::Clear() {
  int freed = 0;
  while (first) {
    MenuButton* b = first;
    first = b->next;
    delete b;
    ++freed;
  }
  selectedId = 0;
  groupState = 0;
  hitId = 0;
  return freed;
}

MenuButton* MenuButtons::Find(uint16_t id) const {
  if (id == 0) return nullptr;
  for (MenuButton* b = first; b; b = b->next)
    if (b->id == id) return b;
  return nullptr;
}

uint8_t MenuButtons::SetState(uint16_t id, uint8_t state) {
  MenuButton* b = Find(id);
  if (!b) return 0;
  const uint8_t previous = b->state;
  b->state = state;
  if (selectedId == id) {
    selectedId = 0;
    groupState = 0;
  }
  return previous;
}

int MenuButtons::SetAllStates(uint8_t state) {
  int count = 0;
  for (MenuButton* b = first; b; b = b->next, ++count) SetState(b->id, state);
  return count;
}

void MenuButtons::Update(int x, int y, bool held) {
  // A click waits for the screen to take it; nothing moves until then.
  if (!first || groupState == BUTTON_CLICKED) return;
  hitId = 0;
  MenuButton* cur = Find(selectedId);

  if (groupState == BUTTON_PRESSED) {
    if (held) {
      // Sliding off a pressed button shows it hovered; sliding back presses it.
      if (!cur) return;
      if (Inside(cur, x, y)) {
        cur->state = BUTTON_PRESSED;
        hitId = cur->id;
      } else {
        cur->state = BUTTON_HOVER;
      }
      return;
    }
    if (cur && Inside(cur, x, y)) {
      cur->state = BUTTON_CLICKED;
      groupState = BUTTON_CLICKED;
      hitId = cur->id;
      return;
    }
    if (cur) cur->state = BUTTON_NORMAL;
    selectedId = 0;
    groupState = 0;
    cur = nullptr;
  }

  MenuButton* b = first;
  while (b && (b->state == BUTTON_DISABLED || !Inside(b, x, y))) b = b->next;

  if (!b) {
    if (cur) {
      cur->state = BUTTON_NORMAL;
      selectedId = 0;
      groupState = 0;
      hitId = 0;
    }
    // A press that began on empty space: nothing can be pressed until it ends.
    if (held && selectedId == 0) groupState = BUTTON_PRESSED;
    return;
  }

  hitId = b->id;
  if (held) {
    b->state = BUTTON_PRESSED;
    groupState = BUTTON_PRESSED;
  } else {
    b->state = BUTTON_HOVER;
  }
  if (b == cur) return;
  if (cur) cur->state = BUTTON_NORMAL;
  selectedId = b->id;
  groupState = b->state;
}

uint16_t MenuButtons::Clicked() const { return groupState == BUTTON_CLICKED ? selectedId : 0; }

void MenuButtons::Acknowledge() {
  if (MenuButton* b = Find(selectedId)) b->state = BUTTON_NORMAL;
  selectedId = 0;
  groupState = 0;
  hitId = 0;
}

void MenuButtons::Draw() const {
  for (const MenuButton* b = first; b; b = b->next) {
    if (!b->bank) continue;
    const int look = b->state == BUTTON_CLICKED ? int{BUTTON_PRESSED} : int{b->state};
    const int height = FrameHeight(b);
    // The clip shows exactly one look of the strip at (x, y).
    const Surface clip{FrameBuffer.pixels, 0, b->y, SCREEN_WIDTH, height, FrameBuffer.pitch};
    b->bank->Draw(&FrameBuffer, &clip, b->x, b->y - look * height, b->picture);
  }
}

void DrawMenuPointer() {
  if (PointerIsAFinger()) return;
  const MenuButtons& g = GameButtons;
  bool onButton = g.SelectedId() != 0 && g.GroupState() == BUTTON_HOVER;
  if (g.GroupState() == BUTTON_PRESSED) {
    const MenuButton* b = g.Find(g.SelectedId());
    onButton = b && b->state == BUTTON_PRESSED;
  }
  DrawSysCell(&FrameBuffer, Input.x, Input.y, onButton ? POINTER_ON_BUTTON : POINTER_PLAIN, 0, FrameCount);
}

int PointerTask(int32_t) {
  DrawMenuPointer();
  return TASK_NEXT;
}
