// The frame driver's side of the war's step: the sounds and pad rumbles a
// step asked for are played in the order asked, once, and a war that ended in
// it is carried out between frames (EndWar), which asks for the end screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "app/war_actions.h"
#include "battle/battle_records.h"
#include "battle/reset.h"
#include "battle/war_step.h"
#include "engine/input_snapshot.h"
#include "engine/screens.h"
#include "input/pad.h"
#include "platform/headless/audio_script.h"
#include "player/record.h"
#include "sound/sound.h"
#include "tests/support/player_files.h"

namespace {

// A 16-bit mono wave image of `seconds` of a steady tone.
std::vector<uint8_t> ToneWave(int seconds) {
  const uint32_t rate = 8000, data = rate * 2 * seconds;
  std::vector<uint8_t> w(44 + data);
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) w[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  auto put16 = [&](size_t at, uint16_t v) {
    w[at] = static_cast<uint8_t>(v);
    w[at + 1] = static_cast<uint8_t>(v >> 8);
  };
  std::memcpy(&w[0], "RIFF", 4);
  put32(4, 36 + data);
  std::memcpy(&w[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, 1);
  put32(24, rate);
  put32(28, rate * 2);
  put16(32, 2);
  put16(34, 16);
  std::memcpy(&w[36], "data", 4);
  put32(40, data);
  for (uint32_t i = 0; i < data / 2; ++i) put16(44 + 2 * i, static_cast<uint16_t>((i / 20) % 2 ? 3000 : -3000));
  return w;
}

class WarActionsTest : public PlayerFiles {
 protected:
  void SetUp() override {
    PlayerFiles::SetUp();
    ResetBattleState();
    NewGame();
    ASSERT_EQ(InitSound(), 0);
    std::vector<uint8_t> wave = ToneWave(2);
    for (int n = 0; n < EFFECT_COUNT; ++n) {
      auto* copy = static_cast<uint8_t*>(std::malloc(wave.size()));
      std::memcpy(copy, wave.data(), wave.size());
      ASSERT_EQ(LoadWave(n, copy, static_cast<uint32_t>(wave.size())), 0);
    }
    TakeAskedScreen();
  }
  void TearDown() override {
    TakeAskedScreen();
    ForgetWarStep();
    ReleaseSound();
    SoundFlags = 0;
    PlayerFiles::TearDown();
  }
  // The effects the log shows started from entry `from` on, in order.
  static std::vector<int> PlayedSince(size_t from) {
    std::vector<int> played;
    const auto& log = headless::AudioLog();
    for (size_t i = from; i < log.size(); ++i)
      if (log[i].action == headless::AudioAction::PLAY && log[i].channel < EFFECT_COUNT) played.push_back(log[i].channel);
    return played;
  }
};

TEST_F(WarActionsTest, NothingHandedOverPlaysNothing) {
  const size_t before = headless::AudioLog().size();
  EXPECT_EQ(ActOnWarStep(), 0);
  EXPECT_EQ(headless::AudioLog().size(), before);
  EXPECT_EQ(TakeAskedScreen(), SCREEN_NONE);
}

TEST_F(WarActionsTest, TheStepsSoundsAndRumblesArePlayedInTheOrderAskedAndOnlyOnce) {
  WarStep step;
  step.cues.Effect(SE_PLAYER_HURT);
  step.cues.Rumble(2, 2);
  step.cues.Effect(SE_SWORD_HIT);
  step.cues.Rumble(1, 0);
  step.cues.Effect(SE_PLAYER_HURT);  // asked twice in a frame: started twice
  HandOverWarStep(step);
  const size_t before = headless::AudioLog().size();
  EXPECT_EQ(ActOnWarStep(), 0);
  EXPECT_EQ(PlayedSince(before), (std::vector<int>{SE_PLAYER_HURT, SE_SWORD_HIT, SE_PLAYER_HURT}));
  // Level 2 runs the right motor 10 frames; the left, started again at level
  // 1, runs 7.
  VibrationState v = CurrentVibration();
  EXPECT_EQ(v.leftFrames, 7);
  EXPECT_EQ(v.rightFrames, 10);
  EXPECT_EQ(TakeAskedScreen(), SCREEN_NONE);
  // Taken once: the next frame's driver finds nothing.
  const size_t after = headless::AudioLog().size();
  EXPECT_EQ(ActOnWarStep(), 0);
  EXPECT_EQ(headless::AudioLog().size(), after);
}

TEST_F(WarActionsTest, AWarThatEndedIsCarriedOutAfterItsSoundsAndRumbles) {
  struct Case {
    int outcome;
    std::vector<int> effects;  // the blow's, then the end's own
  } cases[] = {
      {WAR_DRAW, {SE_FANFARE}},
      {WAR_PLAYER_DIED, {SE_PLAYER_HURT, SE_PLAYER_DEATH}},
      {WAR_GENERAL_DIED, {SE_KORVEL_GENERAL_DEATH}},
      {WAR_VICTORY, {SE_ENEMD_GENERAL_DEATH}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(PathOf(SAVE_FILE_NAME));
    Input.keys = KEY_LEFT_BUTTON;
    WarStep step;
    step.result = STEP_ENDED;
    step.outcome = c.outcome;
    if (c.outcome == WAR_PLAYER_DIED) {
      step.cues.Effect(SE_PLAYER_HURT);
      step.cues.Rumble(2, 2);
      step.cues.Effect(SE_PLAYER_DEATH);
      step.cues.Rumble(3, 3);
    } else if (c.outcome == WAR_GENERAL_DIED) {
      step.cues.Effect(SE_KORVEL_GENERAL_DEATH);
    } else if (c.outcome == WAR_VICTORY) {
      step.cues.Effect(SE_ENEMD_GENERAL_DEATH);
    }
    HandOverWarStep(step);
    const size_t before = headless::AudioLog().size();
    EXPECT_EQ(ActOnWarStep(), 0) << c.outcome;
    EXPECT_EQ(PlayedSince(before), c.effects) << c.outcome;
    // EndWar followed: the input forgotten (the death's rumble stopped with
    // it) and the end screen asked for.
    EXPECT_EQ(Input.keys, 0) << c.outcome;
    VibrationState v = CurrentVibration();
    EXPECT_EQ(v.leftFrames, 0) << c.outcome;
    EXPECT_EQ(TakeAskedScreen(), SCREEN_WAR_END) << c.outcome;
    // Only a death is saved at once (the step has already taken its penalty).
    EXPECT_EQ(Exists(SAVE_FILE_NAME), c.outcome == WAR_PLAYER_DIED) << c.outcome;
  }
}

}  // namespace
