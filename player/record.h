// The player record: everything remembered about the player between wars and
// runs, its 88-byte save file "k_save.dat", the copy Continue resumes from,
// levels and rank, and the making of battle units from their templates.
#pragma once
#include <cstdint>

#include "services/language.h"
#include "player/equipment.h"
#include "player/player_record.h"
#include "player/unit.h"

inline constexpr const char* SAVE_FAILED_TEXT = PlayerTextMark("SAVEに失敗しました");
inline constexpr const char* BAD_SAVE_TEXT =
    PlayerTextMark("SAVEデータに不正な値が含まれていました！\n値を初期化します。");
// Said once when a damaged save (short, unreadable, failed checksum) is set
// aside: what happened, where the old file is kept, and that a new game starts.
inline constexpr const char* DAMAGED_SAVE_TEXT =
    PlayerTextMark("SAVEデータが壊れていました！\n壊れたファイルは k_save.bad として残し、\n新しいゲームを始めます。");

extern PlayerRecord Player;
extern PlayerRecord ContinueCopy;
extern uint8_t HasContinue;
extern uint8_t NewGameOffered;
extern uint8_t PlayerRank;

// The unit-type templates MakeUnit copies from, one row per type.
extern const Unit UnitTemplates[UNIT_TYPE_COUNT];

void NewGame();
// Reads k_save.dat. A damaged save (short, failed checksum, values no play
// can reach) is moved aside to k_save.bad and a new game starts, after a
// message saying so.
void LoadGame();
// 0 when the file now holds the record, -1 after the failure message.
int SaveGame();
void RememberContinue();
void ResumeContinue();
// 0 when every value of the record is one play can reach; 1 otherwise,
// after the message.
int ValidateRecord();
void GainExperience(int32_t gained);
void UpdateRank();
// The one-letter rank of the status panel.
const char* RankLetter(int rank);
void ResetMercenaries();
void MakeUnit(int32_t type, Unit* unit);
void RefreshUnit(Unit* unit);
// Forgets everything, as at program start (tests run the game more than once).
void ResetPlayerState();
