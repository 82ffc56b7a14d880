// k_opt.sys and the options dialog's resource and logic.
#include "player/options.h"

#include <cstdio>

#include "services/edition.h"
#include "services/gamefile.h"
#include "services/language.h"
#include "services/messagebox.h"
#include "gfx/archive.h"
#include "platform/options_dialog.h"
#include "player/controls_file.h"
#include "player/controls_page.h"
#include "player/file_replace.h"
#include "player/record.h"
#include "services/game_folders.h"


namespace {
// Dialog 103 as the game was designed with it: ids, texts, dialog units.
constexpr plat::DialogControl HEADING = {-1, PlayerTextMark("チェックの付いた項目が有効になります"), 7, 5, 145, 8};
constexpr plat::DialogControl BOX_MUSIC = {1002, PlayerTextMark("曲を再生する"), 29, 20, 55, 10};
constexpr plat::DialogControl BOX_SOUND = {1003, PlayerTextMark("効果音を再生する"), 29, 35, 67, 10};
constexpr plat::DialogControl BOX_SLOW = {1004, PlayerTextMark("ゲーム速度を遅くする"), 29, 51, 84, 10};
constexpr plat::DialogControl BUTTON_OK = {1, PlayerTextMark("OK"), 55, 69, 52, 21};
constexpr plat::DialogControl CREDIT = {-1, "Copyright (C) 2001-2010 Halvoren", 7, 96, 145, 12};
constexpr const char* CAPTION_FORMAT = PlayerTextMark("KORVEL Ver %s  サウンドの設定");
// Beside OK, in the room the dialog leaves there: the page of keys and pad
// buttons (player/controls_page.h).
constexpr plat::DialogControl BUTTON_CONTROLS = {1005, PlayerTextMark("操作設定…"), 110, 73, 46, 14};

// A control of the dialog with its text in the player's language.
plat::DialogControl Shown(const plat::DialogControl& control) {
  plat::DialogControl shown = control;
  shown.text = PlayerText(control.text);
  return shown;
}

constexpr uint8_t BOX_BITS[plat::OPTIONS_BOX_COUNT] = {OPT_MUSIC, OPT_SOUND, OPT_SLOW};
}  // namespace

uint8_t ReadOptions() {
  GameFile file;
  if (file.Open(BuildDataPath(OPTIONS_FILE_NAME), FILE_READ) != 0) {
    OptionFlags = OPT_DEFAULT;
    WriteOptions(OPT_DEFAULT);
    return OPT_DEFAULT;
  }
  // An empty file delivers nothing; the default stands in for it.
  uint8_t flags = OPT_DEFAULT;
  file.Read(&flags, 1);
  file.Close();
  OptionFlags = flags;
  return flags;
}

int WriteOptions(uint8_t flags) {
  OptionFlags = flags;
  if (ReplaceFile(BuildDataPath(OPTIONS_FILE_NAME), &flags, 1) != 0) {
    ShowMessage(0x80, PlayerText(SAVE_FAILED_TEXT), "KORVEL");
    return -1;
  }
  return 0;
}

int ShowOptionsDialog(uint8_t* flags) {
  char caption[96];
  std::snprintf(caption, sizeof caption, PlayerFormat(CAPTION_FORMAT), CurrentEdition().version);
  plat::OptionsDialogLayout layout = {caption,          "ＭＳ Ｐゴシック",
                                      9,                159,
                                      115,              Shown(HEADING),
                                      {Shown(BOX_MUSIC), Shown(BOX_SOUND), Shown(BOX_SLOW)},
                                      Shown(BUTTON_OK), CREDIT,
                                      Shown(BUTTON_CONTROLS), &TheControlsPage()};
  bool checked[plat::OPTIONS_BOX_COUNT];
  for (int i = 0; i < plat::OPTIONS_BOX_COUNT; ++i) checked[i] = (*flags & BOX_BITS[i]) != 0;
  int closed = plat::RunOptionsDialog(layout, checked);
  // The controls page's OK holds whichever way the dialog closes.
  if (TakeControlsChange()) WriteControlsFile();
  if (closed != 1) return -1;
  // OK takes the three boxes and nothing else: the unused bits are dropped.
  uint8_t chosen = 0;
  for (int i = 0; i < plat::OPTIONS_BOX_COUNT; ++i) {
    if (checked[i]) chosen |= BOX_BITS[i];
  }
  *flags = chosen;
  return 1;
}
