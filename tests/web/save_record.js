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
  bytes[CHECKSUM_OFFSET] = checksum(bytes);
  return bytes;
}

module.exports = {parse, build, SIZE};
