// The 88-byte player record as the game saves it, read and made for the
// tests: the fields they look at, little-endian at their offsets, and the
// game's checksum (bit 5 of the byte sum, the checksum byte left out).
'use strict';

const SIZE = 88;
const FIELDS = {
  level: [0, 'UInt16'], gold: [8, 'Int32'], territory: [64, 'Int16'], warCount: [68, 'UInt32'],
  bestBonusGold: [72, 'Int32'], checksum: [76, 'UInt8'], savedMark: [77, 'UInt8'],
};
const CHECKSUM_OFFSET = 76;

// The kit a new game starts with, at half its price as the game keeps it; a
// save without it is one no play can reach, and the game refuses it.
const STARTING_KIT = [
  {offset: 12, name: 'Rapier', rate: 61, atk: 10, price: 25, rarity: 1, spread: 30, kind: 0},
  {offset: 36, name: 'Round shield', rate: 16, atk: 0, price: 30, rarity: 1, spread: 30, kind: 1},
];

// One 24-byte equipment entry: name[16], rate, atk, price, rarity, spread, kind.
function writeEquipment(bytes, e) {
  bytes.write(e.name, e.offset, 15, 'latin1');
  bytes.writeInt8(e.rate, e.offset + 16);
  bytes.writeUInt8(e.atk, e.offset + 17);
  bytes.writeUInt16LE(e.price, e.offset + 18);
  bytes.writeUInt8(e.rarity, e.offset + 20);
  bytes.writeUInt8(e.spread, e.offset + 21);
  bytes.writeUInt16LE(e.kind, e.offset + 22);
}

function checksum(bytes) {
  let sum = 0;
  for (let i = 0; i < SIZE; ++i) if (i !== CHECKSUM_OFFSET) sum = (sum + bytes[i]) & 0xFF;
  return sum & 0x20;
}

function parse(bytes) {
  if (!bytes || bytes.length !== SIZE) throw new Error(`a save of ${bytes ? bytes.length : 'no'} bytes`);
  const record = {};
  for (const [name, [offset, type]] of Object.entries(FIELDS)) record[name] = bytes[`read${type}${type === 'UInt8' ? '' : 'LE'}`](offset);
  if (record.checksum !== checksum(bytes)) throw new Error('the save fails its checksum');
  return record;
}

// A record with the given fields, the rest as a new game's, checksummed.
function build(fields) {
  const bytes = Buffer.alloc(SIZE);
  const values = {level: 1, gold: 70, territory: 20, warCount: 0, bestBonusGold: 0, savedMark: 1, ...fields};
  for (const [name, value] of Object.entries(values)) {
    const [offset, type] = FIELDS[name];
    bytes[`write${type}${type === 'UInt8' ? '' : 'LE'}`](value, offset);
  }
  bytes.writeInt32LE(100, 4);  // experience to the next level
  bytes[62] = 8;  // soldiers hired
  bytes[63] = 8;  // archers hired
  for (const item of STARTING_KIT) writeEquipment(bytes, item);
  bytes[CHECKSUM_OFFSET] = checksum(bytes);
  return bytes;
}

module.exports = {parse, build, SIZE};
