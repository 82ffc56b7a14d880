// Recordings between the desktop and the page: the recordings kept in the
// tree, made by the desktop game, replay in the page to the very line the
// desktop program prints for them (one of them a whole war to its results and
// the town's save), and a game played in the page, downloaded as a .krec,
// replays in the desktop program to the save the page stored.
'use strict';

const assert = require('assert');
const {spawnSync} = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const SEEDS = path.join(__dirname, '..', '..', 'fuzz', 'seeds', 'replay');

// The desktop program's replay of a recording, on SDL's dummy drivers in a
// folder of its own: its exit code and the lines it printed.
function desktopReplay(file) {
  const program = process.env.KORVEL_PROGRAM;
  if (!program) throw new Error('KORVEL_PROGRAM does not name the desktop program');
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvel-replay-'));
  try {
    const run = spawnSync(program, ['--replay', file, '--fast'], {
      cwd: folder,
      encoding: 'utf8',
      env: {...process.env, XDG_RUNTIME_DIR: folder, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy',
        ASAN_OPTIONS: 'detect_leaks=0'},
    });
    if (run.error) throw run.error;
    return {code: run.status, out: run.stdout.trim(), err: run.stderr.trim()};
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

function desktopLine(file) {
  const run = desktopReplay(file);
  assert.strictEqual(run.code, 0, `the desktop replays ${file}: ${run.err}`);
  assert.match(run.out, /^frames replayed \d+, state checksum [0-9a-f]{8}, save file crc32 ([0-9a-f]{8}|none)$/);
  return run.out;
}

// Waits for the page's replay to end; the line it shows under "the replay
// has ended".
async function pageReplayLine(b, page) {
  await b.waitFor(page, () => window.korvelPage.state === 'ended', 'the replay to end', 300000);
  const shown = await page.evaluate(() => ({
    code: window.korvelPage.exitCode,
    text: document.getElementById('ended-text').textContent,
    line: document.getElementById('ended-line').textContent,
  }));
  assert.strictEqual(shown.code, 0, JSON.stringify(shown));
  return shown;
}

function hex8(n) {
  return (n >>> 0).toString(16).padStart(8, '0');
}

module.exports = function ({b, watch, save, shots, enterToNextScreen, quitFromTown, captureDownloads}) {
  // The replay page opens ?replay= with an address on its own site: the
  // scenario serves a copy of the site with the recording in it.
  async function desktop_recordings_in_the_page(session) {
    // A whole war, watched as fast as it goes from an address on the site.
    const war = path.join(SEEDS, 'war.krec');
    const warLine = desktopLine(war);
    assert.doesNotMatch(warLine, /crc32 none$/, 'the war ends in the town\'s save');
    fs.mkdirSync(path.join(session.site, 'recordings'));
    fs.copyFileSync(war, path.join(session.site, 'recordings', 'war.krec'));
    const watched = await b.openGame(session, 'korvel.html?replay=recordings/war.krec&fast',
      {languages: ['en'], beforeLoad: watch.install});
    const shown = await pageReplayLine(b, watched.page);
    assert.strictEqual(shown.text, 'The replay has ended.');
    assert.strictEqual(shown.line, warLine, 'the page ends the war where the desktop does');
    await b.screenshot(watched.page, shots, 'replay_ended');
    assert.deepStrictEqual(watched.problems, []);
    // Nothing of the player's own is touched by watching.
    assert.strictEqual(await b.storedFile(watched.page, 'k_save.dat'), null);
    await watched.page.close();

    // The short game, picked as a file in the options dialog and watched at
    // its recorded pace.
    const game = path.join(SEEDS, 'game.krec');
    const gameLine = desktopLine(game);
    const {page, problems} = await b.openGame(session, 'korvel', {beforeLoad: watch.install});
    await b.waitFor(page, () => window.korvelPage.state === 'options', 'the options dialog');
    const picked = await page.$('#recording-pick');
    const navigated = page.waitForNavigation({waitUntil: 'load'});
    await picked.uploadFile(game);
    await navigated;
    await b.waitFor(page, () => window.korvelPage.state === 'replaying', 'the replay to start');
    await b.waitFrames(page, 300);  // into the town
    await b.screenshot(page, shots, 'replay_running');
    const again = await pageReplayLine(b, page);
    assert.strictEqual(again.line, gameLine, 'the page ends the short game where the desktop does');
    assert.deepStrictEqual(problems, []);
  }
  desktop_recordings_in_the_page.ownSite = true;

  // A new game played in the page to the town and quit there: the recording
  // the page offers replays in the desktop program to the save the page
  // stored.
  async function page_recording_on_the_desktop(session) {
    const {page, problems} = await b.openGame(session, 'korvel', {beforeLoad: [watch.install, captureDownloads]});
    await b.answerOptions(page);
    await watch.waitSettled(page);
    await enterToNextScreen(page);  // New Game: there is no save
    await enterToNextScreen(page);  // the town
    await quitFromTown(page);
    const stored = await b.storedFile(page, 'k_save.dat');
    assert.strictEqual(save.parse(stored).savedMark, 1, 'the town\'s Quit saved');

    assert.ok(await page.$eval('#ended-recording', (e) => !e.hidden), 'the ended page offers the recording');
    await page.click('#ended-recording');
    await b.waitFor(page, () => window.korvelDownloads.length > 0, 'the recording offered for download', 10000);
    const offered = await page.evaluate(() => window.korvelDownloads[0]);
    assert.strictEqual(offered.name, 'korvel.krec');
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvel-page-recording-'));
    try {
      const file = path.join(folder, 'korvel.krec');
      fs.writeFileSync(file, Buffer.from(offered.bytes));
      const line = desktopLine(file);
      assert.match(line, new RegExp(`save file crc32 ${hex8(zlib.crc32(stored))}$`),
        'the desktop replays the page\'s game to the save the page stored');
    } finally {
      fs.rmSync(folder, {recursive: true, force: true});
    }
    assert.deepStrictEqual(problems, []);
  }

  return {desktop_recordings_in_the_page, page_recording_on_the_desktop};
};
