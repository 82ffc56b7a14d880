// The bank loaders: one bank or block from the archive, and the batches that
// start-up, the title and the town load.
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "services/errors.h"
#include "gfx/archive.h"
#include "gfx/framebuffer.h"
#include "gfx/v12.h"

namespace {
// Only the game's own entries 10-245 come from the system bank's palette.
constexpr size_t GAME_PALETTE_OFFSET = 3 * 10;
constexpr size_t GAME_PALETTE_BYTES = 3 * 236;

// The member's bytes, or null; opens and closes the archive around the load
// when no batch has it open.
uint8_t* LoadMember(const char* archivePath, uint32_t* size) {
  bool opened = false;
  if (!GameArchive.IsOpen()) {
    if (OpenGameArchive() != 0) return nullptr;
    opened = true;
  }
  uint8_t* block = GameArchive.Load(archivePath, size);
  if (opened) CloseGameArchive();
  return block == PACK_NOT_FOUND ? nullptr : block;
}
}  // namespace

namespace {
struct BankEntry {
  const char* archivePath;
  CV12* bank;
};

// Banks loaded after start-up: a damaged data.pac would otherwise end the game
// without a word, so the player is told what start-up would have told.
int LoadBatch(std::initializer_list<BankEntry> banks) {
  if (OpenGameArchive() != 0) {
    NoteBadData();
    return -1;
  }
  int result = 0;
  for (const BankEntry& e : banks) {
    if (LoadBank(e.archivePath, e.bank) != 0) {
      result = -1;
      break;
    }
  }
  CloseGameArchive();
  if (result != 0) {
    ShowArchiveMessage();
    NoteBadData();  // the game ends on it, and says so in its exit code
  }
  return result;
}
}  // namespace

int LoadBank(const char* archivePath, CV12* bank) {
  uint32_t size = 0;
  uint8_t* block = LoadMember(archivePath, &size);
  if (!block) return -1;
  // A damaged bank is as good as a missing one: the bank keeps what it held.
  if (!V12IsSound(block, size)) {
    std::free(block);
    return -1;
  }
  bank->Attach(block, static_cast<int32_t>(size));
  return 0;
}

int LoadBlock(const char* archivePath, MemBlock* block) {
  uint32_t size = 0;
  uint8_t* data = LoadMember(archivePath, &size);
  if (!data) return -1;
  block->Adopt(data, static_cast<int32_t>(size));
  return 0;
}

int LoadSystemBanks() {
  if (OpenGameArchive() != 0) return -1;
  if (LoadBank("Data\\sys.v12", &BankSys) != 0) return -1;
  if (LoadBank("Data\\font_n.v12", &BankFontN) != 0) return -1;
  if (LoadBank("Data\\font_s.v12", &BankFontS) != 0) return -1;
  if (LoadBank("Data\\num_n.v12", &BankNumN) != 0) return -1;
  if (LoadBank("Data\\title.v12", &BankMain) != 0) return -1;
  // The game's colours come from the palette that the system bank's first
  // frame names; a system bank without frames has none to give.
  if (BankSys.NumFrames() == 0) return -1;
  const uint8_t* palette = BankSys.Palette(BankSys.FrameInfo(0).palette);
  if (!palette) return -1;
  std::memcpy(PaletteRGB + GAME_PALETTE_OFFSET, palette + GAME_PALETTE_OFFSET, GAME_PALETTE_BYTES);
  CloseGameArchive();
  return 0;
}

int ReloadTitleBank() {
  // The half-body bank stays until the town replaces it.
  BankChr.Unload();
  BankBg.Unload();
  BankYa.Unload();
  BankForm.Unload();
  BankEn.Unload();
  return LoadBatch({{"Data\\title.v12", &BankMain}});
}

int LoadGameBanks() {
  return LoadBatch({{"Data\\mainBG.v12", &BankMain},
                    {"Data\\chr.v12", &BankChr},
                    {"Data\\chrH.v12", &BankChrH},
                    {"Data\\bg.v12", &BankBg},
                    {"Data\\ya.v12", &BankYa},
                    {"Data\\form.v12", &BankForm},
                    {"Data\\en.v12", &BankEn}});
}
