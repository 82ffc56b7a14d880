// A war's end settled in the war's record and the player's: the camera's
// start and target, the death penalty, the outcome and phase, the kills
// summed, and the rewards worked out from the tallies and the record, then
// applied. Nothing here is drawn, played, saved or installed.
#pragma once

// The war's own side of its end, done by the step in which it ends: no
// formation shown, the camera's start and its target (the fallen general),
// the death penalty on the record, the phase and outcome, the kills summed
// and the rewards worked out. The rewards are applied later, by
// ApplyRewardsToRecord, as the results screen does.
void SettleWarEnd(int outcome);
// Fills bonusGold, bonusExp and bonusTerritory from the tallies and the record.
void ComputeRewards(int outcome);
// The rewards into the record, without leaving for the town.
void ApplyRewardsToRecord(int outcome);
