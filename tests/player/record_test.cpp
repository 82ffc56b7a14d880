// The player record: layout, checksum, validation, the save file and its
// failures, levels and ranks.
#include <signal.h>
#include <sys/resource.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "platform/headless/headless.h"
#include "player/file_replace.h"
#include "player/save_file.h"
#include "player/save_import.h"
#include "tests/support/player_files.h"

namespace {

PlayerRecord NewGameSavedFromTown() {
  NewGame();
  PlayerRecord r = Player;
  r.savedMark = 1;
  return r;
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

using RecordTest = PlayerFiles;

TEST_F(RecordTest, NewGameBytesLieWhereTheFileExpectsThem) {
  std::vector<uint8_t> b = BytesOf(NewGameSavedFromTown());
  ASSERT_EQ(b.size(), 88u);
  EXPECT_EQ(Le16(b, 0), 1);       // level
  EXPECT_EQ(Le16(b, 2), 0);       // padding
  EXPECT_EQ(Le32(b, 4), 100u);    // expToNext
  EXPECT_EQ(Le32(b, 8), 70u);     // gold
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[12]), "Rapier");
  EXPECT_EQ(b[12 + 16], 61);      // sword rate
  EXPECT_EQ(b[12 + 17], 10);      // sword atk
  EXPECT_EQ(Le16(b, 12 + 18), 25);  // trade-in: half of 50
  EXPECT_EQ(Le16(b, 12 + 22), 0);   // kind sword
  EXPECT_STREQ(reinterpret_cast<const char*>(&b[36]), "Round shield");
  EXPECT_EQ(Le16(b, 36 + 18), 30);  // trade-in: half of 60
  EXPECT_EQ(Le16(b, 36 + 22), 1);   // kind shield
  for (size_t at = 60; at < 64; ++at) EXPECT_EQ(b[at], 8) << at;
  EXPECT_EQ(Le16(b, 64), 20);     // territory
  EXPECT_EQ(Le16(b, 66), 0);
  EXPECT_EQ(Le32(b, 68), 0u);     // warCount
  EXPECT_EQ(Le32(b, 72), 0u);     // bestBonusGold
  EXPECT_EQ(b[77], 1);            // savedMark
  EXPECT_EQ(Le16(b, 78), 0);
  EXPECT_EQ(Le32(b, 80), 0u);
  EXPECT_EQ(Le32(b, 84), 0u);
}

TEST_F(RecordTest, NewGameSavedFromTownSumsTo2225WithChecksum32) {
  PlayerRecord r = NewGameSavedFromTown();
  EXPECT_EQ(ByteSum(r), 2225u);
  EXPECT_EQ(ByteSum(r) & 0xFF, 0xB1u);
  EXPECT_EQ(RecordChecksum(r), 32);
  ASSERT_EQ(SaveGame(), 0);
  std::vector<uint8_t> file = ReadBytes(SAVE_FILE_NAME);
  ASSERT_EQ(file.size(), 88u);
  EXPECT_EQ(file[76], 32);
  EXPECT_EQ(file, SavedImage(r));
}

struct ByteChange {
  int offset;
  int delta;
  uint8_t checksum;  // of the new-game record (32) after the change
};

TEST_F(RecordTest, ChecksumFollowsBitFiveOfTheByteSum) {
  const ByteChange cases[] = {
      {0, 32, 0},  {8, 32, 0},  {12, 32, 0}, {60, 32, 0}, {87, 32, 0}, {77, 32, 0},
      {0, 64, 32}, {40, 96, 0}, {0, 1, 32},  {70, 14, 32}, {70, 15, 0},
      {76, 1, 32}, {76, 32, 32},  // the checksum byte itself does not count
  };
  for (const ByteChange& c : cases) {
    PlayerRecord r = NewGameSavedFromTown();
    auto* bytes = reinterpret_cast<uint8_t*>(&r);
    bytes[c.offset] = static_cast<uint8_t>(bytes[c.offset] + c.delta);
    EXPECT_EQ(RecordChecksum(r), c.checksum) << "offset " << c.offset << " + " << c.delta;
  }
  PlayerRecord zero{};
  EXPECT_EQ(RecordChecksum(zero), 0);
}

// One field of a saved record set to a value, and whether play can reach it.
struct Reach {
  const char* what;
  void (*change)(PlayerRecord&);
  bool reachable;
};

TEST_F(RecordTest, LoadingRefusesEveryValueNoPlayCanReach) {
  const Reach cases[] = {
      {"the four old limits at their edge",
       [](PlayerRecord& r) {
         r.bestBonusGold = 1900;
         r.soldiersHired = r.archersHired = 14;
         r.reservedA = 40000;
       },
       true},
      {"bestBonusGold 1901", [](PlayerRecord& r) { r.bestBonusGold = 1901; }, false},
      {"bestBonusGold below 0", [](PlayerRecord& r) { r.bestBonusGold = -5000; }, false},
      {"soldiersHired 15", [](PlayerRecord& r) { r.soldiersHired = 15; }, false},
      {"archersHired 15", [](PlayerRecord& r) { r.archersHired = 15; }, false},
      {"archersHired 255", [](PlayerRecord& r) { r.archersHired = 255; }, false},
      {"reservedA 40001", [](PlayerRecord& r) { r.reservedA = 40001; }, false},
      {"reservedA at its top", [](PlayerRecord& r) { r.reservedA = 0xFFFFFFFF; }, false},
      {"no mercenaries at all", [](PlayerRecord& r) { r.soldiersHired = r.soldiersLeft = r.archersHired = r.archersLeft = 0; }, true},
      {"more soldiers left than hired", [](PlayerRecord& r) { r.soldiersLeft = 9; }, false},
      {"more archers left than hired", [](PlayerRecord& r) { r.archersLeft = 255; }, false},
      {"mercenaries lost in a war", [](PlayerRecord& r) { r.soldiersLeft = 0; r.archersLeft = 3; }, true},
      {"level 0", [](PlayerRecord& r) { r.level = 0; }, false},
      {"level 9999", [](PlayerRecord& r) { r.level = 9999; }, true},
      {"level 10000", [](PlayerRecord& r) { r.level = 10000; }, false},
      {"expToNext 0", [](PlayerRecord& r) { r.expToNext = 0; }, false},
      {"expToNext below 0", [](PlayerRecord& r) { r.expToNext = -40; }, false},
      {"expToNext 99999", [](PlayerRecord& r) { r.expToNext = 99999; }, true},
      {"expToNext 100000", [](PlayerRecord& r) { r.expToNext = 100000; }, false},
      {"gold 0", [](PlayerRecord& r) { r.gold = 0; }, true},
      {"gold below 0", [](PlayerRecord& r) { r.gold = -1; }, false},
      {"gold 99999", [](PlayerRecord& r) { r.gold = 99999; }, true},
      {"gold 100000", [](PlayerRecord& r) { r.gold = 100000; }, false},
      {"territory 0", [](PlayerRecord& r) { r.territory = 0; }, true},
      {"territory 100", [](PlayerRecord& r) { r.territory = 100; }, true},
      {"territory 101", [](PlayerRecord& r) { r.territory = 101; }, false},
      {"territory 300", [](PlayerRecord& r) { r.territory = 300; }, false},
      {"territory below 0", [](PlayerRecord& r) { r.territory = -1; }, false},
      {"the last war count", [](PlayerRecord& r) { r.warCount = 4294967295u; }, true},
      {"what nothing reads", [](PlayerRecord& r) { r.padding0 = r.padding1 = r.padding2 = 7; r.reservedB = 9; r.savedMark = 0; }, true},
      // Equipment: a row of the table, its figures raised as an offer's can
      // be, at half the price paid.
      {"the best Excalibur an offer holds",
       [](PlayerRecord& r) {
         r.sword = EquipmentTable[9];
         r.sword.rate = 99;  // 80 raised by up to 55% stops at 99
         r.sword.atk = 99;   // 64 + 64 x 55 / 100 = 99
         r.sword.price = (8000 + 8000 * 55 / 100) / 2;
       },
       true},
      {"Excalibur at a price no offer asks",
       [](PlayerRecord& r) {
         r.sword = EquipmentTable[9];
         r.sword.price = (8000 + 8000 * 56 / 100) / 2;
       },
       false},
      {"a trade-in below half the plainest price",
       [](PlayerRecord& r) { r.shield.price = 29; }, false},
      {"a Rapier sharper than any offer",
       [](PlayerRecord& r) { r.sword.atk = 10 + 10 * 30 / 100; }, false},
      {"a Rapier weaker than the table's", [](PlayerRecord& r) { r.sword.rate = 60; }, false},
      {"a shield worn as the sword", [](PlayerRecord& r) { r.sword = EquipmentTable[12]; }, false},
      {"a sword worn as the shield", [](PlayerRecord& r) { r.shield = EquipmentTable[1]; }, false},
      {"a shield whose kind says sword", [](PlayerRecord& r) { r.shield.kind = EQUIP_SWORD; }, false},
      {"an item no table holds", [](PlayerRecord& r) { std::strcpy(r.sword.name, "Big stick"); }, false},
      {"a name without its end", [](PlayerRecord& r) { std::memset(r.sword.name, 'R', sizeof r.sword.name); }, false},
      {"a changed rarity", [](PlayerRecord& r) { r.shield.rarity = 0; }, false},
  };
  for (const Reach& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    PlayerRecord r = NewGameSavedFromTown();
    r.level = 42;
    r.expToNext = 2000;
    c.change(r);
    EXPECT_EQ(RecordInReach(r), c.reachable);
    ResetPlayerState();
    WriteBytes(SAVE_FILE_NAME, SavedImage(r));
    EXPECT_EQ(LoadGame(), !c.reachable);  // a new game started, or the save as it was
    EXPECT_EQ(HasContinue, 1);
    if (c.reachable) {
      EXPECT_TRUE(headless::Boxes().empty());
      EXPECT_EQ(std::memcmp(&Player, &r, 76), 0);  // loaded as it was saved
      EXPECT_TRUE(Exists(SAVE_FILE_NAME));
    } else {
      ASSERT_EQ(headless::Boxes().size(), 1u);
      EXPECT_EQ(headless::Boxes()[0].text, BAD_SAVE_TEXT);
      EXPECT_EQ(headless::Boxes()[0].caption, "KORVEL");
      EXPECT_EQ(headless::Boxes()[0].type, 0x80u);
      EXPECT_EQ(Player.level, 1);  // reset to a new game
      EXPECT_EQ(Player.gold, 70);
      EXPECT_FALSE(Exists(SAVE_FILE_NAME));
      EXPECT_EQ(ReadBytes(BAD_SAVE_FILE_NAME), SavedImage(r));
    }
    EXPECT_EQ(std::memcmp(&ContinueCopy, &Player, sizeof Player), 0);
  }
}

TEST_F(RecordTest, ABadChecksumStartsANewGameAndSaysSo) {
  PlayerRecord r = NewGameSavedFromTown();
  r.level = 77;
  std::vector<uint8_t> image = SavedImage(r);
  image[76] ^= 0x20;
  ResetPlayerState();
  WriteBytes(SAVE_FILE_NAME, image);
  EXPECT_TRUE(LoadGame());
  ASSERT_EQ(headless::Boxes().size(), 1u);
  EXPECT_EQ(headless::Boxes()[0].text, DAMAGED_SAVE_TEXT);
  EXPECT_EQ(headless::Boxes()[0].caption, "KORVEL");
  EXPECT_EQ(headless::Boxes()[0].type, 0x80u);
  EXPECT_EQ(Player.level, 1);
  EXPECT_EQ(HasContinue, 1);  // Continue is offered after any successful open
  EXPECT_EQ(ReadBytes(BAD_SAVE_FILE_NAME), image);
}

TEST_F(RecordTest, AMissingSaveChangesNothing) {
  EXPECT_FALSE(LoadGame());
  EXPECT_EQ(HasContinue, 0);
  EXPECT_EQ(ByteSum(Player), 0u);
  EXPECT_TRUE(headless::Boxes().empty());
}

// A save that is not exactly 88 bytes is damaged, whatever the bytes it
// did deliver sum to; the player is told once.
TEST_F(RecordTest, AShortOrLongSaveOrAFolderInItsPlaceIsADamagedSave) {
  for (size_t length : {0u, 1u, 2u, 87u, 89u, 176u}) {
    Fresh();
    PlayerRecord old = NewGameSavedFromTown();
    old.level = 65;  // the first two bytes alone, over zeros, would pass the checksum
    old.gold = 1234;
    std::vector<uint8_t> image = SavedImage(old);
    image.resize(length);  // a longer file is the whole record and zeros after it
    WriteBytes(SAVE_FILE_NAME, image);
    EXPECT_TRUE(LoadGame()) << length;
    EXPECT_EQ(Player.level, 1) << length;
    EXPECT_EQ(Player.gold, 70) << length;
    EXPECT_STREQ(Player.sword.name, "Rapier") << length;
    ASSERT_EQ(headless::Boxes().size(), 1u) << length;
    EXPECT_EQ(headless::Boxes()[0].text, DAMAGED_SAVE_TEXT) << length;
    EXPECT_EQ(ReadBytes(BAD_SAVE_FILE_NAME), image) << length;
  }
  Fresh();
  ASSERT_TRUE(std::filesystem::create_directory(PathOf(SAVE_FILE_NAME)));
  LoadGame();
  EXPECT_EQ(Player.level, 1);
  EXPECT_EQ(headless::Boxes().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(PathOf(BAD_SAVE_FILE_NAME)));
  // With the folder out of the way the game can save again.
  EXPECT_EQ(SaveGame(), 0);
  EXPECT_EQ(ReadBytes(SAVE_FILE_NAME).size(), 88u);
}

// A save brought in from elsewhere (the browser page's "load a save") is
// judged by the reader the game uses at start, and refused with the first
// line of the start's own message; judging it shows nothing, keeps nothing
// aside, and leaves the game's record and its own save as they were.
TEST_F(RecordTest, AnOfferedSaveIsJudgedAsAtStartAndTouchesNothing) {
  PlayerRecord good = NewGameSavedFromTown();
  PlayerRecord rich = good;
  rich.bestBonusGold = 5000;
  std::vector<uint8_t> badChecksum = SavedImage(good);
  badChecksum[8] += 32;
  std::vector<uint8_t> cut = SavedImage(good);
  cut.resize(87);
  struct Offer {
    const char* what;
    std::vector<uint8_t> bytes;
    int verdict;
    const char* firstLine;  // "" for none
  };
  const Offer offers[] = {
      {"a new game", SavedImage(good), SAVE_GOOD, ""},
      {"cut short", cut, SAVE_DAMAGED, "SAVEデータが壊れていました！\n"},
      {"a failed checksum", badChecksum, SAVE_DAMAGED, "SAVEデータが壊れていました！\n"},
      {"a record no play reaches", SavedImage(rich), SAVE_OUT_OF_REACH, "SAVEデータに不正な値が含まれていました！\n"},
  };
  PlayerRecord own = good;
  own.level = 12;
  WriteBytes(SAVE_FILE_NAME, SavedImage(own));
  Player = own;
  for (const Offer& o : offers) {
    WriteBytes("offered.dat", o.bytes);
    const int verdict = KorvelCheckSave(PathOf("offered.dat").c_str());
    EXPECT_EQ(verdict, o.verdict) << o.what;
    const std::string refusal = KorvelSaveRefusal(verdict);
    EXPECT_EQ(refusal.rfind(o.firstLine, 0), 0u) << o.what << ": " << refusal;
    EXPECT_EQ(refusal.empty(), o.verdict == SAVE_GOOD) << o.what;
    EXPECT_TRUE(headless::Boxes().empty()) << o.what;
    EXPECT_EQ(ReadBytes("offered.dat"), o.bytes) << o.what;
    EXPECT_EQ(ReadBytes(SAVE_FILE_NAME), SavedImage(own)) << o.what;
    EXPECT_FALSE(Exists(BAD_SAVE_FILE_NAME)) << o.what;
    EXPECT_EQ(std::memcmp(&Player, &own, sizeof own), 0) << o.what;
  }
  EXPECT_EQ(KorvelCheckSave(PathOf("nothere.dat").c_str()), SAVE_MISSING);
}

// A damaged save is kept as k_save.bad (replacing an older one, file or
// folder) before the next save writes k_save.dat, and that save leaves it be.
TEST_F(RecordTest, ADamagedSaveSurvivesTheNextSaveAsBad) {
  PlayerRecord r = NewGameSavedFromTown();
  r.level = 77;
  std::vector<uint8_t> badChecksum = SavedImage(r);
  badChecksum[76] ^= 0x20;
  PlayerRecord outOfRange = NewGameSavedFromTown();
  outOfRange.soldiersHired = 15;
  const struct {
    const char* name;
    std::vector<uint8_t> image;
    bool olderIsFolder;
  } cases[] = {{"checksum", badChecksum, false}, {"range", SavedImage(outOfRange), true}};
  for (const auto& c : cases) {
    Fresh();
    if (c.olderIsFolder)
      ASSERT_TRUE(std::filesystem::create_directories(PathOf(BAD_SAVE_FILE_NAME) + "/inside"));
    else
      WriteBytes(BAD_SAVE_FILE_NAME, {1, 2, 3});
    WriteBytes(SAVE_FILE_NAME, c.image);
    LoadGame();
    EXPECT_EQ(Player.level, 1) << c.name;
    EXPECT_FALSE(Exists(SAVE_FILE_NAME)) << c.name;
    ASSERT_EQ(SaveGame(), 0) << c.name;  // what quitting from the town does
    EXPECT_EQ(ReadBytes(BAD_SAVE_FILE_NAME), c.image) << c.name;
    EXPECT_EQ(ReadBytes(SAVE_FILE_NAME), SavedImage(Player)) << c.name;
  }
}

TEST_F(RecordTest, SaveAndLoadRoundTrip) {
  NewGame();
  Player.level = 12;
  Player.gold = 5555;
  Player.warCount = 4294967295u;
  Player.territory = 81;
  ASSERT_EQ(SaveGame(), 0);
  PlayerRecord saved = Player;
  EXPECT_EQ(Player.savedMark, 1);
  EXPECT_EQ(Player.checksum, RecordChecksum(Player));
  // Continue is remembered before the checksum is filled in.
  PlayerRecord expectedCopy = saved;
  expectedCopy.checksum = 0;
  EXPECT_EQ(std::memcmp(&ContinueCopy, &expectedCopy, sizeof expectedCopy), 0);
  EXPECT_FALSE(Exists("k_save.dat.new"));

  ResetPlayerState();
  EXPECT_FALSE(LoadGame());
  EXPECT_EQ(std::memcmp(&Player, &saved, sizeof saved), 0);
  EXPECT_EQ(HasContinue, 1);
}

TEST_F(RecordTest, AFailedSaveSaysSoAndKeepsTheMemoryUpdated) {
  NewGame();
  LoseFolder();
  EXPECT_EQ(SaveGame(), -1);
  ASSERT_EQ(headless::Boxes().size(), 1u);
  EXPECT_EQ(headless::Boxes()[0].text, "SAVEに失敗しました");
  EXPECT_EQ(headless::Boxes()[0].caption, "KORVEL");
  EXPECT_EQ(headless::Boxes()[0].type, 0x80u);
  EXPECT_EQ(Player.savedMark, 1);
  EXPECT_EQ(Player.checksum, 32);
  EXPECT_EQ(HasContinue, 1);
}

// A kill between the flush and the rename leaves the new save whole beside
// the old one: start-up finishes that save, unless what lies there is not a
// good save, or the save beside it was written later (put back by hand).
TEST_F(RecordTest, ASaveInterruptedBeforeTheRenameIsFinishedAtStartUp) {
  enum Leftover { WHOLE, WHOLE_NO_OLD_SAVE, WHOLE_BUT_OLDER, EMPTY, FAILS_CHECKSUM, OUT_OF_REACH };
  const struct {
    const char* what;
    Leftover leftover;
    int32_t goldAfter;  // 0: no save at all
  } cases[] = {
      {"whole", WHOLE, 2222},
      {"whole, the first save of all", WHOLE_NO_OLD_SAVE, 2222},
      {"whole, but the save was written after it", WHOLE_BUT_OLDER, 1111},
      {"cut before its bytes", EMPTY, 1111},
      {"failing its checksum", FAILS_CHECKSUM, 1111},
      {"holding a value no play reaches", OUT_OF_REACH, 1111},
  };
  const std::string leftoverName = std::string(SAVE_FILE_NAME) + REPLACEMENT_SUFFIX;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    NewGame();
    Player.gold = 1111;
    ASSERT_EQ(SaveGame(), 0);
    std::vector<uint8_t> previous = ReadBytes(SAVE_FILE_NAME);

    // The next save gets as far as its flushed temporary file, then the
    // program dies.
    Player.gold = 2222;
    if (c.leftover == OUT_OF_REACH) Player.territory = 300;
    Player.checksum = RecordChecksum(Player);
    if (c.leftover == FAILS_CHECKSUM) Player.checksum ^= 0x20;
    uint32_t count = c.leftover == EMPTY ? 0 : RECORD_SIZE;
    ASSERT_EQ(WriteReplacement(PathOf(SAVE_FILE_NAME).c_str(), &Player, count), 0);
    std::vector<uint8_t> leftover = ReadBytes(leftoverName.c_str());
    if (c.leftover == WHOLE_NO_OLD_SAVE) std::filesystem::remove(PathOf(SAVE_FILE_NAME));
    if (c.leftover == WHOLE_BUT_OLDER) {
      auto later = std::filesystem::last_write_time(PathOf(leftoverName.c_str())) + std::chrono::seconds(5);
      std::filesystem::last_write_time(PathOf(SAVE_FILE_NAME), later);
    }

    ResetPlayerState();
    bool finished = FinishInterruptedSave();
    EXPECT_EQ(finished, c.goldAfter == 2222);
    EXPECT_EQ(ReadBytes(SAVE_FILE_NAME), finished ? leftover : previous);
    // A leftover that is not used stays for the next save to overwrite.
    EXPECT_EQ(Exists(leftoverName.c_str()), !finished);
    LoadGame();
    EXPECT_EQ(Player.gold, c.goldAfter);
    EXPECT_TRUE(headless::Boxes().empty());
    EXPECT_FALSE(Exists(BAD_SAVE_FILE_NAME));

    // The next save goes over any leftover without trouble.
    Player.gold = 3333;
    ASSERT_EQ(SaveGame(), 0);
    EXPECT_FALSE(Exists(leftoverName.c_str()));
    ResetPlayerState();
    EXPECT_FALSE(FinishInterruptedSave());
    LoadGame();
    EXPECT_EQ(Player.gold, 3333);
  }
}

// A disk that fills up in the middle of the write: the old save stays whole.
TEST_F(RecordTest, ASaveCutShortByAFullDiskLeavesThePreviousSave) {
  NewGame();
  Player.gold = 1111;
  ASSERT_EQ(SaveGame(), 0);
  std::vector<uint8_t> previous = ReadBytes(SAVE_FILE_NAME);

  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 40;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  Player.gold = 2222;
  int result = SaveGame();
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, oldHandler);

  EXPECT_EQ(result, -1);
  ASSERT_EQ(headless::Boxes().size(), 1u);
  EXPECT_EQ(headless::Boxes()[0].text, SAVE_FAILED_TEXT);
  EXPECT_EQ(ReadBytes(SAVE_FILE_NAME), previous);
  EXPECT_FALSE(Exists("k_save.dat.new"));
}

struct LevelUp {
  uint16_t level;
  int32_t expToNext;
  int32_t gained;
  uint16_t levelAfter;
  int32_t expAfter;
  int levelUps;  // each worth 4 maximum hit points to his soldier
};

TEST_F(RecordTest, ExperienceRaisesLevelsWithinTheirLimits) {
  const LevelUp cases[] = {
      {1, 100, 250, 3, 150, 2},          // the worked example
      {1, 100, 99, 1, 1, 0},
      {1, 100, 100, 2, 130, 1},          // exactly used up: one level
      {1, 100, 0, 1, 100, 0},
      {9998, 10, 1000000, 9999, 99999, 2},  // the level stops at 9999; the pass that finds it there counts
      {9999, 5, 5, 9999, 99999, 1},
      {3000, 1, 1, 3001, 99999, 1},      // more than 99999 to go is cut
      {34, 10, 10, 35, 1450, 1},
      {65535, 10, 10, 9999, 99999, 1},   // a stored level beyond the limit
  };
  for (const LevelUp& c : cases) {
    NewGame();
    Player.level = c.level;
    Player.expToNext = c.expToNext;
    EXPECT_EQ(GainExperience(c.gained), c.levelUps) << c.level << " +" << c.gained;
    EXPECT_EQ(Player.level, c.levelAfter) << c.level << " +" << c.gained;
    EXPECT_EQ(Player.expToNext, c.expAfter) << c.level << " +" << c.gained;
    EXPECT_LE(Player.expToNext, 99999);
  }
}

TEST_F(RecordTest, MaximumHitPointsFollowTheLevel) {
  const struct {
    int level, maxHp;
  } cases[] = {{0, 116}, {1, 120}, {2, 124}, {34, 252}, {35, 255}, {9999, 255}, {65535, 255}};
  for (const auto& c : cases) EXPECT_EQ(PlayerMaxHp(c.level), c.maxHp) << c.level;
}

TEST_F(RecordTest, ContinueResumesTheRememberedRecordWithItsMercenaries) {
  NewGame();
  Player.level = 34;
  Player.soldiersHired = 11;
  Player.soldiersLeft = 2;
  Player.sword = EquipmentTable[9];
  Player.shield = EquipmentTable[18];
  RememberContinue();
  NewGame();
  ResumeContinue();
  EXPECT_EQ(Player.level, 34);
  EXPECT_EQ(Player.sword.atk, EquipmentTable[9].atk);
  EXPECT_EQ(Player.shield.rate, EquipmentTable[18].rate);
  EXPECT_EQ(Player.soldiersLeft, 11);  // mercenaries reset for the next war
}

TEST_F(RecordTest, RankFollowsTheGoldRecord) {
  const struct {
    int32_t best;
    const char* letter;
  } cases[] = {{-10, "?"}, {0, "?"}, {29, "?"}, {30, "G"}, {149, "G"}, {150, "F"}, {250, "E"},
               {350, "D"}, {480, "C"}, {580, "B"}, {799, "A"}, {800, "S"}, {1900, "S"}};
  for (const auto& c : cases) {
    Player.bestBonusGold = c.best;
    UpdateRank();
    EXPECT_STREQ(RankLetter(PlayerRank), c.letter) << c.best;
  }
}

}  // namespace
