// What the main loop does between two frames besides waiting: it keeps what
// a player who leaves the town without quitting has won, and tells the
// machine when a fight is on and what leaving would save.
#include "app/between_frames.h"

#include "battle/war_frame.h"
#include "engine/tasks.h"
#include "front/town.h"
#include "input/events.h"
#include "platform/platform.h"
#include "player/record.h"
#include "services/replay.h"

void SaveForLeavingPlayer() {
  // A replay leaves where its recording says; its viewer's own leaving only
  // ends it.
  const bool left = ReplayPlaying() ? ReplayPlayerLeftHere() : TakePlayerLeaving();
  // Only the town holds progress that quitting would have saved. A war
  // counts only once it is over, and the title has nothing unsaved.
  if (!left || !TownHoldsProgress()) return;
  RecordLeftSave();
  SaveTownProgress();
}

void ForgetPlayerLeaving() { TakePlayerLeaving(); }

void TellWhatLeavingSaves(bool betweenFrames) {
  if (!betweenFrames || ReplayPlaying() || !TownHoldsProgress()) {
    plat::OfferLeavingSave(nullptr, 0);
    return;
  }
  const PlayerRecord saved = RecordAsSaved();
  plat::OfferLeavingSave(reinterpret_cast<const uint8_t*>(&saved), RECORD_SIZE);
}

void TellWhetherAFightIsOn() {
  Task control;
  plat::OfferWarCommands(GameTasks.Find(TASK_ID_CONTROL, &control) == 0 && control.proc == WarFrame);
}
