// A fixture for the front-end tests: a fresh headless machine, a new game,
// every subsystem at its start, the stand-in fonts and frame buffer.
#pragma once
#include <gtest/gtest.h>

#include "tests/support/test_banks.h"
#include "tests/support/e2e.h"

class FrontTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

using testing_support::LiveTask;
