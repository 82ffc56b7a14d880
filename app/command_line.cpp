// A small hand-written reader of the program's flags: a dozen flags are not
// worth a library.
#include "app/command_line.h"

#include <cstring>

#include "services/exit_codes.h"

namespace {
// Accepts only one or two decimal digits, so no sign, space or overflow gets through, then
// requires 1 to MAX_SCALE: "07" gives 7, "3x" fails at the 'x', and "17" or "0" fail the range
// test; *out is written only on success.
bool ReadScale(const std::string& text, int* out) {
  if (text.empty() || text.size() > 2) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > MAX_SCALE) return false;
  *out = value;
  return true;
}

// Every other field keeps its default, so a BAD result carries nothing but its one error line.
CommandLine Bad(std::string error) {
  CommandLine c;
  c.action = CommandLine::BAD;
  c.error = std::move(error);
  return c;
}
}  // namespace

// Stops at the first bad argument and returns it as BAD, so nothing after it is read.
CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine c;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool hasValue = false;
    size_t eq = arg.find('=');
    // Only a "--" argument is split, at its first '=': "--data=a=b" gives the name "--data" and
    // the value "a=b", while "-h=x" stays whole and ends as an unknown option.
    if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      hasValue = true;
    }
    bool wantsValue =
        arg == "--scale" || arg == "--data" || arg == "--record" || arg == "--replay" || arg == "--present" ||
        arg == "--fit";
    // A bare flag given "=value" (say "--fast=1") is refused rather than having its value dropped.
    if (hasValue && !wantsValue) return Bad("option '" + arg + "' takes no value");
    // Without '=', a flag that wants a value takes the next argument whatever it is, so "--scale
    // --fast" reads "--fast" as the scale and fails there; at the end of argv it is an error.
    if (wantsValue && !hasValue) {
      if (i + 1 >= argc) return Bad("option '" + arg + "' needs a value");
      value = argv[++i];
    }

    // HELP outranks VERSION in either order: --help overwrites VERSION, and --version leaves HELP
    // alone.
    if (arg == "--help" || arg == "-h") {
      c.action = CommandLine::HELP;
    } else if (arg == "--version") {
      if (c.action != CommandLine::HELP) c.action = CommandLine::VERSION;
    } else if (arg == "--fullscreen") {
      c.fullScreen = true;
      c.window = false;
    } else if (arg == "--window") {
      c.window = true;
      c.fullScreen = false;
    } else if (arg == "--scale") {
      if (!ReadScale(value, &c.scale))
        return Bad("bad scale '" + value + "': a whole number from 1 to " + std::to_string(MAX_SCALE));
      // A scale implies a window, but a later --fullscreen still wins and keeps the scale that was
      // read.
      c.window = true;
      c.fullScreen = false;
    } else if (arg == "--data") {
      // Catches "--data=" with nothing after the '='; the same holds for --record and --replay
      // below.
      if (value.empty()) return Bad("option '--data' needs a folder or a data.pac file");
      c.data = value;
    } else if (arg == "--record" || arg == "--replay") {
      if (value.empty()) return Bad("option '" + arg + "' needs a file");
      (arg == "--record" ? c.record : c.replay) = value;
    } else if (arg == "--fast") {
      c.fast = true;
    } else if (arg == "--present") {
      if (value == "auto") {
        c.present = plat::PRESENT_AUTO;
      } else if (value == "gpu") {
        c.present = plat::PRESENT_GPU;
      } else if (value == "software") {
        c.present = plat::PRESENT_SOFTWARE;
      } else {
        return Bad("bad present way '" + value + "': auto, gpu or software");
      }
    } else if (arg == "--fit") {
      if (value == "sharp") {
        c.fit = plat::FIT_SHARP;
      } else if (value == "whole") {
        c.fit = plat::FIT_WHOLE;
      } else {
        return Bad("bad fit '" + value + "': sharp or whole");
      }
    } else {
      return Bad("unknown option '" + arg + "'");
    }
  }
  // These pairings are checked only for a run that plays, so help or version output still appears
  // beside them.
  if (c.action == CommandLine::PLAY) {
    // Recording and replaying at once is refused here, before either file is touched.
    if (!c.record.empty() && !c.replay.empty()) return Bad("'--record' and '--replay' cannot be used together");
    if (c.fast && c.replay.empty()) return Bad("'--fast' goes with '--replay'");
  }
  return c;
}

// The arguments follow the order of the format's conversions: the program name, MAX_SCALE, the
// name twice more for the language example, then the five exit codes.
void PrintUsage(std::FILE* to, const char* program) {
  std::fprintf(to,
               "Usage: %s [options]\n"
               "\n"
               "  --fullscreen   fill the screen (Alt+Enter or F11 switch while playing)\n"
               "  --window       play in a window, at the largest scale that fits\n"
               "  --scale N      play in a window at N times 640 x 480 (1 to %d)\n"
               "  --data PATH    read the game's data from PATH (a folder or a data.pac file)\n"
               "  --record FILE  record this game into FILE, to be played again\n"
               "  --replay FILE  play the game recorded in FILE again (Escape ends it)\n"
               "  --fast         with --replay: as fast as possible, not at the recorded pace\n"
               "  --present WAY  how frames reach the screen: auto (the default: the graphics card,\n"
               "                 unless its OpenGL is a software rasteriser), gpu or software\n"
               "  --fit WAY      how full screen shows the game: sharp (the default: it fills the\n"
               "                 screen's height, scaled up by whole pixels and smoothly down, so\n"
               "                 pixels stay crisp) or whole (whole multiples only, black bars)\n"
               "  --version      print the version and stop\n"
               "  --help         print this text and stop\n"
               "\n"
               "The game's texts are in Japanese when the language is Japanese and in English\n"
               "otherwise. The language is the first Japanese or English entry of LANGUAGE,\n"
               "else that of the locale named by LC_ALL, LC_MESSAGES or LANG (the first one\n"
               "set); LANGUAGE is ignored when the locale is unset, C or POSIX. For example:\n"
               "  LANG=ja_JP.UTF-8 %s    or    LANGUAGE=en %s\n"
               "\n"
               "Exit status:\n"
               "  %d  the game ended (quit, window closed), or a replay ran to its end\n"
               "  %d  a replay's game differed from its recording\n"
               "  %d  a bad option, or a recording that cannot be replayed\n"
               "  %d  data.pac missing, damaged or of another version (after its message),\n"
               "     or the window or memory could not be had\n"
               "  %d  another copy of KORVEL is running (a --replay runs beside it)\n",
               program, MAX_SCALE, program, program, EXIT_GAME_OVER, EXIT_REPLAY_DIFFERS, EXIT_BAD_COMMAND,
               EXIT_FATAL_ERROR, EXIT_ALREADY_RUNNING);
}
