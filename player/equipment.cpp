// The 19 items of the game: swords in rows 0-9, shields in rows 10-18.
#include "player/equipment.h"

#include <cstring>

// Fields are name, rate, atk, price, rarity and spread, in that order, then kind; shields carry
// atk 0, and rarity 255 on the last sword and the last shield means a random draw keeps them with
// probability 1/255.
const EquipmentEntry EquipmentTable[EQUIPMENT_ROWS] = {
    {"Rapier", 61, 10, 50, 1, 30, EQUIP_SWORD},
    {"Falchion", 51, 20, 80, 1, 40, EQUIP_SWORD},
    {"Long sword", 55, 30, 160, 1, 30, EQUIP_SWORD},
    {"Silver sword", 63, 38, 350, 2, 20, EQUIP_SWORD},
    {"Claymore", 55, 40, 370, 3, 40, EQUIP_SWORD},
    {"Firangi", 67, 38, 450, 5, 38, EQUIP_SWORD},
    {"Dragsword", 65, 43, 800, 30, 39, EQUIP_SWORD},
    {"Vastness", 75, 50, 2500, 80, 40, EQUIP_SWORD},
    {"Death Firangi", 60, 75, 6000, 160, 40, EQUIP_SWORD},
    {"Excalibur", 80, 64, 8000, 255, 56, EQUIP_SWORD},
    {"Round shield", 16, 0, 60, 1, 30, EQUIP_SHIELD},
    {"Buckler", 20, 0, 90, 1, 30, EQUIP_SHIELD},
    {"Kite shield", 25, 0, 180, 2, 30, EQUIP_SHIELD},
    {"Scutum", 30, 0, 290, 3, 20, EQUIP_SHIELD},
    {"Desert shield", 35, 0, 400, 5, 40, EQUIP_SHIELD},
    {"Tefneto", 40, 0, 1000, 20, 35, EQUIP_SHIELD},
    {"Atum", 45, 0, 2000, 40, 40, EQUIP_SHIELD},
    {"Force shield", 50, 0, 5000, 180, 40, EQUIP_SHIELD},
    {"Shield of miw", 50, 0, 8000, 255, 100, EQUIP_SHIELD},
};

EquipmentName NameOf(const EquipmentEntry& entry) {
  // A zeroed buffer one byte longer than the name receives all 16 bytes, so the last byte stays 0
  // even when a loaded record fills the name completely.
  EquipmentName name = {};
  std::memcpy(name.text, entry.name, sizeof entry.name);
  return name;
}
