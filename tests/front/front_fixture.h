// A fixture for the front-end tests: a fresh headless machine, a new game,
// an empty task list and button group, the stand-in fonts and frame buffer.
#pragma once
#include <gtest/gtest.h>

#include "tests/front/test_banks.h"

class FrontTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// The live control task's procedure after the queued requests are applied
// (runs the task list once with no input).
using TaskProcPtr = int (*)(int32_t);
TaskProcPtr LiveTask(int32_t id);
