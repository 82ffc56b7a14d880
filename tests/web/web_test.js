// The browser editions played in headless Chromium or Firefox (the
// KORVEL_BROWSER variable), as a player would: by the page's dialogs, keys and
// fingers, judged by what the canvas shows and what browser storage holds
// afterwards.
//   node web_test.js <scenario> <site folder> [screenshot folder]
'use strict';

const assert = require('assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const b = require('./browser');
const watch = require('./frame_watch');
const save = require('./save_record');

const [, , scenario, site, shots] = process.argv;

// The options byte's bits as the three boxes show them: music, effects, slow.
const OPT_MUSIC = 1, OPT_SLOW = 4;
// Inside the title's New Game button and the town's To War button, in frame
// pixels (their top-left corners are at (236, 313) and (433, 246)).
const TITLE_NEW_GAME = [260, 322];
const TOWN_TO_WAR = [450, 256];

// Before the page's scripts: a file the page offers for download is kept in
// window.korvelDownloads ({name, bytes}) instead of being saved.
function captureDownloads() {
  window.korvelDownloads = [];
  const click = HTMLAnchorElement.prototype.click;
  HTMLAnchorElement.prototype.click = function () {
    if (!this.download || !this.href.startsWith('blob:')) return click.call(this);
    const name = this.download;
    fetch(this.href).then((r) => r.arrayBuffer())
      .then((bytes) => window.korvelDownloads.push({name, bytes: Array.from(new Uint8Array(bytes))}));
    return undefined;
  };
}

// Presses a download control of the page; the bytes it offered.
async function downloadSave(page, control) {
  const before = await page.evaluate(() => window.korvelDownloads.length);
  await page.click(control);
  await b.waitFor(page, (n) => window.korvelDownloads.length > n, 'the save offered for download', 10000, before);
  const offered = await page.evaluate(() => window.korvelDownloads.slice(-1)[0]);
  assert.strictEqual(offered.name, 'k_save.dat');
  return Buffer.from(offered.bytes);
}

// Picks a file holding bytes in the options dialog's "load a save".
async function offerSave(page, bytes) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'korvel-offered-'));
  try {
    const file = path.join(folder, 'k_save.dat');
    fs.writeFileSync(file, bytes);
    const input = await page.$('#save-pick');
    await input.uploadFile(file);
    await b.waitFor(page, () => document.getElementById('message-box').open ||
      document.getElementById('save-note').textContent !== '', 'the save to be judged', 10000);
  } finally {
    fs.rmSync(folder, {recursive: true, force: true});
  }
}

// Before the page's scripts: the browser's first gamepad is one the test
// presses (window.korvelFakePad, the standard layout).
function fakeGamepad() {
  const buttons = Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}));
  window.korvelFakePad = {id: 'test pad', index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0], buttons,
    timestamp: 0};
  Object.defineProperty(navigator, 'getGamepads', {configurable: true, value: () => [window.korvelFakePad]});
}

async function startStandard(session, boxes) {
  const game = await b.openGame(session, 'korvel', {beforeLoad: watch.install});
  await b.answerOptions(game.page, boxes);
  return game;
}

// An action on a screen that waits for it, then the next screen settled. A
// screen still building itself up may not take it yet: it is done again until
// the screen fades out.
async function actToNextScreen(page, act, attempts = 10) {
  const before = await watch.mark(page);
  for (let attempt = 1; ; ++attempt) {
    await act();
    try {
      await watch.waitForFadeOut(page, before, 5000);
      break;
    } catch (e) {
      if (attempt === attempts) throw e;
    }
  }
  await watch.waitSettled(page);
}

function enterToNextScreen(page, key = 'Enter') {
  return actToNextScreen(page, () => b.tap(page, key));
}

// Escape in the town quits, saving; the page then says the game has ended.
// A town still building itself up does not take the key yet.
async function quitFromTown(page) {
  for (let attempt = 1; ; ++attempt) {
    await b.tap(page, 'Escape');
    try {
      await b.waitFor(page, () => window.korvelPage.state !== 'running', 'the game to end', 5000);
      break;
    } catch (e) {
      if (attempt === 10) throw e;
    }
  }
  await b.waitFor(page, () => window.korvelPage.state === 'ended', 'the ended page');
  assert.strictEqual(await page.evaluate(() => window.korvelPage.exitCode), 0);
  assert.ok(await page.$eval('#ended', (e) => !e.hidden), 'the ended page is shown');
  assert.ok(await page.$('#again'), 'the page offers to start again');
}

// From the title into a war by clicks (or taps) pressed and let go at once,
// each screen taking the first one.
async function clickThroughAtOnce(page, touch) {
  await watch.waitSettled(page);
  const box = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return {x: r.x, y: r.y, width: r.width, height: r.height};
  });
  const at = (x, y) => [box.x + x * box.width / 640, box.y + y * box.height / 480];
  const atOnce = (x, y) => (touch ? page.touchscreen.tap(...at(x, y)) : page.mouse.click(...at(x, y)));
  await actToNextScreen(page, () => atOnce(...TITLE_NEW_GAME), 1);  // the opening
  await actToNextScreen(page, () => atOnce(320, 240), 1);  // the town
  // Its name shown (a box that closes by itself after half its width in
  // frames, some 140 at most), then the town waits.
  await b.waitFrames(page, 200);
  await watch.waitSettled(page);
  await actToNextScreen(page, () => atOnce(...TOWN_TO_WAR), 1);  // the briefing
  await b.screenshot(page, shots, touch ? 'instant_tap_briefing' : 'instant_click_briefing');
  const fight = await watch.mark(page);
  await atOnce(320, 240);
  await watch.waitForChange(page, fight, 10000);  // the war runs
}

const scenarios = {
  // Options dialog answered, the title drawn, New Game through the opening
  // into the town and Quit; the options byte and the save as browser storage
  // keeps them. (The whole war in the page is the replay of a desktop
  // recording, recording_scenarios.js; a war played in real time is the long
  // tier's.)
  async options_title_town(session) {
    const {page, problems} = await startStandard(session, [true, false, true]);
    assert.deepStrictEqual([...(await b.storedFile(page, 'k_opt.sys'))], [OPT_MUSIC | OPT_SLOW]);

    await watch.waitSettled(page);
    const title = watch.describe(await b.canvasImage(page));
    assert.ok(title.colours >= 16 && title.lit > 0.2, `the title is drawn: ${JSON.stringify(title)}`);
    await b.screenshot(page, shots, 'title');

    await enterToNextScreen(page);  // the opening
    await b.screenshot(page, shots, 'opening');
    await enterToNextScreen(page);  // the town
    await b.screenshot(page, shots, 'town');

    await quitFromTown(page);
    await b.screenshot(page, shots, 'ended');
    const record = save.parse(await b.storedFile(page, 'k_save.dat'));
    assert.deepStrictEqual([record.level, record.gold, record.territory, record.warCount, record.savedMark],
      [1, 70, 20, 0, 1], 'a new game\'s save');
    assert.deepStrictEqual(problems, []);
  },

  // The long tier's: a war played in real time, from the briefing to its
  // results, back to the town, Quit. The war runs in real time, so its
  // ending is chance's.
  async options_title_town_war(session) {
    const {page, problems} = await startStandard(session, [true, false, true]);
    await watch.waitSettled(page);
    await enterToNextScreen(page);  // the opening
    await enterToNextScreen(page);  // the town
    await enterToNextScreen(page);  // the briefing
    await b.screenshot(page, shots, 'briefing');
    // The fight: hurried on with Shift, the player keeping back from the
    // front, and Enter now and then, which the war leaves alone and the
    // results take as the way back to the town.
    await page.keyboard.down('Shift');
    await page.keyboard.down('ArrowDown');
    await b.tap(page, 'Enter');
    await b.sleep(4000);
    await b.screenshot(page, shots, 'war');
    await actToNextScreen(page, async () => {
      await b.screenshot(page, shots, 'results');
      await b.tap(page, 'Enter');
    }, 100);
    await page.keyboard.up('ArrowDown');
    await page.keyboard.up('Shift');
    await b.screenshot(page, shots, 'town_after_war');

    await quitFromTown(page);
    const record = save.parse(await b.storedFile(page, 'k_save.dat'));
    assert.strictEqual(record.warCount, 1, 'one war was fought');
    assert.strictEqual(record.savedMark, 1);
    // A new game's 70 gold and 20 territory: the war paid, or the player
    // fell in it and lost a third of his gold and half his territory.
    if (record.gold === 70 - Math.floor(70 / 3)) {
      assert.strictEqual(record.territory, 10, 'the fallen player kept half his territory');
    } else {
      assert.ok(record.gold > 70, `the war paid: ${record.gold} gold`);
    }
    assert.deepStrictEqual(problems, []);
  },

  // A saved record survives a reload and Continue resumes it: the town shows
  // it and quitting saves it back unchanged.
  async continue_after_reload(session) {
    let {page} = await startStandard(session);
    await watch.waitSettled(page);
    const stored = save.build({level: 7, gold: 4321, territory: 60, warCount: 3});
    await page.evaluate(async (bytes) => {
      FS.writeFile('/korvel/bin/k_save.dat', new Uint8Array(bytes));
      await window.korvelPage.flushStorage();
    }, [...stored]);
    // The running game still holds the lock; a second tab of the profile
    // is turned away while it does.
    const second = await b.openGame(session, 'korvel');
    await b.waitFor(second.page, () => window.korvelPage.state === 'ended', 'the second tab to be turned away');
    assert.match(await second.page.$eval('#ended-text', (e) => e.textContent), /別のタブ/);
    await second.page.close();
    await page.bringToFront();

    await page.reload({waitUntil: 'load'});
    await b.answerOptions(page);
    await watch.waitSettled(page);
    await enterToNextScreen(page);  // Enter continues when there is a save
    await b.screenshot(page, shots, 'continued_town');
    await quitFromTown(page);
    const record = save.parse(await b.storedFile(page, 'k_save.dat'));
    assert.strictEqual(record.level, 7);
    assert.strictEqual(record.gold, 4321);
    assert.strictEqual(record.territory, 60);
    assert.strictEqual(record.warCount, 3);
  },

  // The touch edition on a phone held sideways, played by fingers alone:
  // the options dialog tapped, the title, New Game, the opening and the town
  // tapped through, and the war entered from the briefing.
  async touch_into_war(session) {
    const {page, problems} = await b.openGame(session, 'korvel_touch', {touch: true, beforeLoad: watch.install});
    await b.waitFor(page, () => window.korvelPage.state === 'options', 'the options dialog');
    await page.tap('#options button[value=ok]');
    await b.waitFor(page, () => window.korvelPage.state === 'running', 'the game to start');
    await watch.waitSettled(page);
    const box = await page.$eval('#canvas', (c) => {
      const r = c.getBoundingClientRect();
      return {x: r.x, y: r.y, width: r.width, height: r.height};
    });
    assert.ok(box.width <= 844 && box.height <= 390, `the frame fits the phone: ${JSON.stringify(box)}`);
    // A finger held a little longer than one frame of the game, as a key is.
    const touchAt = async (x, y) => {
      await page.touchscreen.touchStart(box.x + x * box.width / 640, box.y + y * box.height / 480);
      await b.sleep(120);
      await page.touchscreen.touchEnd();
    };
    await b.screenshot(page, shots, 'touch_title');
    await actToNextScreen(page, () => touchAt(...TITLE_NEW_GAME));
    await b.screenshot(page, shots, 'touch_opening');
    await actToNextScreen(page, () => touchAt(320, 240));
    await b.screenshot(page, shots, 'touch_town');
    await actToNextScreen(page, () => touchAt(...TOWN_TO_WAR));
    await b.screenshot(page, shots, 'touch_briefing');
    const briefing = watch.describe(await b.canvasImage(page));
    const fight = await watch.mark(page);
    await touchAt(320, 240);
    await watch.waitForChange(page, fight);
    await b.waitFrames(page, 45);
    await b.screenshot(page, shots, 'touch_war');
    const war = watch.describe(await b.canvasImage(page));
    assert.notStrictEqual(war.hash, briefing.hash, 'the war runs after the briefing');
    assert.deepStrictEqual(problems, []);
  },

  // A box open stays above the game: full screen is not laid over it. And
  // clicks with no time between press and release (a touchpad's tap-to-click)
  // each take the screen on, the first time: the title's New Game, the
  // opening, the town's To War, the briefing.
  async instant_clicks(session) {
    const {page, problems} = await startStandard(session);
    await watch.waitSettled(page);
    // The version box on the title, then the full-screen key: the box stays
    // open and on top, and the page is not made full screen over it.
    // A title still fading in may not take the keys yet: they are pressed
    // again until the box shows.
    for (let attempt = 1; ; ++attempt) {
      await page.keyboard.down('Control');
      await b.tap(page, 'KeyV');
      await page.keyboard.up('Control');
      try {
        await b.waitFor(page, () => document.getElementById('message-box').open, 'the version box', 5000);
        break;
      } catch (e) {
        if (attempt === 10) throw e;
      }
    }
    await page.keyboard.press('F11');
    // The game draws nothing while the box is open: two of the browser's
    // own frames give a request for full screen the time to take effect.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    assert.strictEqual(await page.evaluate(() => document.fullscreenElement), null, 'no full screen over the box');
    assert.ok(await page.evaluate(() => {
      const dialog = document.getElementById('message-box');
      const r = dialog.getBoundingClientRect();
      return dialog.open && dialog.contains(document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2));
    }), 'the box is the topmost thing on the page');
    await b.screenshot(page, shots, 'version_box_over_the_title');
    await page.click('#message-box button');
    await clickThroughAtOnce(page, false);
    assert.deepStrictEqual(problems, []);
  },

  // The same with taps as short in the touch edition.
  async instant_taps(session) {
    const {page, problems} = await b.openGame(session, 'korvel_touch', {touch: true, beforeLoad: watch.install});
    await b.waitFor(page, () => window.korvelPage.state === 'options', 'the options dialog');
    await page.tap('#options button[value=ok]');
    await b.waitFor(page, () => window.korvelPage.state === 'running', 'the game to start');
    await clickThroughAtOnce(page, true);
    assert.deepStrictEqual(problems, []);
  },

  // A save whose contents the game refuses is reported in a message box and
  // kept as k_save.bad, byte for byte, as on the desktop.
  async damaged_save_kept(session) {
    let {page} = await startStandard(session);
    const damaged = save.build({level: 3, gold: 500, bestBonusGold: 5000});
    await page.evaluate(async (bytes) => {
      FS.writeFile('/korvel/bin/k_save.dat', new Uint8Array(bytes));
      await window.korvelPage.flushStorage();
    }, [...damaged]);
    await page.reload({waitUntil: 'load'});
    await b.answerOptions(page);
    await b.waitFor(page, () => document.getElementById('message-box').open, 'the damaged-save message');
    const shown = await page.evaluate(() => window.korvelPage.messages.slice(-1)[0]);
    assert.strictEqual(shown.caption, 'KORVEL');
    await b.screenshot(page, shots, 'damaged_save_box');
    await page.click('#message-box button');
    await watch.waitSettled(page);
    assert.deepStrictEqual([...(await b.storedFile(page, 'k_save.bad'))], [...damaged]);
  },

  // The landing page and the options dialog speak the first of the browser's
  // languages that the game has, English for every other; the game's own
  // texts come from the English catalogue shipped with the site.
  async languages(session) {
    const landings = [
      {languages: ['en-US', 'ja'], lang: 'en'},
      {languages: ['ja-JP', 'en'], lang: 'ja'},
      {languages: ['fr-FR', 'de'], lang: 'en'},
      {languages: ['de-DE', 'ja'], lang: 'ja'},
    ];
    const landingWords = {en: /KORVEL is a real-time war game/, ja: /KORVEL はリアルタイムの戦争ゲームです/};
    for (const {languages, lang} of landings) {
      const {page, problems} = await b.openGame(session, 'index.html', {languages});
      await b.waitFor(page, () => document.getElementById('picture').complete, 'the picture');
      const shown = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        text: document.body.innerText,
        picture: document.getElementById('picture').naturalWidth,
        editions: [...document.querySelectorAll('.editions a')].map((a) => a.getAttribute('href')),
      }));
      assert.strictEqual(shown.lang, lang, languages.join());
      const other = lang === 'en' ? 'ja' : 'en';
      assert.match(shown.text, landingWords[lang]);
      assert.doesNotMatch(shown.text, landingWords[other]);
      assert.strictEqual(shown.picture, 640, 'the picture is there');
      assert.deepStrictEqual(shown.editions, ['korvel.html', 'korvel_touch.html']);
      await b.screenshot(page, shots, `landing_${lang}_${languages[0]}`);
      assert.deepStrictEqual(problems, []);
      await page.close();
    }

    const dialogs = [
      {languages: ['en-GB', 'ja'], lang: 'en', caption: 'KORVEL Ver 1.50  Sound Settings',
        boxes: ['Play music', 'Play sound effects', 'Slow game speed'], heading: 'Checked items are switched on',
        fullScreen: 'Full screen (F11 / Alt+Enter)', download: 'Download the save',
        rotate: ['Please turn your device sideways', 'The game is paused']},
      {languages: ['ja', 'en'], lang: 'ja', caption: 'KORVEL Ver 1.50  サウンドの設定',
        boxes: ['曲を再生する', '効果音を再生する', 'ゲーム速度を遅くする'], heading: 'チェックの付いた項目が有効になります',
        fullScreen: '全画面 (F11 / Alt+Enter)', download: 'SAVEデータをダウンロード',
        rotate: ['横向きにしてください', 'ゲームは一時停止しています']},
    ];
    for (const want of dialogs) {
      // A profile of its own each: the game holds its lock while it runs.
      const context = await session.browser.createBrowserContext();
      const {page, problems, console} = await b.openGame(session, 'korvel', {context, languages: want.languages});
      await b.waitFor(page, () => window.korvelPage.state === 'options', 'the options dialog');
      const shown = await page.evaluate(() => ({
        lang: document.documentElement.lang,
        caption: document.querySelector('#options .caption').textContent,
        boxes: [...document.querySelectorAll('#options label')].map((l) => l.textContent),
        heading: document.querySelector('#options .client p').textContent,
        fullScreen: document.getElementById('full-screen').title,
        download: document.getElementById('save-download').textContent,
        rotate: ['rotate-text', 'rotate-paused'].map((id) => document.getElementById(id).textContent),
      }));
      const {languages, ...expected} = want;
      assert.deepStrictEqual(shown, expected, languages.join());
      assert.ok(!console.some((line) => /message catalogue/.test(line)), `the catalogue was found: ${console.join('\n')}`);
      await b.screenshot(page, shots, `options_${want.lang}`);
      assert.deepStrictEqual(problems, []);
      await context.close();
    }
  },

  // After one visit the whole site is kept: with the server gone, a reload
  // still reaches the title, and the music still arrives.
  async offline_reload(session) {
    const {page, problems} = await startStandard(session);
    await watch.waitSettled(page);
    await b.waitFor(page, () => window.korvelPage.offline === 'ready', 'the site kept for offline play', 120000);
    session.goOffline();
    const reached = await page.evaluate(() => fetch('not-kept.txt').then(() => 'network', () => 'offline'));
    assert.strictEqual(reached, 'offline', 'the server is gone');
    await page.reload({waitUntil: 'load'});
    await b.answerOptions(page);
    await watch.waitSettled(page);
    const title = watch.describe(await b.canvasImage(page));
    assert.ok(title.colours >= 16 && title.lit > 0.2, `the title is drawn offline: ${JSON.stringify(title)}`);
    await b.screenshot(page, shots, 'offline_title');
    await b.waitFor(page, () => window.korvelPage.music === 'arrived', 'the music from the kept site');
    assert.deepStrictEqual(problems, []);
  },

  // A new version of the site, once the browser has copied it, is what the
  // next load shows, whole; the page that was open when it came stays wholly
  // the old one, and the old copy goes. (The site here is a copy of its own,
  // changed as a new build would change it: a file, and the version sw.js
  // names.)
  async new_version_whole(session) {
    const {page, problems} = await startStandard(session);
    await b.waitFor(page, () => window.korvelPage.offline === 'ready', 'the site kept for offline play', 120000);
    const kept = () => page.evaluate(() => caches.keys());
    const cssNow = () => page.evaluate(() => fetch('korvel.css').then((r) => r.text()));
    const [oldCache] = await kept();
    const oldCss = await cssNow();

    const MARK = '/* the new version */\n';
    fs.appendFileSync(path.join(session.site, 'korvel.css'), MARK);
    const worker = path.join(session.site, 'sw.js');
    const script = fs.readFileSync(worker, 'utf8');
    const newVersion = script.replace(/const VERSION = '([0-9a-f]+)'/, (all, v) => `const VERSION = '${v}0'`);
    assert.notStrictEqual(newVersion, script);
    fs.writeFileSync(worker, newVersion);

    // The load after the change finds the new version and copies it; it waits.
    await page.reload({waitUntil: 'load'});
    await b.waitFor(page, () => navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting)),
      'the new version copied and waiting', 120000);
    await b.answerOptions(page);
    assert.strictEqual(await cssNow(), oldCss, 'a started page stays the old version');
    const both = await kept();
    assert.ok(both.length === 2 && both.includes(oldCache), `the old copy beside the new: ${both}`);

    // The next load is the new version, whole, and the old copy is gone. The
    // page may load once more of itself to get there: the browser may or may
    // not have handed over to the new version as the old page went.
    await page.reload({waitUntil: 'load'});
    await b.waitThroughLoads(page, () => window.korvelPage && window.korvelPage.state === 'options' &&
      !!navigator.serviceWorker.controller &&
      fetch('korvel.css').then((r) => r.text()).then((t) => t.includes('the new version')), 'the new version');
    const caches = await kept();
    assert.strictEqual(caches.length, 1);
    assert.notStrictEqual(caches[0], oldCache);
    assert.strictEqual(await cssNow(), oldCss + MARK);
    assert.deepStrictEqual(problems, []);
  },

  // The save goes out as the 88 bytes the game wrote and comes back in: a save
  // the game would refuse at start is refused with its words and the stored
  // one stays, and a new game's save taken into another profile is the one
  // that profile's game continues.
  async save_out_and_in(session) {
    const {page, problems} = await b.openGame(session, 'korvel', {beforeLoad: [watch.install, captureDownloads]});
    await b.waitFor(page, () => window.korvelPage.state === 'options', 'the options dialog');
    await page.click('#save-download');
    await b.waitFor(page, () => document.getElementById('save-note').textContent !== '', 'a note');
    assert.match(await page.$eval('#save-note', (e) => e.textContent), /SAVEデータはまだありません/);

    // A new game, through the opening into the town, and quit: the game saves.
    await b.answerOptions(page);
    await watch.waitSettled(page);
    await enterToNextScreen(page);  // New Game: there is no save
    await enterToNextScreen(page);  // the town
    await quitFromTown(page);
    const stored = await b.storedFile(page, 'k_save.dat');
    const downloaded = await downloadSave(page, '#ended-download');
    assert.deepStrictEqual(downloaded, stored);
    const record = save.parse(downloaded);
    assert.deepStrictEqual([record.level, record.gold, record.territory, record.warCount, record.savedMark],
      [1, 70, 20, 0, 1], 'a new game\'s save');

    // Saves the game would refuse at start, refused with its words.
    await page.click('#again');
    await b.waitFor(page, () => window.korvelPage.state === 'options', 'the options dialog again');
    const refused = [
      {what: 'cut short', bytes: downloaded.subarray(0, 87), words: /^SAVEデータが壊れていました！\n/},
      {what: 'a byte changed', bytes: Buffer.from(downloaded).fill(downloaded[8] + 32, 8, 9),
        words: /^SAVEデータが壊れていました！\n/},
      {what: 'two million gold', bytes: save.build({gold: 70 + (32 << 16)}),
        words: /^SAVEデータに不正な値が含まれていました！\n/},
    ];
    for (const {what, bytes, words} of refused) {
      await offerSave(page, bytes);
      assert.ok(await page.$eval('#message-box', (e) => e.open), `${what}: refused`);
      const shown = await page.evaluate(() => window.korvelPage.messages.slice(-1)[0]);
      assert.strictEqual(shown.caption, 'KORVEL', what);
      assert.match(shown.text, words, `${what}: ${JSON.stringify(shown)}`);
      assert.match(shown.text, /そのまま残します/, what);
      await b.screenshot(page, shots, 'save_refused');
      await page.click('#message-box button');
      await b.waitFor(page, () => !document.getElementById('message-box').open, 'the box to close');
      assert.deepStrictEqual(await b.storedFile(page, 'k_save.dat'), downloaded, `${what}: the stored save is kept`);
    }
    assert.strictEqual(await page.evaluate(() => window.korvelPage.state), 'options');
    assert.deepStrictEqual(problems, []);

    // The new game's save in a profile that has none: the title continues it
    // (Enter goes straight to the town, where quitting saves it unchanged).
    const context = await session.browser.createBrowserContext();
    const other = await b.openGame(session, 'korvel', {context, beforeLoad: watch.install});
    await b.waitFor(other.page, () => window.korvelPage.state === 'options', 'the other profile\'s dialog');
    await offerSave(other.page, downloaded);
    assert.ok(!(await other.page.$eval('#message-box', (e) => e.open)), 'the new game\'s save is taken');
    assert.match(await other.page.$eval('#save-note', (e) => e.textContent), /読み込みました/);
    assert.deepStrictEqual(await b.storedFile(other.page, 'k_save.dat'), downloaded);
    await b.answerOptions(other.page);
    await watch.waitSettled(other.page);
    await b.screenshot(other.page, shots, 'save_loaded_title');
    await enterToNextScreen(other.page);  // Continue
    await quitFromTown(other.page);
    assert.deepStrictEqual(await b.storedFile(other.page, 'k_save.dat'), downloaded);
    assert.deepStrictEqual(other.problems, []);
  },

  // The options dialog's controls page: every action with its keys and pad
  // button; confirm set to Z and to the pad's left shoulder, a key another
  // action uses refused with a word; OK keeps the table in browser storage
  // as k_keys.cfg, the same text as on the desktop, and Z confirms where
  // Enter no longer does. A damaged file is told at the next start and kept.
  async controls_chosen(session) {
    const {page, problems} = await b.openGame(session, 'korvel', {beforeLoad: [watch.install, fakeGamepad]});
    await b.waitFor(page, () => window.korvelPage.state === 'options', 'the options dialog');
    await page.click('#options button.controls');
    await b.waitFor(page, () => document.getElementById('controls') && document.getElementById('controls').open,
      'the controls page');
    const cell = (row, c) => `#controls button[data-row="${row}"][data-cell="${c}"]`;
    const textOf = (selector) => page.$eval(selector, (e) => e.textContent);
    const rows = await page.$$eval('#controls tbody tr', (trs) => trs.map((tr) => [...tr.children].map((c) => c.textContent)));
    assert.strictEqual(rows.length, 22, 'every action, and the two that follow others');
    assert.deepStrictEqual(rows[0], ['決定', 'Return', '-', 'a']);
    assert.deepStrictEqual(rows[3], ['上へ歩く', 'Keypad 8', 'Up', 'dpup']);
    assert.strictEqual(await page.$eval(cell(2, 0), (e) => e.disabled), true, 'to war takes a pad button only');

    await page.click(cell(0, 0));
    await b.tap(page, 'KeyZ');
    await b.waitFor(page, (s) => document.querySelector(s).textContent === 'Z', 'Z in confirm\'s first box', 5000,
      cell(0, 0));
    await page.click(cell(0, 1));
    await b.tap(page, ' ');
    await b.waitFor(page, () => document.querySelector('#controls .words').textContent !== '', 'a word', 5000);
    assert.strictEqual(await textOf('#controls .words'), 'Space は同じ画面で「突撃」に使われています。');
    await page.click(cell(0, 1));  // no longer waiting
    assert.strictEqual(await textOf(cell(0, 1)), '-');
    await page.click(cell(0, 2));
    await page.evaluate(() => { window.korvelFakePad.buttons[4].pressed = true; });
    await b.waitFor(page, (s) => document.querySelector(s).textContent === 'leftshoulder', 'the left shoulder', 5000,
      cell(0, 2));
    await page.evaluate(() => { window.korvelFakePad.buttons[4].pressed = false; });
    await b.screenshot(page, shots, 'controls_page');
    await page.click('#controls button.ok');
    await b.waitFor(page, () => !document.getElementById('controls').open, 'the page to close');
    // Written as the options dialog closes.
    assert.strictEqual(await b.storedFile(page, 'k_keys.cfg'), null);
    await b.answerOptions(page);
    const stored = String(await b.storedFile(page, 'k_keys.cfg'));
    assert.match(stored, /\nconfirm = Z, pad leftshoulder\n/);
    assert.match(stored, /\nrush = Space\n/);
    await watch.waitSettled(page);
    // Enter leaves the title as it is.
    const before = await watch.mark(page);
    await b.tap(page, 'Enter');
    await b.waitFrames(page, 45);
    assert.ok(await page.evaluate((from) => window.korvelFrameLog.slice(from).every((f) => f.lum > 12), before),
      'Enter no longer confirms');
    await enterToNextScreen(page, 'KeyZ');  // the opening
    await enterToNextScreen(page, 'KeyZ');  // the town
    await quitFromTown(page);

    // A damaged file: told once at the next start, and kept as it was.
    const damaged = 'confirm = Retrun\nrush = Space\n';
    await page.evaluate(async (text) => {
      FS.writeFile('/korvel/bin/k_keys.cfg', text);
      await window.korvelPage.flushStorage();
    }, damaged);
    await page.click('#again');
    await b.waitFor(page, () => document.getElementById('message-box').open, 'the damaged file told');
    const told = await page.evaluate(() => window.korvelPage.messages.slice(-1)[0]);
    assert.strictEqual(told.caption, 'KORVEL');
    assert.match(told.text, /k_keys\.cfg/);
    assert.match(told.text, /1 行目: confirm = Retrun/);
    await page.click('#message-box button');
    await b.waitFor(page, () => window.korvelPage.state === 'options', 'the options dialog after it');
    assert.strictEqual(String(await b.storedFile(page, 'k_keys.cfg')), damaged);
    assert.deepStrictEqual(problems, []);
  },
};

// The scenarios of the page's life around the game (a tab left, a phone
// turned, the frame's fit, the touch edition's commands) and of recordings,
// each in a file of their own, given what this file's scenarios share.
const shared = {b, watch, save, shots, startStandard, actToNextScreen, enterToNextScreen, quitFromTown,
  captureDownloads, TITLE_NEW_GAME, TOWN_TO_WAR};
Object.assign(scenarios, require('./page_life_scenarios')(shared), require('./recording_scenarios')(shared));

async function main() {
  if (!scenarios[scenario] || !site) {
    console.error(`usage: node web_test.js <${Object.keys(scenarios).join('|')}> <site> [shots]`);
    process.exit(2);
  }
  // A scenario that changes the site gets a copy of its own.
  const ownSite = scenario === 'new_version_whole' || scenarios[scenario].ownSite;
  const copy = ownSite ? fs.mkdtempSync(path.join(os.tmpdir(), 'korvel-site-')) : null;
  try {
    if (copy) fs.cpSync(site, copy, {recursive: true});
    const served = copy || site;
    await b.withBrowser(served, (session) => scenarios[scenario]({...session, site: served}));
  } finally {
    if (copy) fs.rmSync(copy, {recursive: true, force: true});
  }
  console.log(`${scenario}: passed`);
}

main().catch((e) => {
  console.error(e && e.stack || e);
  process.exit(1);
});
