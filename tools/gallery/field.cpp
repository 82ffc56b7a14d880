// The war screens as the game draws them: a war set up and fought by the
// game's own logic for a while (the player walking into the enemy), then the
// briefing, the fight, the formation popup, each end banner and the results
// drawn by the battle screen's own code.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "battle/battle_hud.h"
#include "battle/battle_records.h"
#include "battle/battle_view.h"
#include "battle/briefing.h"
#include "battle/briefing_open.h"
#include "battle/end_war.h"
#include "battle/settlement.h"
#include "battle/results.h"
#include "battle/war_frame.h"
#include "battle/war_setup.h"
#include "engine/input_snapshot.h"
#include "engine/random.h"
#include "engine/tick.h"
#include "gfx/draw.h"
#include "gfx/framebuffer.h"
#include "player/record.h"
#include "tools/gallery/gallery.h"

namespace gallery {
namespace {

constexpr uint32_t WAR_SEED = 20260;
// Frames of fighting before the pictures are taken.
constexpr int FIGHT_FRAMES = 420;

// The pointer 100 pixels from the player toward Enemd's general, the left
// button held: he walks into the enemy lines.
WarInput WalkTowardTheEnemy() {
  CellPoint r = PlayerReferencePoint();
  WarInput input;
  input.x = r.x;
  input.y = r.y;
  int general = SquadTable[SQUAD_ENEMD_GENERAL].leader;
  if (!general) return input;
  int dx = UnitTable[general].x - PlayerUnit.x, dy = UnitTable[general].y - PlayerUnit.y;
  if (dx == 0 && dy == 0) return input;
  int len = std::max(std::abs(dx), std::abs(dy));
  input.x = r.x + 100 * dx / len;
  input.y = r.y + 100 * dy / len;
  input.keys = KEY_LEFT_BUTTON;
  return input;
}

// A war of the sample player in his ninth war, fought until both armies are
// engaged.
void FightAWhile() {
  PlayerRecord record = Player;
  record.warCount = 8;
  MakeWar(record, WAR_SEED);
  FieldClip = Surface{FrameBuffer.pixels, FIELD_CLIP_LEFT, FIELD_CLIP_TOP, FIELD_CLIP_WIDTH, FIELD_CLIP_HEIGHT, 640};
  for (int frame = 0; frame < FIGHT_FRAMES; ++frame) {
    ++FrameCount;
    if (StepWar(WalkTowardTheEnemy()).result == STEP_ENDED) break;
  }
  Input = InputState{};
  // The player stands his ground from here on, still able to be drawn.
  if (PlayerUnit.hp == 0) PlayerUnit.hp = 1;
}

}  // namespace

void ComposeBattle(bool briefing, bool formation) {
  FightAWhile();
  std::memset(FrameBuffer.pixels, COLOUR_BLACK, 640 * 480);
  if (briefing) {
    Battle.phase = PH_BRIEFING;
    CountCommanders();
    SumKills();
    BriefingScreenTask(4);
    DrawSysCell(&FrameBuffer, 300, 250, 6, 0, FrameCount);
    return;
  }
  Player.warCount = formation ? 2 : 8;  // the hint of the first wars shows in one picture
  DrawBattle(false);
  CellPoint r = PlayerReferencePoint();
  if (formation) {
    // The right button held with the pointer up and right of the player.
    Input.keys = KEY_RIGHT_BUTTON;
    Input.x = r.x + 90;
    Input.y = r.y - 90;
    Battle.formationShown = 2;
  } else {
    // Walking toward the pointer: the ring segment and the direction pointer.
    Input.keys = KEY_LEFT_BUTTON;
    Input.x = r.x + 110;
    Input.y = r.y - 40;
    Battle.formationShown = -1;
  }
  AimPointer(ReadWarInput());
  BattlePointerTask(0);
  Input = InputState{};
}

void ComposeUnitsOnGround() {
  // Rows: low land at shades 0..3, high land at 0..4, high land at 4 again.
  // Columns 1..11: every figure in the open; 12: the player in the hit
  // flash; 13..17 the player, soldiers and archers of both sides and a
  // mercenary standing in woods. Even rows face west.
  static const int woodsPictures[5] = {0, 7, 3, 8, 1};
  std::memset(BattleGrid, 0, sizeof BattleGrid);
  std::memset(&UnitTable[2], 0, sizeof(Unit) * (UNIT_TABLE_SIZE - 2));
  std::memset(FrameBuffer.pixels, COLOUR_BLACK, 640 * 480);
  int next = 2;
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 20; ++i) {
      GridCell& cell = CellAt(i, j);
      bool high = j >= 4;
      int shade = j < 4 ? j : j < 9 ? j - 4 : 4;
      cell.terrain = static_cast<uint8_t>(((high ? 4 : 0) + 2 * (j % 2) + (i % 2)) | (shade << 4));
      if (i >= 13) cell.cellFlags = CELL_WOODS;
      int picture = i >= 1 && i <= 11 ? i - 1 : i == 12 ? 0 : i >= 13 && i <= 17 ? woodsPictures[i - 13] : -1;
      if (picture < 0) continue;
      Unit& u = UnitTable[next];
      u = Unit{};
      u.picture = static_cast<uint8_t>(picture);
      u.type = UT_KORVEL_SOLDIER;
      u.hp = u.maxHp = 10;
      u.x = static_cast<uint8_t>(i);
      u.y = static_cast<uint8_t>(j);
      u.poseFacing = static_cast<uint8_t>(((j % 2 ? 2 : 6) << 4) | (i == 12 ? POSE_HIT : POSE_NONE));
      cell.unit = static_cast<uint16_t>(next++);
    }
  Battle.unitCount = static_cast<uint16_t>(next);
  Surface window{FrameBuffer.pixels, 32, 16, 576, 320, 640};
  DrawFieldCells(&FrameBuffer, &window, 8, -8, 0, 0, 20, 11);
}

void ComposeEnd(int outcome, bool results) {
  // A death's penalty stays out of the later pictures.
  const PlayerRecord before = Player;
  FightAWhile();
  std::memset(FrameBuffer.pixels, COLOUR_BLACK, 640 * 480);
  Battle.playerKilledGenerals = outcome == WAR_VICTORY ? 1 : 0;
  Battle.playerKilledCaptains = 2;
  Battle.playerKilledSoldiers = 23;
  Battle.mercKilledCaptains = 1;
  Battle.mercKilledSoldiers = 14;
  GameRandom.SeedWith(WAR_SEED + static_cast<uint32_t>(outcome));
  SettleWarEnd(outcome);
  // The camera has reached the fallen general.
  Battle.cameraX = Battle.cameraToX;
  Battle.cameraY = Battle.cameraToY;
  Battle.phase = results ? PH_RESULTS : PH_BANNER;
  FrameCount = 3;
  DrawBattle(true);
  if (results) {
    DrawResults();
  } else {
    DrawEndBanner();
  }
  DrawSysCell(&FrameBuffer, 420, 300, 6, 0, FrameCount);
  Player = before;
}

}  // namespace gallery
