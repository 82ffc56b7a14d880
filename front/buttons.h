// The picture buttons of the title and town screens, and the menu pointer.
#pragma once
#include <cstdint>

class CV12;

enum : uint8_t {
  BUTTON_DISABLED = 0,
  BUTTON_NORMAL = 1,
  BUTTON_HOVER = 2,
  BUTTON_PRESSED = 3,
  BUTTON_CLICKED = 4,
};

struct MenuButton {
  MenuButton* next = nullptr;
  const CV12* bank = nullptr;
  uint16_t picture = 0;
  uint16_t id = 0;
  int16_t x = 0;
  int16_t y = 0;
  uint8_t state = 0;
};

class MenuButtons {
 public:
  MenuButtons() = default;
  ~MenuButtons() { Clear(); }
  MenuButtons(const MenuButtons&) = delete;
  MenuButtons& operator=(const MenuButtons&) = delete;

  int Add(uint16_t id, int x, int y, const CV12* bank, uint16_t picture, uint8_t state);
  void Remove(uint16_t id);
  int Clear();
  MenuButton* Find(uint16_t id) const;
  uint8_t SetState(uint16_t id, uint8_t state);
  int SetAllStates(uint8_t state);
  void Update(int x, int y, bool held);
  uint16_t Clicked() const;
  void Acknowledge();
  void Draw() const;

  uint16_t SelectedId() const { return selectedId; }
  uint8_t GroupState() const { return groupState; }
  uint16_t HitId() const { return hitId; }

 private:
  MenuButton* first = nullptr;
  uint16_t selectedId = 0;
  uint8_t groupState = 0;
  uint16_t hitId = 0;
};

// The one group of the program.
extern MenuButtons GameButtons;

int PointerTask(int32_t counter);
// Draws the menu pointer as PointerTask does (transitions draw it every step).
void DrawMenuPointer();
