// The global unit and squad tables.
#include "player/unit.h"

Unit UnitTable[UNIT_TABLE_SIZE];
Squad SquadTable[SQUAD_TABLE_SIZE];
Unit& PlayerUnit = UnitTable[1];
