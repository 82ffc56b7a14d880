// The order of the screens:
//   title -> new game (opening) -> town  a new game
//   title -> continue (town)           a continued game
//   town -> departure -> briefing      off to war
//   briefing -> fight -> briefing      the start, and every pause
//   fight -> war end -> town           the war is over (EndWar)
//   war end -> title                   the player fell
// Each screen asks for the next by name; between frames the frame driver
// brings the request here and its tasks are added.
#include "app/screen_map.h"

#include <cstdint>
#include <initializer_list>

#include "battle/battle_view.h"
#include "battle/briefing.h"
#include "battle/end_war.h"
#include "battle/units.h"
#include "battle/war_frame.h"
#include "battle/war_start.h"
#include "engine/screens.h"
#include "engine/tasks.h"
#include "front/buttons.h"
#include "front/title.h"
#include "front/town.h"

namespace {
struct ScreenTask {
  int32_t id;
  TaskProc proc;
  int32_t priority;
};

int AddAll(std::initializer_list<ScreenTask> tasks) {
  for (const ScreenTask& t : tasks)
    if (GameTasks.Add({t.id, t.proc, t.priority, 0}) != 0) return -1;
  return 0;
}
}  // namespace

int AddScreenTasks(int screen) {
  switch (screen) {
    case SCREEN_TITLE:
      return AddAll({{TASK_ID_SCREEN, TitleEnter, TASK_PRIORITY_SCREEN}});
    case SCREEN_NEW_GAME:
      // The title has made the record new; the player's soldier is the war's.
      NewPlayerUnit();
      return AddAll({{TASK_ID_SCREEN, Opening, TASK_PRIORITY_SCREEN}});
    case SCREEN_TOWN:
      return AddAll({{TASK_ID_SCREEN, TownEnter, TASK_PRIORITY_SCREEN}});
    case SCREEN_CONTINUE:
      // The title has taken the record back from its copy; the soldier follows.
      ResumePlayerUnit();
      return AddAll({{TASK_ID_SCREEN, TownEnter, TASK_PRIORITY_SCREEN}});
    case SCREEN_DEPARTURE:
      return AddAll({{TASK_ID_SCREEN, WarStartTask, TASK_PRIORITY_SCREEN}});
    case SCREEN_BRIEFING:
      // The war has opened the briefing itself (BriefingSetup) when it asked.
      return AddAll({{TASK_ID_SCREEN, BriefingScreenTask, TASK_PRIORITY_SCREEN},
                     {TASK_ID_CONTROL, BriefingControlTask, TASK_PRIORITY_CONTROL},
                     {TASK_ID_POINTER, PointerTask, TASK_PRIORITY_POINTER}});
    case SCREEN_FIGHT:
      return AddAll({{TASK_ID_SCREEN, BattleScreenTask, TASK_PRIORITY_SCREEN},
                     {TASK_ID_CONTROL, WarFrame, TASK_PRIORITY_CONTROL},
                     {TASK_ID_POINTER, BattlePointerTask, TASK_PRIORITY_POINTER}});
    case SCREEN_WAR_END:
      return AddAll({{TASK_ID_SCREEN, EndScreenTask, TASK_PRIORITY_SCREEN},
                     {TASK_ID_CONTROL, EndControlTask, TASK_PRIORITY_CONTROL},
                     {TASK_ID_POINTER, PointerTask, TASK_PRIORITY_POINTER}});
    default:
      return -1;
  }
}

int ShowAskedScreen() {
  const int screen = TakeAskedScreen();
  return screen == SCREEN_NONE ? 0 : AddScreenTasks(screen);
}
