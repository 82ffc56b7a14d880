// The canvas behind the frame buffer (pixel slots, palette, colour table and
// presentation), the global pictures and the shade and tint tables.
#include "gfx/framebuffer.h"

#include <cstdlib>
#include <cstring>

#include "services/errors.h"
#include "gfx/archive.h"
#include "platform/platform.h"

// Holds 256 RGB triples. Entries 10-245 come from the system bank's palette in LoadSystemBanks,
// and the rest from the canvas's fixed colours.
uint8_t PaletteRGB[768];
// Built during static initialisation, so ResetFromSystem has already filled the fixed colours
// before anything reads them.
DibCanvas GameCanvas;

Surface FrameBuffer;
Surface ViewArea;
PixelBuffer BackBufferPixels;
Surface BackBuffer;

// Table 0 is the identity, tables 1-15 darken step by step, and table 16 maps every colour to
// COLOUR_BLACK. BlinkLevel picks among tables 0-5.
uint8_t ShadeTable[17][256];
// Tables 0-12 map into the 16-colour ramp starting at 16 * (k + 1); table 13 maps into the ramp at
// 224 that SetGreenRamp fills.
uint8_t TintTable[14][256];

namespace {
// Linux has no display palette to borrow from, so the twenty fixed colours
// around the game's own 236 are ours: dark tones low, light tones high, black
// first and white last as the pictures expect.
constexpr uint8_t SYSTEM_LOW[10][3] = {
    {0, 0, 0},       {120, 16, 16},  {16, 112, 24},  {120, 112, 16},  {20, 28, 120},
    {112, 24, 112},  {16, 108, 116}, {188, 188, 184}, {196, 216, 192}, {160, 196, 236},
};
// These ten colours fill entries 246-255, mirroring SYSTEM_LOW at entries 0-9.
constexpr uint8_t SYSTEM_HIGH[10][3] = {
    {252, 248, 236}, {164, 164, 160}, {124, 124, 124}, {240, 32, 32},  {40, 232, 48},
    {244, 236, 40},  {36, 48, 240},   {232, 40, 232},  {40, 232, 236}, {255, 255, 255},
};
constexpr int SYSTEM_COLOURS = 10;
constexpr int GAME_FIRST = 10;
constexpr int GAME_LAST = 245;
constexpr uint8_t PC_RESERVED = 1;
// Slot sides are kept in int16_t fields, and the width limit leaves room for rounding the pitch up
// to a multiple of 4. For example, width 32764 keeps pitch 32764, while 32765 would round up to
// 32768, which no int16_t can hold.
constexpr int32_t MAX_SLOT_SIDE = 0x7FFF;

bool ValidEntry(int index) { return index >= 0 && index < 256; }
}  // namespace

DibCanvas::DibCanvas() { ResetFromSystem(); }

DibCanvas::~DibCanvas() { FreeAllSlots(); }

void DibCanvas::ResetFromSystem() {
  // What a true-colour display reports: our fixed colours at both ends and
  // nothing in between.
  for (int i = 0; i < 256; ++i) logical[i] = PaletteEntry{0, 0, 0, 0};
  for (int i = 0; i < SYSTEM_COLOURS; ++i) {
    const uint8_t* low = SYSTEM_LOW[i];
    const uint8_t* high = SYSTEM_HIGH[i];
    SetEntry(i, low[0], low[1], low[2]);
    SetEntry(246 + i, high[0], high[1], high[2]);
    // Entries 0-9 and 246-255 are fixed colours, so they carry no reserved flag in either table.
    logical[i].flags = 0;
    logical[246 + i].flags = 0;
    colourTable[i].reserved = 0;
    colourTable[246 + i].reserved = 0;
  }
  for (int i = GAME_FIRST; i <= GAME_LAST; ++i) {
    logical[i].flags = PC_RESERVED;
    colourTable[i].reserved = 1;
  }
  displayDepth = 32;
}

void DibCanvas::FreeAllSlots() {
  for (int i = 0; i < slotCount; ++i) FreeSlot(i);
  std::free(slots);
  slots = nullptr;
  slotCount = 0;
}

// Any existing slots are freed first, so a failed call leaves the canvas with none. A count of 0
// succeeds with no slots, and the upper limit keeps slotCount within int16_t.
int DibCanvas::AllocSlots(int count) {
  FreeAllSlots();
  if (count < 0 || count > 0x7FFF) {
    NoteOutOfMemory();
    return -1;
  }
  if (count == 0) return 0;
  slots = static_cast<DibSlot*>(std::calloc(static_cast<size_t>(count), sizeof(DibSlot)));
  if (!slots) {
    NoteOutOfMemory();
    return -1;
  }
  // Each slot starts as DibSlot{} with no bitmap, so FreeSlot, FillSlot and Present treat it as
  // empty until CreateSlot runs.
  for (int i = 0; i < count; ++i) slots[i] = DibSlot{};
  slotCount = static_cast<int16_t>(count);
  return 0;
}

int DibCanvas::CreateSlot(int index, int width, int height) {
  if (index < 0 || index >= slotCount) return -1;
  // The old bitmap is freed before the sizes are checked, so a failed create leaves the slot empty
  // rather than holding its old picture.
  FreeSlot(index);
  // A side beyond the 16-bit fields could never have been created.
  if (width <= 0 || height <= 0 || width > MAX_SLOT_SIDE - 3 || height > MAX_SLOT_SIDE) {
    NoteOutOfMemory();
    return -1;
  }
  DibSlot& slot = slots[index];
  // Rows are padded to 4 bytes: width 641 gives pitch 644.
  int pitch = (width + 3) / 4 * 4;
  // A fresh section reads as colour 0 everywhere.
  auto* bits = static_cast<uint8_t*>(std::calloc(static_cast<size_t>(pitch) * height, 1));
  if (!bits) {
    NoteOutOfMemory();
    return -1;
  }
  slot.width = static_cast<int16_t>(width);
  slot.height = static_cast<int16_t>(height);
  slot.pitch = static_cast<int16_t>(pitch);
  slot.bits = bits;
  slot.hasBitmap = true;
  return 0;
}

void DibCanvas::FreeSlot(int index) {
  if (!slots || index < 0 || index >= slotCount) return;
  std::free(slots[index].bits);
  slots[index] = DibSlot{};
}

void DibCanvas::FillSlot(int index, uint8_t value) {
  if (index < 0 || index >= slotCount || !slots[index].hasBitmap) return;
  const DibSlot& slot = slots[index];
  // Covers pitch * height bytes, so the row padding is filled too.
  std::memset(slot.bits, value, static_cast<size_t>(slot.pitch) * slot.height);
}

uint8_t* DibCanvas::SlotBits(int index) const {
  if (index < 0 || index >= slotCount) return nullptr;
  return slots[index].bits;
}

const DibSlot* DibCanvas::Slot(int index) const {
  if (index < 0 || index >= slotCount) return nullptr;
  return &slots[index];
}

void DibCanvas::Present(int index, int x, int y) {
  (void)x;
  (void)y;  // the game only ever presents at the client area's corner
  if (index < 0 || index >= slotCount || !slots[index].hasBitmap) return;
  const DibSlot& slot = slots[index];
  // Shows the slot through the realised palette, which reflects colour changes only after
  // RecreatePalette has run.
  plat::Present(slot.bits, slot.width, slot.height, slot.pitch, realised);
}

// SetEntry changes only logical and colourTable. Present reads the realised triples, so colour
// changes show only once this copies them across.
void DibCanvas::RecreatePalette() {
  for (int i = 0; i < 256; ++i) {
    realised[3 * i] = colourTable[i].red;
    realised[3 * i + 1] = colourTable[i].green;
    realised[3 * i + 2] = colourTable[i].blue;
  }
  paletteCreated = true;
}

void DibCanvas::SetEntry(int index, uint8_t red, uint8_t green, uint8_t blue) {
  if (!ValidEntry(index)) return;
  logical[index].red = red;
  logical[index].green = green;
  logical[index].blue = blue;
  colourTable[index].blue = blue;
  colourTable[index].green = green;
  colourTable[index].red = red;
}

void DibCanvas::GetEntry(int index, uint8_t* red, uint8_t* green, uint8_t* blue) const {
  if (!ValidEntry(index)) return;
  *red = logical[index].red;
  *green = logical[index].green;
  *blue = logical[index].blue;
}

void DibCanvas::SetRange(const uint8_t* rgb, int first, int last) {
  // rgb is indexed by absolute entry number, not from first, so the caller's array must reach
  // entry min(last, 255).
  for (int i = first < 0 ? 0 : first; i <= last && i < 256; ++i) SetEntry(i, rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
}

void DibCanvas::GetRange(uint8_t* rgb, int first, int last) const {
  for (int i = first < 0 ? 0 : first; i <= last && i < 256; ++i) GetEntry(i, &rgb[3 * i], &rgb[3 * i + 1], &rgb[3 * i + 2]);
}

void BuildColourTables() {
  for (int c = 0; c < 256; ++c) ShadeTable[0][c] = static_cast<uint8_t>(c);
  for (int t = 1; t <= 15; ++t) {
    uint8_t* table = ShadeTable[t];
    // Colours 0-15 fall into the short ramp 10-15, three steps per entry.
    for (int j = 0; j < 16; ++j) table[j] = static_cast<uint8_t>(10 + (j - (t - 1)) / 3);
    for (int r = 1; r <= 14; ++r) {
      for (int j = 0; j < 16; ++j) {
        int c = 16 * r + j;
        // Within each 16-colour ramp, the darkest t - 1 shades go black and the rest move t - 1
        // steps down. With t = 4, colour 37 becomes 34 and colour 33 becomes black.
        table[c] = static_cast<uint8_t>(j < t - 1 ? COLOUR_BLACK : c - (t - 1));
      }
    }
    for (int c = 240; c < 256; ++c) table[c] = 0;
  }
  std::memset(ShadeTable[16], COLOUR_BLACK, 256);

  for (int k = 0; k < 14; ++k) {
    int base = k < 13 ? 16 * (k + 1) : 224;
    int dim = k < 13 ? 3 : 1;
    for (int c = 0; c < 256; ++c) {
      int step = c % 16 - dim;
      // Keeps a colour's place in its ramp, minus dim, on the table's ramp. For example, table 0
      // maps 0x57 to 16 + (7 - 3) = 20, and table 13 maps 5 to 228.
      TintTable[k][c] = static_cast<uint8_t>(base + (step > 0 ? step : 0));
    }
  }
}

void SetGreenRamp() {
  for (int i = 0; i < 16; ++i) {
    // Entries 224-239 run from (0, 65, 0) up to (30, 140, 30). Only entries 10-245 are then pushed
    // to the canvas.
    uint8_t* entry = &PaletteRGB[3 * (224 + i)];
    entry[0] = static_cast<uint8_t>(2 * i);
    entry[1] = static_cast<uint8_t>(5 * i + 65);
    entry[2] = static_cast<uint8_t>(2 * i);
  }
  GameCanvas.SetRange(PaletteRGB, GAME_FIRST, GAME_LAST);
  GameCanvas.RecreatePalette();
}

int CreateFramePictures() {
  if (GameCanvas.AllocSlots(1) != 0) return -1;
  if (GameCanvas.CreateSlot(0, SCREEN_WIDTH, SCREEN_HEIGHT) != 0) return -1;
  GameCanvas.FillSlot(0, 0);
  // The pitch is written at game start.
  FrameBuffer.pixels = GameCanvas.SlotBits(0);
  FrameBuffer.left = 0;
  FrameBuffer.top = 0;
  FrameBuffer.width = SCREEN_WIDTH;
  FrameBuffer.height = SCREEN_HEIGHT;
  // Order matters here. This seeds all 256 triples with the canvas's fixed colours,
  // LoadSystemBanks then overwrites bytes 30-737 (entries 10-245), and only that range goes back
  // to the canvas.
  GameCanvas.GetRange(PaletteRGB, 0, 255);
  if (LoadSystemBanks() != 0) return -1;
  GameCanvas.SetRange(PaletteRGB, GAME_FIRST, GAME_LAST);
  GameCanvas.RecreatePalette();
  return 0;
}
