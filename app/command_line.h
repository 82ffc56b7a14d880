// The program's few flags: what to do (play, print help or the version, or
// stop on a bad flag) and how to show the game.
#pragma once
#include <cstdio>
#include <string>

#include "platform/platform.h"

struct CommandLine {
  enum Action { PLAY, HELP, VERSION, BAD };
  Action action = PLAY;
  bool fullScreen = false;  // --fullscreen
  bool window = false;      // --window or --scale
  int scale = 0;            // --scale N; 0 when not given
  std::string data;         // --data PATH; empty when not given
  std::string record;       // --record FILE: record this run
  std::string replay;       // --replay FILE: play a recording again
  bool fast = false;        // --fast: replay as fast as possible
  plat::PresentPath present = plat::PRESENT_AUTO;  // --present auto|gpu|software
  plat::FrameFit fit = plat::FIT_SHARP;            // --fit sharp|whole
  std::string error;        // the one line said about a BAD command line
};

inline constexpr int MAX_SCALE = 16;

// Reads argv[1..argc-1]. Flags may come in any order; the last of
// --fullscreen and --window wins. "--flag=value" is the same as "--flag value".
CommandLine ParseCommandLine(int argc, const char* const* argv);

// The usage text, program named as given.
void PrintUsage(std::FILE* to, const char* program);
