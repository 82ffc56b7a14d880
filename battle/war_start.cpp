// WarStartTask.
#include "battle/war_start.h"

#include "battle/battle_records.h"
#include "battle/battle_view.h"
#include "battle/briefing_open.h"
#include "battle/war_setup.h"
#include "engine/screens.h"
#include "engine/tasks.h"
#include "engine/transition.h"
#include "gfx/framebuffer.h"
#include "gfx/v12.h"
#include "sound/music.h"
#include "sound/sound.h"

namespace {
// Starts a war: sets the field clip, builds the war, starts the war music and fanfare, and fades
// the battle view in with the HUD hidden, then turns the HUD on and shows the briefing. A failed
// set-up or a quit during the fade aborts the task.
constexpr int SCREEN_FRAME = 0;
constexpr int TOP_PICTURE = 3;
constexpr uint16_t FADE_STEP_MS = 50;

int DrawWarView(int32_t) {
  DrawBattle(false);
  return 0;
}

// The top picture stays over the band while the war fades in under it.
int DrawTopPicture(int32_t) {
  BankMain.DrawFast(&FrameBuffer, 0, 0, TOP_PICTURE);
  return 0;
}
}  // namespace

int WarStartTask(int32_t) {
  FieldClip = Surface{FrameBuffer.pixels, FIELD_CLIP_LEFT, FIELD_CLIP_TOP, FIELD_CLIP_WIDTH, FIELD_CLIP_HEIGHT,
                      FrameBuffer.pitch};
  if (StartWar() == -1) return TASK_ABORT;
  PlayTrack(TRACK_WAR, 1);
  PlayEffect(SE_FANFARE, 0);
  Battle.hudOn = 0;
  // The fade covers only a full-width band as tall as the main bank's screen frame.
  Surface band{FrameBuffer.pixels, 0, 0, SCREEN_WIDTH, BankMain.FrameInfo(SCREEN_FRAME).height, FrameBuffer.pitch};
  if (RunTransition(&band, TRANS_BAND_FADE_IN, DrawWarView, FADE_STEP_MS, DrawTopPicture) == TRANSITION_QUIT) return TASK_ABORT;
  Battle.hudOn = 1;
  BriefingSetup();
  ShowScreen(SCREEN_BRIEFING);
  return TASK_END;
}
