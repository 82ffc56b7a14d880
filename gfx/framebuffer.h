// The 640 x 480 frame buffer, the master palette, the remap tables and the
// canvas that presents the frame to the window.
#pragma once
#include <cstdint>

#include "gfx/surface.h"

enum : int { SCREEN_WIDTH = 640, SCREEN_HEIGHT = 480 };
enum : uint8_t { COLOUR_BLACK = 16 };

// One frame-buffer-sized picture of the canvas (only slot 0 exists in the game).
struct DibSlot {
  bool hasBitmap = false;
  uint8_t* bits = nullptr;
  int16_t sourceX = 0;
  int16_t sourceY = 0;
  int16_t width = 0;
  int16_t height = 0;
  int16_t pitch = 0;
};

struct PaletteEntry {
  uint8_t red, green, blue, flags;
};
struct ColourTableEntry {
  uint8_t blue, green, red, reserved;
};

// Holds the frame's pixel slots, the palette and its colour table, and shows
// slot pictures in the window through the platform layer.
class DibCanvas {
 public:
  DibCanvas();
  ~DibCanvas();
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  void ResetFromSystem();
  int AllocSlots(int count);
  int CreateSlot(int index, int width, int height);
  void FreeSlot(int index);
  void FillSlot(int index, uint8_t value);
  uint8_t* SlotBits(int index) const;
  const DibSlot* Slot(int index) const;

  // Presents the slot 1:1 at (x, y) of the window's client area.
  void Present(int index, int x, int y);
  void PresentToWindow(int index, int x, int y) { Present(index, x, y); }
  void RecreatePalette();

  void SetEntry(int index, uint8_t red, uint8_t green, uint8_t blue);
  void GetEntry(int index, uint8_t* red, uint8_t* green, uint8_t* blue) const;
  // The array is indexed from entry 0, not from first.
  void SetRange(const uint8_t* rgb, int first, int last);
  void GetRange(uint8_t* rgb, int first, int last) const;

  int SaveSlotAsBmp(int index, const char* path, const uint8_t* rgb) const;

  uint8_t DisplayDepth() const { return displayDepth; }
  const PaletteEntry* LogicalPalette() const { return logical; }
  const ColourTableEntry* ColourTable() const { return colourTable; }

 private:
  void FreeAllSlots();

  bool paletteCreated = false;
  DibSlot* slots = nullptr;
  PaletteEntry logical[256] = {};
  ColourTableEntry colourTable[256] = {};
  // The colours the palette object holds, refreshed by RecreatePalette; what
  // the window shows.
  uint8_t realised[768] = {};
  int16_t slotCount = 0;
  uint8_t displayDepth = 32;
};

// The game's master palette: 256 (red, green, blue) triplets.
extern uint8_t PaletteRGB[768];
extern DibCanvas GameCanvas;

extern Surface FrameBuffer;
extern Surface ViewArea;
extern PixelBuffer BackBufferPixels;
extern Surface BackBuffer;

// ShadeTable[0] is the identity; ShadeTable[16] maps everything to black.
extern uint8_t ShadeTable[17][256];
extern uint8_t TintTable[14][256];

void BuildColourTables();
void SetGreenRamp();

// Window creation's picture set-up: the canvas slot, FrameBuffer, the system
// banks and the palette. 0, or -1 (start-up then fails).
int CreateFramePictures();
// Game start's picture set-up: ViewArea, glyph widths, green ramp, BackBuffer.
int InitGameGraphics();
