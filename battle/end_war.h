// The end of a war: the penalty of dying, the camera travelling to the fallen
// general, the end banner, the rewards worked out from the kill tallies and
// written into the player record, and the way back to the town or the title.
#pragma once
#include <cstdint>

// Frames the end banner waits before a click may close it, and after which it
// closes by itself; frames the results wait before a click may close them.
enum : int32_t { BANNER_CLICK_AFTER = 20, BANNER_CLOSES_AFTER = 300, RESULTS_CLICK_AFTER = 40 };

// Called once when the war ends: installs the end-of-war screen. 0, or -1.
int EndWar(int outcome);
// EndWar without any screen (the simulator): the camera's target, the death
// penalty (not saved) and the rewards worked out; nothing is drawn, played,
// saved or installed. The rewards are applied later, by
// ApplyRewardsToRecord, as the results screen would. 0.
int EndWarWithoutScreen(int outcome);

// Fills bonusGold, bonusExp and bonusTerritory from the tallies and the record.
void ComputeRewards(int outcome);
// The rewards into the record, without leaving for the town.
void ApplyRewardsToRecord(int outcome);
// ApplyRewardsToRecord, then the town's set-up task. 0, or -1.
int ApplyRewards(int outcome);

int EndScreenTask(int32_t counter);
int EndControlTask(int32_t counter);
void DrawEndBanner();

// The text and window style of an outcome's banner.
const char* EndBannerText(int outcome);
int EndBannerStyle(int outcome);
