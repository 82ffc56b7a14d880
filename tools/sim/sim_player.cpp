// The pointer 100 pixels from the player's reference point toward the Enemd
// general with the left button held, or on the reference point itself.
#include "tools/sim/sim_player.h"

#include <cmath>

#include "battle/battle_records.h"
#include "battle/war_frame.h"
#include "engine/key_bindings.h"

WarInput SimulatedPlayerInput(bool attack) {
  CellPoint r = PlayerReferencePoint();
  WarInput input;
  input.x = r.x;
  input.y = r.y;
  int general = SquadTable[SQUAD_ENEMD_GENERAL].leader;
  if (attack && general != 0) {
    int dx = UnitTable[general].x - PlayerUnit.x;
    int dy = UnitTable[general].y - PlayerUnit.y;
    double length = std::sqrt(static_cast<double>(dx * dx + dy * dy));
    if (length > 0) {
      input.keys = KEY_LEFT_BUTTON;
      input.x = r.x + static_cast<int>(std::lround(100.0 * dx / length));
      input.y = r.y + static_cast<int>(std::lround(100.0 * dy / length));
    }
  }
  AimPointer(input);
  return input;
}
