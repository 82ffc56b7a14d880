// The floors of the game's folders: every source may include only its own
// floor and the floors below it. A failure names the file, the line and the
// include that reaches up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// From the ground up.
struct Floor {
  const char* prefix;
  int level;
};
constexpr Floor FLOORS[] = {
    {"platform/", 0}, {"services/", 1}, {"gfx/", 2},    {"input/", 3}, {"engine/", 4},
    {"sound/", 5},    {"player/", 6},   {"front/", 7},  {"battle/", 8}, {"app/", 9},
};

// The floor of a path relative to the source root, or -1 for none.
int FloorOf(const std::string& path) {
  int level = -1;
  size_t longest = 0;
  for (const Floor& f : FLOORS) {
    std::string prefix = f.prefix;
    if (path.compare(0, prefix.size(), prefix) == 0 && prefix.size() > longest) {
      longest = prefix.size();
      level = f.level;
    }
  }
  return level;
}

// The quoted name of an #include "..." line, or "" for any other line.
std::string QuotedInclude(const std::string& line) {
  size_t p = line.find_first_not_of(" \t");
  if (p == std::string::npos || line[p] != '#') return "";
  p = line.find_first_not_of(" \t", p + 1);
  if (line.compare(p, 7, "include") != 0) return "";
  size_t open = line.find('"', p + 7);
  if (open == std::string::npos) return "";
  size_t close = line.find('"', open + 1);
  if (close == std::string::npos) return "";
  return line.substr(open + 1, close - open - 1);
}

// Every include of a higher floor (or of no floor) under the game folders
// of root, as "file:line: includes name".
std::vector<std::string> UpwardIncludes(const fs::path& root) {
  std::vector<std::string> problems;
  for (const char* top : {"platform", "services", "app", "gfx", "input", "engine", "sound", "player", "front", "battle"}) {
    if (!fs::is_directory(root / top)) continue;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / top)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string file = fs::relative(e.path(), root).generic_string();
      const int own = FloorOf(file);
      std::ifstream in(e.path());
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        const std::string name = QuotedInclude(line);
        if (name.empty()) continue;
        // A name without a folder is a file beside the includer.
        const std::string target = name.find('/') == std::string::npos ? file.substr(0, file.rfind('/') + 1) + name : name;
        const int floor = FloorOf(target);
        if (floor < 0 || floor > own)
          problems.push_back(file + ":" + std::to_string(number) + ": includes \"" + name + "\" (" +
                             (floor < 0 ? std::string("on no floor of the game")
                                        : "floor " + std::to_string(floor) + ", above its own floor " +
                                              std::to_string(own)) +
                             ")");
      }
    }
  }
  return problems;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(IncludeFloors, NoSourceIncludesAHigherFloor) {
  const std::vector<std::string> problems = UpwardIncludes(KORVEL_SOURCE_DIR);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The guard itself: a planted tree with one include of each kind.
TEST(IncludeFloors, GuardNamesFileAndLineOfAnUpwardInclude) {
  const fs::path root = fs::temp_directory_path() / ("korvel_floors_" + std::to_string(::getpid()));
  fs::remove_all(root);
  struct Source {
    const char* path;
    const char* text;
  } sources[] = {
      {"gfx/a.cpp", "// fine\n#include \"gfx/a.h\"\n#include \"services/messagebox.h\"\n#include <cstdio>\n"},
      {"gfx/a.h", "#pragma once\n#include \"platform/platform.h\"\n"},
      {"engine/b.cpp", "#include \"engine/b.h\"\n  #  include \"front/title.h\"\n"},
      {"services/c.cpp", "#include \"app/window.h\"\n"},
      {"sound/d.cpp", "#include \"tools/toolkit/wav.h\"\n"},
      {"app/e.cpp", "#include \"battle/war.h\"\n#include \"services/gamefile.h\"\n"},
      {"battle/f.cpp", "#include \"app/frame.h\"\n#include \"front/buttons.h\"\n"},
  };
  for (const Source& s : sources) {
    fs::create_directories((root / s.path).parent_path());
    std::ofstream(root / s.path) << s.text;
  }
  std::vector<std::string> problems = UpwardIncludes(root);
  std::sort(problems.begin(), problems.end());
  fs::remove_all(root);
  EXPECT_EQ(problems, (std::vector<std::string>{
                          "battle/f.cpp:1: includes \"app/frame.h\" (floor 9, above its own floor 8)",
                          "engine/b.cpp:2: includes \"front/title.h\" (floor 7, above its own floor 4)",
                          "services/c.cpp:1: includes \"app/window.h\" (floor 9, above its own floor 1)",
                          "sound/d.cpp:1: includes \"tools/toolkit/wav.h\" (on no floor of the game)",
                      }));
}

}  // namespace
