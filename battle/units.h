// Making soldiers: the unit-type templates, a unit made or refreshed from
// them, and the player's own soldier (entry 1 of the unit table) made for a
// new game, made again for a continued one and grown with his levels.
#pragma once
#include <cstdint>

#include "battle/battle_records.h"

// The unit-type templates MakeUnit copies from, one row per type.
extern const Unit UnitTemplates[UNIT_TYPE_COUNT];

// Fills a unit from its type's template, draws its behaviour variant, and
// strengthens the generals by the player's level (and Enemd's at the
// highest territory). Nothing for a null unit.
void MakeUnit(int32_t type, Unit* unit);
// Back to whole for a new war: hit points full, no action, pose, bar or
// arrow steps; the player's soldier takes his attack, hit rate and defence
// from his sword and shield. Nothing for a null unit.
void RefreshUnit(Unit* unit);
// The war's side of a new game (after NewGame): the unit table emptied, the
// squad table cleared and the player's soldier made from the new record.
void NewPlayerUnit();
// The war's side of Continue (after ResumeContinue): the player's soldier
// made again from the record, as whole as his level makes him, and the
// squad table cleared.
void ResumePlayerUnit();
// The war's side of level-ups (GainExperience's count): each gives the
// player's soldier HP_PER_LEVEL more maximum hit points, up to 255, and
// makes him whole.
void GrowPlayerUnit(int levelUps);
// Every squad row cleared and marked unused.
void ClearSquadTable();
