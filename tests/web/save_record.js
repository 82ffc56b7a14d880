// Saves for the browser tests, made and read by the game's own record code:
// korvel-save (the program KORVEL_SAVE_TOOL names) writes a new game's record
// with the fields a test asks for, and reads a stored save back through the
// game's reader.
'use strict';

const {spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

function korvelSave(args) {
  const program = process.env.KORVEL_SAVE_TOOL;
  if (!program) throw new Error('KORVEL_SAVE_TOOL does not name korvel-save');
  const run = spawnSync(program, args, {encoding: 'utf8'});
  if (run.error) throw run.error;
  if (run.status === 2) throw new Error(`korvel-save ${args[0]}: ${run.stderr.trim()}`);
  return run;
}

// Runs work on a save file of a folder of its own, removed afterwards.
function withSaveFile(work) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvel-save-'));
  try {
    return work(path.join(folder, 'k_save.dat'));
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// The record a save holds, as the game reads it (its fields by their names,
// and the reader's verdict); a save the game finds damaged (not 88 bytes, or
// failing its checksum) throws.
function parse(bytes) {
  if (!bytes) throw new Error('no save');
  return withSaveFile((file) => {
    fs.writeFileSync(file, bytes);
    const record = JSON.parse(korvelSave(['read', file]).stdout);
    if (record.verdict === 'damaged' || record.verdict === 'missing') throw new Error(`the save is ${record.verdict}`);
    return record;
  });
}

// The bytes of a new game's record as the town saves it, with the given
// fields changed.
function build(fields) {
  return withSaveFile((file) => {
    korvelSave(['write', file, ...Object.entries(fields).map(([name, value]) => `${name}=${value}`)]);
    return fs.readFileSync(file);
  });
}

module.exports = {parse, build};
