// The player record: everything remembered about the player between wars and
// runs, its 88-byte save file "k_save.dat", the copy Continue resumes from,
// levels and rank. His soldier on the field is the war's (battle/), made from
// this record there.
#pragma once
#include <cstdint>

#include "services/language.h"
#include "player/equipment.h"
#include "player/player_record.h"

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

// The player's soldier has 120 hit points at level 1 and 4 more with every
// level, up to 255.
enum : int { PLAYER_BASE_HP = 120, HP_PER_LEVEL = 4, UNIT_MAX_HP = 255 };
// His maximum hit points at a level. Out of a war he is always whole, so
// these are also the hit points the town shows.
int PlayerMaxHp(int level);

// The record's new-game values (his soldier is the war's to make anew).
void NewGame();
// Reads k_save.dat. A damaged save (short, failed checksum, values no play
// can reach) is moved aside to k_save.bad and a new game starts, after a
// message saying so: then true, and his soldier is to be made anew as for
// any new game.
bool LoadGame();
// 0 when the file now holds the record, -1 after the failure message.
int SaveGame();
// The record as SaveGame would write it now (marked saved, its checksum
// filled in), leaving Player as it is.
PlayerRecord RecordAsSaved();
void RememberContinue();
// The record back from ContinueCopy (his soldier is the war's to make again).
void ResumeContinue();
// 0 when every value of the record is one play can reach; 1 otherwise,
// after the message.
int ValidateRecord();
// Spends gained experience on expToNext, raising the level as it runs out.
// Returns the number of level-ups taken, each worth HP_PER_LEVEL maximum hit
// points to his soldier.
int GainExperience(int32_t gained);
void UpdateRank();
// The one-letter rank of the status panel.
const char* RankLetter(int rank);
// The record's side of the start-of-war reset: the mercenaries left are the
// ones hired (the war clears its squad table beside it).
void ResetMercenaries();
// Forgets everything, as at program start (tests run the game more than once).
void ResetPlayerState();
