// Swords and shields: the 24-byte record that the table, the shop's offers and
// the player's saved equipment share, and the fixed table of 19 items.
#pragma once
#include <cstdint>

struct EquipmentEntry {
  char name[16];     // zero-terminated; an empty name marks an empty offer slot
  int8_t rate;       // a sword's Hit, a shield's Def, in percent
  uint8_t atk;       // a sword's Atk; 0 for a shield
  uint16_t price;    // gold; in the player's record the trade-in value
  uint8_t rarity;    // a row drawn at random is kept with probability 1/rarity
  uint8_t spread;    // an offer's figures rise by 0 .. spread-1 percent
  uint16_t kind;     // EQUIP_SWORD or EQUIP_SHIELD
};
static_assert(sizeof(EquipmentEntry) == 24, "saved byte for byte");

enum : uint16_t { EQUIP_SWORD = 0, EQUIP_SHIELD = 1 };

enum : int {
  EQUIPMENT_ROWS = 19,
  FIRST_SWORD_ROW = 0,
  FIRST_SHIELD_ROW = 10,
};

extern const EquipmentEntry EquipmentTable[EQUIPMENT_ROWS];

// An offer's figure raised by percent: figure + figure x percent / 100, kept
// in its own type, and never 100 or more.
template <typename Figure>
Figure RaiseFigure(Figure figure, int percent) {
  auto raised = static_cast<Figure>(figure + figure * percent / 100);
  return raised >= 100 ? static_cast<Figure>(99) : raised;
}
// An offer's price raised by percent the same way, with no cap.
inline uint16_t RaisePrice(uint16_t price, int percent) { return static_cast<uint16_t>(price + price * percent / 100); }

// An item's name as a terminated string, also when a loaded record fills all
// 16 bytes of it.
struct EquipmentName {
  char text[sizeof(EquipmentEntry::name) + 1];
};
EquipmentName NameOf(const EquipmentEntry& entry);
