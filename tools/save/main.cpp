// korvel-save: writes a save file through the game's own record and writer,
// and reads one through the game's own reader and judge, so that tests and
// scripts never lay out the 88 bytes themselves.
//
//   korvel-save write FILE [FIELD=VALUE ...]
//   korvel-save read FILE
//
// write starts from a new game as the town saves it (the record NewGame makes,
// saved mark set), changes the named fields and writes FILE as the game
// writes k_save.dat. The fields are the record's own: level, expToNext, gold,
// soldiersLeft, archersLeft, soldiersHired, archersHired, territory, warCount,
// bestBonusGold, savedMark, reservedA, reservedB; sword=NAME and shield=NAME
// wear a row of the equipment table as bought from the shop at its base
// figures; checksum=N writes N in place of the record's own checksum, which
// makes a damaged save. A value may lie outside what play reaches (that is
// how saves the game refuses are made), not outside its field.
//
// read prints one JSON line: the reader's verdict ("good", "out_of_reach",
// "damaged" or "missing") and, unless the save is damaged or missing, every
// field. Exit status 0 for a good save, 1 for any other, 2 for bad arguments
// or a file that cannot be written.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>

#include "player/equipment.h"
#include "player/file_replace.h"
#include "player/record.h"
#include "player/save_file.h"

namespace {

const char* const USAGE = "usage: korvel-save write FILE [FIELD=VALUE ...] | korvel-save read FILE";

// One numeric field of the record: its name, the values its type holds, and
// how to set and get it.
struct Field {
  const char* name;
  long long min, max;
  void (*set)(PlayerRecord&, long long);
  long long (*get)(const PlayerRecord&);
};

template <auto Member>
Field FieldOf(const char* name) {
  using Type = std::remove_reference_t<decltype(std::declval<PlayerRecord&>().*Member)>;
  return {name, std::numeric_limits<Type>::min(), std::numeric_limits<Type>::max(),
          [](PlayerRecord& r, long long v) { r.*Member = static_cast<Type>(v); },
          [](const PlayerRecord& r) { return static_cast<long long>(r.*Member); }};
}

const Field FIELDS[] = {
    FieldOf<&PlayerRecord::level>("level"),
    FieldOf<&PlayerRecord::expToNext>("expToNext"),
    FieldOf<&PlayerRecord::gold>("gold"),
    FieldOf<&PlayerRecord::soldiersLeft>("soldiersLeft"),
    FieldOf<&PlayerRecord::archersLeft>("archersLeft"),
    FieldOf<&PlayerRecord::soldiersHired>("soldiersHired"),
    FieldOf<&PlayerRecord::archersHired>("archersHired"),
    FieldOf<&PlayerRecord::territory>("territory"),
    FieldOf<&PlayerRecord::warCount>("warCount"),
    FieldOf<&PlayerRecord::bestBonusGold>("bestBonusGold"),
    FieldOf<&PlayerRecord::savedMark>("savedMark"),
    FieldOf<&PlayerRecord::reservedA>("reservedA"),
    FieldOf<&PlayerRecord::reservedB>("reservedB"),
};

int Usage(const char* problem) {
  std::fprintf(stderr, "korvel-save: %s\n%s\n", problem, USAGE);
  return 2;
}

bool ParseNumber(const char* text, long long* value) {
  if (!*text) return false;
  char* end = nullptr;
  errno = 0;
  *value = std::strtoll(text, &end, 10);
  return errno == 0 && *end == '\0';
}

// The row of the equipment table of kind named name, worn as NewGame wears
// the starting kit: bought at the row's price, trading in at half of it.
bool Wear(const char* name, uint16_t kind, EquipmentEntry* worn) {
  for (const EquipmentEntry& row : EquipmentTable) {
    if (row.kind != kind || std::strncmp(row.name, name, sizeof row.name) != 0) continue;
    *worn = row;
    worn->price /= 2;
    return true;
  }
  return false;
}

int Write(const char* path, int count, char** assignments) {
  NewGame();
  PlayerRecord record = Player;
  record.savedMark = 1;
  bool forceChecksum = false;
  long long checksum = 0;
  for (int i = 0; i < count; ++i) {
    std::string assignment = assignments[i];
    size_t equals = assignment.find('=');
    if (equals == std::string::npos) return Usage(("not FIELD=VALUE: '" + assignment + "'").c_str());
    std::string name = assignment.substr(0, equals);
    const char* value = assignments[i] + equals + 1;
    if (name == "sword" || name == "shield") {
      bool sword = name == "sword";
      if (!Wear(value, sword ? EQUIP_SWORD : EQUIP_SHIELD, sword ? &record.sword : &record.shield))
        return Usage(("no " + name + " named '" + value + "' in the equipment table").c_str());
      continue;
    }
    long long number = 0;
    if (!ParseNumber(value, &number)) return Usage(("not a number: '" + assignment + "'").c_str());
    if (name == "checksum") {
      if (number < 0 || number > 255) return Usage(("out of its field: '" + assignment + "'").c_str());
      forceChecksum = true;
      checksum = number;
      continue;
    }
    const Field* field = nullptr;
    for (const Field& f : FIELDS)
      if (name == f.name) field = &f;
    if (!field) return Usage(("no field named '" + name + "'").c_str());
    if (number < field->min || number > field->max) return Usage(("out of its field: '" + assignment + "'").c_str());
    field->set(record, number);
  }
  int written;
  if (forceChecksum) {
    record.checksum = static_cast<uint8_t>(checksum);
    written = ReplaceFile(path, &record, RECORD_SIZE);
  } else {
    written = WriteSaveFile(path, &record);
  }
  if (written != 0) {
    std::fprintf(stderr, "korvel-save: cannot write %s\n", path);
    return 2;
  }
  return 0;
}

// A name as a JSON string; bytes outside printable ASCII are escaped.
std::string JsonString(const EquipmentEntry& item) {
  EquipmentName name = NameOf(item);
  std::string out = "\"";
  for (const char* c = name.text; *c; ++c) {
    unsigned char b = static_cast<unsigned char>(*c);
    if (b == '"' || b == '\\') {
      out += '\\';
      out += static_cast<char>(b);
    } else if (b < 0x20 || b >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
      out += escaped;
    } else {
      out += static_cast<char>(b);
    }
  }
  return out + "\"";
}

int Read(const char* path) {
  PlayerRecord record{};
  SaveVerdict verdict = ReadSaveFile(path, &record);
  const char* names[] = {"missing", "damaged", "out_of_reach", "good"};
  std::printf("{\"verdict\":\"%s\"", names[verdict]);
  if (verdict == SAVE_GOOD || verdict == SAVE_OUT_OF_REACH) {
    for (const Field& f : FIELDS) std::printf(",\"%s\":%lld", f.name, f.get(record));
    std::printf(",\"checksum\":%d,\"sword\":%s,\"shield\":%s", record.checksum, JsonString(record.sword).c_str(),
                JsonString(record.shield).c_str());
  }
  std::printf("}\n");
  return verdict == SAVE_GOOD ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[1], "write") == 0) return Write(argv[2], argc - 3, argv + 3);
  if (argc == 3 && std::strcmp(argv[1], "read") == 0) return Read(argv[2]);
  return Usage("bad arguments");
}
