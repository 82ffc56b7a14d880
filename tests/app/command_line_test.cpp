// The program's flags: what each command line asks for, and the one line said
// about a bad one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"

namespace {

// The game's command line with these arguments after the program name; shown
// gets them in one line, for naming the case that failed.
CommandLine Parse(const std::vector<const char*>& args, std::string* shown) {
  // The program name comes first; the {} case parses with no error, so it is not taken for an
  // option.
  std::vector<const char*> argv{"korvel"};
  argv.insert(argv.end(), args.begin(), args.end());
  // Each argument is followed by a space: {"--scale", "3"} shows as "--scale 3 ".
  for (const char* a : args) *shown += std::string(a) + " ";
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// The fields after action and error are compared only on lines that are not BAD.
struct FlagCase {
  std::vector<const char*> args;  // after the program name
  CommandLine::Action action;
  bool fullScreen;
  bool window;
  int scale;
  const char* data;
  const char* error;
};

// Cases show that the later of --fullscreen and --window wins, that --scale alone turns window on,
// that --help wins after --version, and that scale must lie in 1 to 16.
const FlagCase CASES[] = {
    {{}, CommandLine::PLAY, false, false, 0, "", ""},
    {{"--help"}, CommandLine::HELP, false, false, 0, "", ""},
    {{"-h"}, CommandLine::HELP, false, false, 0, "", ""},
    {{"--version"}, CommandLine::VERSION, false, false, 0, "", ""},
    {{"--version", "--help"}, CommandLine::HELP, false, false, 0, "", ""},
    {{"--fullscreen"}, CommandLine::PLAY, true, false, 0, "", ""},
    {{"--window"}, CommandLine::PLAY, false, true, 0, "", ""},
    {{"--fullscreen", "--window"}, CommandLine::PLAY, false, true, 0, "", ""},
    {{"--window", "--fullscreen"}, CommandLine::PLAY, true, false, 0, "", ""},
    {{"--scale", "3"}, CommandLine::PLAY, false, true, 3, "", ""},
    {{"--scale=2"}, CommandLine::PLAY, false, true, 2, "", ""},
    {{"--scale", "16"}, CommandLine::PLAY, false, true, 16, "", ""},
    // The scale is kept for coming back from full screen.
    {{"--scale", "2", "--fullscreen"}, CommandLine::PLAY, true, false, 2, "", ""},
    {{"--data", "/opt/k/data.pac"}, CommandLine::PLAY, false, false, 0, "/opt/k/data.pac", ""},
    {{"--data=../share/korvel"}, CommandLine::PLAY, false, false, 0, "../share/korvel", ""},
    // Bad ones.
    {{"--bogus"}, CommandLine::BAD, false, false, 0, "", "unknown option '--bogus'"},
    {{"-f"}, CommandLine::BAD, false, false, 0, "", "unknown option '-f'"},
    {{"game.sav"}, CommandLine::BAD, false, false, 0, "", "unknown option 'game.sav'"},
    {{"--scale"}, CommandLine::BAD, false, false, 0, "", "option '--scale' needs a value"},
    {{"--scale", "0"}, CommandLine::BAD, false, false, 0, "", "bad scale '0': a whole number from 1 to 16"},
    {{"--scale", "17"}, CommandLine::BAD, false, false, 0, "", "bad scale '17': a whole number from 1 to 16"},
    {{"--scale", "-2"}, CommandLine::BAD, false, false, 0, "", "bad scale '-2': a whole number from 1 to 16"},
    {{"--scale", "2x"}, CommandLine::BAD, false, false, 0, "", "bad scale '2x': a whole number from 1 to 16"},
    {{"--scale", ""}, CommandLine::BAD, false, false, 0, "", "bad scale '': a whole number from 1 to 16"},
    {{"--scale", "99999999999"}, CommandLine::BAD, false, false, 0, "", "bad scale '99999999999': a whole number from 1 to 16"},
    {{"--data"}, CommandLine::BAD, false, false, 0, "", "option '--data' needs a value"},
    {{"--data="}, CommandLine::BAD, false, false, 0, "", "option '--data' needs a folder or a data.pac file"},
    {{"--fullscreen=yes"}, CommandLine::BAD, false, false, 0, "", "option '--fullscreen' takes no value"},
    // A bad flag after a good one still stops the program.
    {{"--help", "--nope"}, CommandLine::BAD, false, false, 0, "", "unknown option '--nope'"},
};

// record and replay are "" when the line names no file.
struct ReplayFlagCase {
  std::vector<const char*> args;
  const char* record;
  const char* replay;
  bool fast;
  const char* error;  // "" when the line is good
};

// --fast is accepted before --replay as well as after it, and a line naming both --record and
// --replay is refused.
const ReplayFlagCase REPLAY_CASES[] = {
    {{"--record", "war.krec"}, "war.krec", "", false, ""},
    {{"--record=a b.krec", "--window"}, "a b.krec", "", false, ""},
    {{"--replay", "war.krec"}, "", "war.krec", false, ""},
    {{"--fast", "--replay", "war.krec"}, "", "war.krec", true, ""},
    {{"--replay=w", "--fast", "--scale", "2"}, "", "w", true, ""},
    {{"--record"}, "", "", false, "option '--record' needs a value"},
    {{"--replay="}, "", "", false, "option '--replay' needs a file"},
    {{"--fast"}, "", "", false, "'--fast' goes with '--replay'"},
    {{"--fast=1", "--replay", "w"}, "", "", false, "option '--fast' takes no value"},
    {{"--record", "a", "--replay", "b"}, "", "", false, "'--record' and '--replay' cannot be used together"},
};

// On a bad line only the error and action are checked; the file names and fast are compared on
// good lines alone.
TEST(ParseCommandLine, RecordAndReplayFlags) {
  for (const ReplayFlagCase& c : REPLAY_CASES) {
    std::string shown;
    CommandLine line = Parse(c.args, &shown);
    EXPECT_EQ(line.error, c.error) << shown;
    // A non-empty expected error marks the line as bad.
    if (*c.error) {
      EXPECT_EQ(line.action, CommandLine::BAD) << shown;
      continue;
    }
    EXPECT_EQ(line.action, CommandLine::PLAY) << shown;
    EXPECT_EQ(line.record, c.record) << shown;
    EXPECT_EQ(line.replay, c.replay) << shown;
    EXPECT_EQ(line.fast, c.fast) << shown;
  }
}

struct PresentFlagCase {
  std::vector<const char*> args;
  plat::PresentPath present;
  const char* error;
};

// The later --present wins, the names are matched with case, so "GPU" is refused, and with no flag
// the way is auto.
const PresentFlagCase PRESENT_CASES[] = {
    {{}, plat::PRESENT_AUTO, ""},
    {{"--present", "gpu"}, plat::PRESENT_GPU, ""},
    {{"--present=software"}, plat::PRESENT_SOFTWARE, ""},
    {{"--present", "software", "--present", "auto"}, plat::PRESENT_AUTO, ""},
    {{"--present", "gpu", "--fullscreen"}, plat::PRESENT_GPU, ""},
    {{"--present"}, plat::PRESENT_AUTO, "option '--present' needs a value"},
    {{"--present", "GPU"}, plat::PRESENT_AUTO, "bad present way 'GPU': auto, gpu or software"},
    {{"--present="}, plat::PRESENT_AUTO, "bad present way '': auto, gpu or software"},
};

// Both action and error are checked on every line; present is compared only when no error is
// expected.
TEST(ParseCommandLine, PresentFlag) {
  for (const PresentFlagCase& c : PRESENT_CASES) {
    std::string shown;
    CommandLine line = Parse(c.args, &shown);
    EXPECT_EQ(line.error, c.error) << shown;
    EXPECT_EQ(line.action, *c.error ? CommandLine::BAD : CommandLine::PLAY) << shown;
    if (!*c.error) EXPECT_EQ(line.present, c.present) << shown;
  }
}

struct FitFlagCase {
  std::vector<const char*> args;
  plat::FrameFit fit;
  const char* error;
};

// Full screen fills the screen sharply unless whole multiples are asked for.
const FitFlagCase FIT_CASES[] = {
    {{}, plat::FIT_SHARP, ""},
    {{"--fit", "whole"}, plat::FIT_WHOLE, ""},
    {{"--fit=sharp", "--fullscreen"}, plat::FIT_SHARP, ""},
    {{"--fit", "whole", "--fit", "sharp"}, plat::FIT_SHARP, ""},
    {{"--fit"}, plat::FIT_SHARP, "option '--fit' needs a value"},
    {{"--fit", "nearest"}, plat::FIT_SHARP, "bad fit 'nearest': sharp or whole"},
    {{"--fit="}, plat::FIT_SHARP, "bad fit '': sharp or whole"},
};

// Same shape as PresentFlag: fit is compared only on good lines.
TEST(ParseCommandLine, FitFlag) {
  for (const FitFlagCase& c : FIT_CASES) {
    std::string shown;
    CommandLine line = Parse(c.args, &shown);
    EXPECT_EQ(line.error, c.error) << shown;
    EXPECT_EQ(line.action, *c.error ? CommandLine::BAD : CommandLine::PLAY) << shown;
    if (!*c.error) EXPECT_EQ(line.fit, c.fit) << shown;
  }
}

// Runs CASES: action and error on every line, the window, scale and data fields only when the
// action is not BAD.
TEST(ParseCommandLine, EveryFlagAndEveryBadValue) {
  for (const FlagCase& c : CASES) {
    std::string shown;
    CommandLine line = Parse(c.args, &shown);
    EXPECT_EQ(line.action, c.action) << shown;
    EXPECT_EQ(line.error, c.error) << shown;
    if (c.action == CommandLine::BAD) continue;
    EXPECT_EQ(line.fullScreen, c.fullScreen) << shown;
    EXPECT_EQ(line.window, c.window) << shown;
    EXPECT_EQ(line.scale, c.scale) << shown;
    EXPECT_EQ(line.data, c.data) << shown;
  }
}

}  // namespace
