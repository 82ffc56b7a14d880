// The floors of the game's folders and the arrows between its files. Every
// source may include, call or read only its own floor and the floors below
// it, and no files may reach each other in a loop, even on one floor. An
// arrow runs from a file to another when it includes it, or when it names a
// function or variable that the other's header alone declares; a header and
// its source count as one file. Nothing below app calls into app at run time
// either, so no function of app is ever handed out as a pointer. A failure
// names the file and what it reaches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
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
  for (const Floor& f : FLOORS) {
    const std::string prefix = f.prefix;
    if (path.compare(0, prefix.size(), prefix) == 0) return f.level;
  }
  return -1;
}

// A header and its source are one file of the design: the path without its ending.
std::string UnitOf(const std::string& path) { return path.substr(0, path.rfind('.')); }

// The quoted name of an #include "..." line, or "" for any other line.
std::string QuotedInclude(const std::string& line) {
  size_t p = line.find_first_not_of(" \t");
  if (p == std::string::npos || line[p] != '#') return "";
  p = line.find_first_not_of(" \t", p + 1);
  if (p == std::string::npos || line.compare(p, 7, "include") != 0) return "";
  size_t open = line.find('"', p + 7);
  if (open == std::string::npos) return "";
  size_t close = line.find('"', open + 1);
  if (close == std::string::npos) return "";
  return line.substr(open + 1, close - open - 1);
}

// The text with comments, string and character literals blanked out; the
// lines stay where they were.
std::string CodeOnly(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    if (out.compare(i, 2, "//") == 0) {
      while (i < out.size() && out[i] != '\n') out[i++] = ' ';
    } else if (out.compare(i, 2, "/*") == 0) {
      size_t end = out.find("*/", i + 2);
      end = end == std::string::npos ? out.size() : end + 2;
      for (; i < end; ++i)
        if (out[i] != '\n') out[i] = ' ';
      --i;
    } else if (out[i] == '"' || out[i] == '\'') {
      const char quote = out[i++];
      while (i < out.size() && out[i] != quote && out[i] != '\n') {
        if (out[i] == '\\' && i + 1 < out.size()) out[i++] = ' ';
        out[i++] = ' ';
      }
    }
  }
  return out;
}

// The names a header declares at namespace level for others to use: free
// functions, extern variables and the function pointers of seams; with
// functionsOnly, the free functions a file declares or defines.
std::vector<std::string> DeclaredNames(const std::string& code, bool functionsOnly = false) {
  static const std::regex pointer(R"(^extern\s+[\w:<>\s*&]*\(\s*\*\s*([A-Za-z_]\w*)\s*\))");
  static const std::regex variable(R"(^extern\s+(?:const\s+)?[\w:<>]+(?:\s*[*&]\s*|\s+)([A-Za-z_]\w*)\s*[;\[])");
  static const std::regex function(
      R"(^(?:(?:inline|constexpr|static|\[\[nodiscard\]\])\s+)*(?:const\s+)?[A-Za-z_][\w:<>]*(?:\s*[*&]+\s*|\s+)([A-Za-z_]\w*)\s*\()");
  std::vector<std::string> names;
  std::istringstream in(code);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || std::isspace(static_cast<unsigned char>(line[0]))) continue;  // members, bodies
    std::smatch m;
    if ((!functionsOnly && (std::regex_search(line, m, pointer) || std::regex_search(line, m, variable))) ||
        (line.compare(0, 6, "return") != 0 && std::regex_search(line, m, function)))
      names.push_back(m[1]);
  }
  return names;
}

// Every identifier the code names, but for the types it defines itself (a
// file's own struct Player is not the player's record).
std::set<std::string> NamedIdentifiers(const std::string& code) {
  std::set<std::string> names, ownTypes;
  std::string last;
  for (size_t i = 0; i < code.size();) {
    const unsigned char c = static_cast<unsigned char>(code[i]);
    if (std::isalpha(c) || c == '_') {
      size_t j = i;
      while (j < code.size() && (std::isalnum(static_cast<unsigned char>(code[j])) || code[j] == '_')) ++j;
      const std::string name = code.substr(i, j - i);
      if (last == "struct" || last == "class" || last == "union" || last == "enum") ownTypes.insert(name);
      names.insert(name);
      last = name;
      i = j;
    } else if (std::isdigit(c)) {
      while (i < code.size() && (std::isalnum(static_cast<unsigned char>(code[i])) || code[i] == '_')) ++i;
    } else {
      if (!std::isspace(c)) last.clear();
      ++i;
    }
  }
  for (const std::string& t : ownTypes) names.erase(t);
  return names;
}

struct Arrow {
  std::string to;
  std::string why;  // "includes \"x.h\" at line 3" or "names Foo"
};

// A source or header of the game: its path from the root, its code without
// comments and literals, and its quoted includes by line.
struct Source {
  std::string path, code;
  std::vector<std::pair<int, std::string>> includes;
};

// Every source and header under the game folders of root.
std::vector<Source> ReadSources(const fs::path& root) {
  std::vector<Source> sources;
  for (const Floor& floor : FLOORS) {
    const fs::path top = root / std::string(floor.prefix);
    if (!fs::is_directory(top)) continue;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(top)) {
      const std::string ext = e.path().extension().string();
      if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      Source s;
      s.path = fs::relative(e.path(), root).generic_string();
      std::ifstream in(e.path());
      std::stringstream text;
      text << in.rdbuf();
      s.code = CodeOnly(text.str());
      std::istringstream lines(text.str());
      std::string line;
      for (int number = 1; std::getline(lines, line); ++number) {
        const std::string name = QuotedInclude(line);
        if (!name.empty()) s.includes.push_back({number, name});
      }
      sources.push_back(std::move(s));
    }
  }
  return sources;
}

// The arrows of every file under the game folders of root, by file (header
// and source together), each with what makes it.
std::map<std::string, std::vector<Arrow>> ReadArrows(const fs::path& root) {
  const std::vector<Source> sources = ReadSources(root);
  // A name declared by the headers of two files says nothing about which is meant.
  std::map<std::string, std::set<std::string>> declaredBy;
  for (const Source& s : sources)
    if (s.path.ends_with(".h"))
      for (const std::string& name : DeclaredNames(s.code)) declaredBy[name].insert(UnitOf(s.path));

  std::map<std::string, std::vector<Arrow>> arrows;
  for (const Source& s : sources) {
    const std::string from = UnitOf(s.path);
    std::vector<Arrow>& out = arrows[from];
    for (const auto& [number, name] : s.includes) {
      // A name without a folder is a file beside the includer.
      const std::string target = name.find('/') == std::string::npos ? s.path.substr(0, s.path.rfind('/') + 1) + name : name;
      if (UnitOf(target) != from)
        out.push_back({UnitOf(target), s.path + ":" + std::to_string(number) + ": includes \"" + name + "\""});
    }
    for (const std::string& name : NamedIdentifiers(s.code)) {
      auto owner = declaredBy.find(name);
      if (owner == declaredBy.end() || owner->second.size() != 1 || *owner->second.begin() == from) continue;
      out.push_back({*owner->second.begin(), s.path + ": names " + name});
    }
  }
  return arrows;
}

// Every arrow to a higher floor (or to no floor of the game), as
// "what: (floor n, above its own floor m)".
std::vector<std::string> UpwardArrows(const std::map<std::string, std::vector<Arrow>>& arrows) {
  std::vector<std::string> problems;
  for (const auto& [from, out] : arrows) {
    const int own = FloorOf(from);
    for (const Arrow& a : out) {
      const int floor = FloorOf(a.to);
      if (floor >= 0 && floor <= own) continue;
      problems.push_back(a.why + " (" +
                         (floor < 0 ? std::string("on no floor of the game")
                                    : "floor " + std::to_string(floor) + ", above its own floor " + std::to_string(own)) +
                         ")");
    }
  }
  std::sort(problems.begin(), problems.end());
  problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
  return problems;
}

// Every loop of files that reach each other, one line each: the files of a
// strongly connected group in order, then one arrow of each step round it.
std::vector<std::string> Circles(const std::map<std::string, std::vector<Arrow>>& arrows) {
  std::map<std::string, int> index, low;
  std::vector<std::string> stack;
  std::set<std::string> onStack;
  std::vector<std::vector<std::string>> groups;
  int next = 0;
  std::function<void(const std::string&)> visit = [&](const std::string& v) {
    index[v] = low[v] = next++;
    stack.push_back(v);
    onStack.insert(v);
    auto it = arrows.find(v);
    if (it != arrows.end()) {
      for (const Arrow& a : it->second) {
        if (!index.count(a.to)) {
          visit(a.to);
          low[v] = std::min(low[v], low[a.to]);
        } else if (onStack.count(a.to)) {
          low[v] = std::min(low[v], index[a.to]);
        }
      }
    }
    if (low[v] != index[v]) return;
    std::vector<std::string> group;
    std::string w;
    do {
      w = stack.back();
      stack.pop_back();
      onStack.erase(w);
      group.push_back(w);
    } while (w != v);
    if (group.size() > 1) groups.push_back(group);
  };
  for (const auto& [from, out] : arrows)
    if (!index.count(from)) visit(from);

  std::vector<std::string> circles;
  for (std::vector<std::string>& group : groups) {
    std::sort(group.begin(), group.end());
    const std::set<std::string> inside(group.begin(), group.end());
    std::string line;
    for (const std::string& g : group) line += (line.empty() ? "" : " <-> ") + g;
    line += ":";
    for (const std::string& g : group) {
      std::set<std::string> said;
      for (const Arrow& a : arrows.at(g))
        if (inside.count(a.to) && said.insert(a.to).second) line += " " + a.why + ";";
    }
    circles.push_back(line);
  }
  std::sort(circles.begin(), circles.end());
  return circles;
}

// Every place where app names one of its own functions (declared in its
// headers or defined in its sources) without calling it: a seam below set to
// it, a task or a callback handed down. Whatever keeps such a pointer calls
// into app at run time, and nothing below app may; app calls its own
// functions by name. (Below app, naming them at all is an upward arrow.) As
// "file:line: takes app's Name as a value".
std::vector<std::string> AppFunctionsTakenAsValues(const fs::path& root) {
  std::vector<Source> app = ReadSources(root);
  std::erase_if(app, [](const Source& s) { return FloorOf(s.path) != FloorOf("app/"); });
  std::set<std::string> appFunctions;
  for (const Source& s : app)
    for (const std::string& name : DeclaredNames(s.code, true)) appFunctions.insert(name);

  std::vector<std::string> problems;
  for (const Source& s : app) {
    const std::string& code = s.code;
    int line = 1;
    for (size_t i = 0; i < code.size();) {
      const unsigned char c = static_cast<unsigned char>(code[i]);
      if (c == '\n') ++line;
      if (!std::isalpha(c) && c != '_') {
        // Digits and the rest of a number are skipped whole.
        if (std::isdigit(c))
          while (i < code.size() && (std::isalnum(static_cast<unsigned char>(code[i])) || code[i] == '_')) ++i;
        else
          ++i;
        continue;
      }
      size_t end = i;
      while (end < code.size() && (std::isalnum(static_cast<unsigned char>(code[end])) || code[end] == '_')) ++end;
      const std::string name = code.substr(i, end - i);
      if (appFunctions.count(name)) {
        // Members and names of other namespaces are not app's functions.
        const size_t before = i > 0 ? code.find_last_not_of(" \t\n", i - 1) : std::string::npos;
        const bool qualified = before != std::string::npos &&
                               (code[before] == '.' || code[before] == ':' || (code[before] == '>' && code[before - 1] == '-'));
        const size_t after = code.find_first_not_of(" \t\n", end);
        const bool called = after != std::string::npos && code[after] == '(';
        if (!qualified && !called) problems.push_back(s.path + ":" + std::to_string(line) + ": takes app's " + name + " as a value");
      }
      i = end;
    }
  }
  std::sort(problems.begin(), problems.end());
  return problems;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

TEST(Floors, NoFileReachesAHigherFloor) {
  const std::vector<std::string> problems = UpwardArrows(ReadArrows(KORVEL_SOURCE_DIR));
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(Floors, NoFilesReachEachOtherInALoop) {
  const std::vector<std::string> circles = Circles(ReadArrows(KORVEL_SOURCE_DIR));
  EXPECT_TRUE(circles.empty()) << Joined(circles);
}

TEST(Floors, NoFunctionOfAppIsHandedOutAsAPointer) {
  const std::vector<std::string> problems = AppFunctionsTakenAsValues(KORVEL_SOURCE_DIR);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The guard itself: a planted tree with one arrow of each kind.
class PlantedTree : public ::testing::Test {
 protected:
  void TearDown() override { fs::remove_all(root); }
  std::map<std::string, std::vector<Arrow>> Plant(const std::vector<std::pair<const char*, const char*>>& sources) {
    fs::remove_all(root);
    for (const auto& [path, text] : sources) {
      fs::create_directories((root / path).parent_path());
      std::ofstream(root / path) << text;
    }
    return ReadArrows(root);
  }
  const fs::path root = fs::temp_directory_path() / ("korvel_floors_" + std::to_string(::getpid()));
};

TEST_F(PlantedTree, GuardNamesFileAndLineOfAnUpwardInclude) {
  auto arrows = Plant({
      {"gfx/a.cpp", "// fine\n#include \"gfx/a.h\"\n#include \"services/messagebox.h\"\n#include <cstdio>\n"},
      {"gfx/a.h", "#pragma once\n#include \"platform/platform.h\"\n"},
      {"engine/b.cpp", "#include \"engine/b.h\"\n  #  include \"front/title.h\"\n"},
      {"services/c.cpp", "#include \"app/window.h\"\n"},
      {"sound/d.cpp", "#include \"tools/toolkit/wav.h\"\n"},
      {"app/e.cpp", "#include \"battle/war.h\"\n#include \"services/gamefile.h\"\n"},
      {"battle/f.cpp", "#include \"app/frame.h\"\n#include \"front/buttons.h\"\n"},
  });
  EXPECT_EQ(UpwardArrows(arrows), (std::vector<std::string>{
                                      "battle/f.cpp:1: includes \"app/frame.h\" (floor 9, above its own floor 8)",
                                      "engine/b.cpp:2: includes \"front/title.h\" (floor 7, above its own floor 4)",
                                      "services/c.cpp:1: includes \"app/window.h\" (floor 9, above its own floor 1)",
                                      "sound/d.cpp:1: includes \"tools/toolkit/wav.h\" (on no floor of the game)",
                                  }));
  EXPECT_TRUE(Circles(arrows).empty());
}

// A call up a floor needs no include of its own when the declaration comes in
// through another header; the name gives it away. Names only in comments,
// strings or on members do not count, nor a name two headers declare.
TEST_F(PlantedTree, GuardNamesACallUpAFloorWithoutItsInclude) {
  auto arrows = Plant({
      {"app/shell.h", "#pragma once\n#include \"engine/tasks.h\"\nint ShowTown();\nextern int ShellFlags;\n"},
      {"engine/tasks.h", "#pragma once\nstruct TaskList {\n  int Run();\n};\nint Run();\n"},
      {"engine/tick.cpp", "#include \"engine/tasks.h\"\nint Tick() { return ShowTown(); }\n"},
      {"engine/pacing.cpp", "// ShowTown() is the shell's\nconst char* s = \"ShellFlags\";\nint P() { return Run(); }\n"},
      {"front/town.h", "#pragma once\nint Run();\n"},
      {"gfx/draw.cpp", "int D() { return ShellFlags; }\n"},
  });
  EXPECT_EQ(UpwardArrows(arrows), (std::vector<std::string>{
                                      "engine/tick.cpp: names ShowTown (floor 9, above its own floor 4)",
                                      "gfx/draw.cpp: names ShellFlags (floor 9, above its own floor 2)",
                                  }));
}

// Files that reach each other are a circle even on one floor, whether by
// includes or by calls; a header and its own source are not.
TEST_F(PlantedTree, GuardNamesTheFilesOfACircle) {
  auto arrows = Plant({
      {"battle/move.h", "#pragma once\nint Step(int unit);\n"},
      {"battle/move.cpp", "#include \"battle/move.h\"\n#include \"battle/fight.h\"\nint Step(int u) { return Hit(u); }\n"},
      {"battle/fight.h", "#pragma once\nint Hit(int unit);\n"},
      {"battle/fight.cpp", "#include \"battle/fight.h\"\n#include \"battle/war.h\"\nint Hit(int u) { return u; }\n"},
      {"battle/war.h", "#pragma once\nint Frame();\n"},
      {"battle/war.cpp", "#include \"battle/war.h\"\nint Frame() { return Step(1); }\n"},
      {"front/a.h", "#pragma once\nextern int (*Seam)();\n"},
      {"front/a.cpp", "#include \"front/a.h\"\nint (*Seam)() = nullptr;\n"},
      {"front/b.cpp", "#include \"front/a.h\"\nint B() { return Seam(); }\n"},
  });
  EXPECT_TRUE(UpwardArrows(arrows).empty()) << Joined(UpwardArrows(arrows));
  EXPECT_EQ(Circles(arrows), (std::vector<std::string>{
                                 "battle/fight <-> battle/move <-> battle/war:"
                                 " battle/fight.cpp:2: includes \"battle/war.h\";"
                                 " battle/move.cpp:2: includes \"battle/fight.h\";"
                                 " battle/war.cpp: names Step;",
                             }));
}

// The shell setting a seam below it to its own function, or handing one
// down as a task or a callback, is named; its calls of its own functions,
// members and other namespaces' names that happen to match are not.
TEST_F(PlantedTree, GuardNamesAFunctionOfAppHandedOutAsAPointer) {
  Plant({
      {"engine/screens.h", "#pragma once\nextern int (*ScreenMap)(int screen);\nvoid Ask(int (*checksum)());\n"},
      {"app/map.h", "#pragma once\nint AddScreenTasks(int screen);\nint Checksum();\n"},
      {"app/map.cpp",
       "#include \"app/map.h\"\nnamespace {\nint OwnTask(int) { return 0; }\n}  // namespace\n"
       "int AddScreenTasks(int screen) { return screen + OwnTask(1); }\n"
       "void Install() {\n  ScreenMap = AddScreenTasks;\n  Ask(&Checksum);\n  Add({3, OwnTask, 100, 0});\n}\n"
       "int Frame(Rec r) { return AddScreenTasks (2) + Checksum() + r.Checksum + p->OwnTask; }\n"
       "void Other() { Ask(plat::Checksum); }\n"},
  });
  EXPECT_EQ(AppFunctionsTakenAsValues(root), (std::vector<std::string>{
                                                 "app/map.cpp:7: takes app's AddScreenTasks as a value",
                                                 "app/map.cpp:8: takes app's Checksum as a value",
                                                 "app/map.cpp:9: takes app's OwnTask as a value",
                                             }));
}

}  // namespace
