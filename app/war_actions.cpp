// ActOnWarStep: the war's step carried out between frames, as the frame
// driver acts on whatever a screen returns.
#include "app/war_actions.h"

#include "battle/end_war.h"
#include "battle/war_step.h"
#include "input/pad.h"
#include "sound/sound.h"

int ActOnWarStep() {
  const WarStep* step = TakeWarStep();
  if (!step) return 0;
  for (int i = 0; i < step->cues.count; ++i) {
    const WarCue& cue = step->cues.list[i];
    if (cue.kind == CUE_EFFECT) {
      PlayEffect(cue.a, 0);
    } else {
      StartVibration(cue.a, cue.b);
    }
  }
  if (step->result == STEP_ENDED) return EndWar(step->outcome);
  return 0;
}
