// The game's one window: CWind turns messages into virtual operations, and
// CWindMain keeps the raw input, the activation state and the pad capture.
#pragma once
#include <cstdint>

#include "engine/input_snapshot.h"
#include "platform/messages.h"

// The rest of the state word; the button bits are with the raw input.
enum : uint32_t {
  WIND_CAPTURE_TRACKING = 0x0010,
  WIND_POINTER_CAPTURED = 0x0020,
  WIND_POPUP = 0x0080,
};

enum : uint32_t {
  MAIN_ACTIVE = 0x01,
  MAIN_CLOSING = 0x02,
  MAIN_MINIMISED = 0x04,
};


class CWind {
 public:
  CWind() = default;
  virtual ~CWind();

  virtual int Create(const char* title, int x, int y, int width, int height, uint32_t options);
  virtual void Destroy();
  virtual LRESULT WindowProc(const Message& m);
  virtual void OnActivateApp(bool active) { ActivateAppHook(active); }
  virtual void Paint() {}
  virtual void OnMouseMove(int x, int y) { CaptureTracking(x, y); }
  virtual void OnLeftButtonDown();
  virtual void OnLeftButtonUp() { state &= ~WIND_LEFT_HELD; }
  virtual void OnRightButtonDown();
  virtual void OnRightButtonUp() { state &= ~WIND_RIGHT_HELD; }
  virtual LRESULT OnSetCursor(const Message& m) { return DefWindowSetCursor(m); }
  virtual void OnKeyDown(int) {}
  virtual void OnKeyUp(int) {}
  virtual void OnMouseWheel() {}
  virtual void Redraw(int) {}
  virtual void ActivateAppHook(bool) { state &= ~(WIND_LEFT_HELD | WIND_RIGHT_HELD); }
  virtual void CaptureTracking(int x, int y);
  virtual LRESULT DefWindowSetCursor(const Message& m);

  bool Exists() const { return exists; }
  uint32_t State() const { return state; }
  void SetState(uint32_t bits) { state |= bits; }
  void ClearState(uint32_t bits) { state &= ~bits; }

 protected:
  void RepairMissedButtonUps(WPARAM buttonsDown);

  bool exists = false;
  // There is one window, and its state word is the one the input rules read.
  uint32_t& state = RawInput.windowState;
};

class CWindMain : public CWind {
 public:
  CWindMain();
  ~CWindMain() override;

  // Creates the game window with its 640 x 480 client area at (x, y).
  int CreateMainWindow(const char* title, int x, int y, bool fullScreen);
  LRESULT WindowProc(const Message& m) override;
  void Paint() override;
  void OnKeyDown(int vk) override;
  void OnKeyUp(int vk) override;
  void Redraw(int) override;
  void RequestClose();

  uint32_t mainFlags = 0;

 private:
  void LatchClick(uint32_t latch, LPARAM where, int32_t* x, int32_t* y);
};

extern CWindMain MainWindow;

// The procedure the game window registers: every message of the game passes
// here first.
LRESULT StaticWindowProcedure(const Message& m);
