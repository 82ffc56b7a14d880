// The browser editions played in headless Chromium, as a player would: by the
// page's dialogs, keys and fingers, judged by what the canvas shows and what
// browser storage holds afterwards.
//   node web_test.js <scenario> <site folder> [screenshot folder]
'use strict';

const assert = require('assert');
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

const scenarios = {
  // Options dialog answered, the title drawn, New Game through the opening
  // into the town, a war from the briefing to its results, back to the town,
  // Quit; the options byte and the save as browser storage keeps them.
  async options_title_town_war(session) {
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
    await b.screenshot(page, shots, 'ended');
    const record = save.parse(await b.storedFile(page, 'k_save.dat'));
    assert.strictEqual(record.warCount, 1, 'one war was fought');
    assert.strictEqual(record.savedMark, 1);
    // A new game's 70 gold and 20 territory: the war paid, or the player
    // fell in it (the war runs in real time, so either may happen) and lost
    // a third of his gold and half his territory.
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
    await b.sleep(1500);
    await b.screenshot(page, shots, 'touch_war');
    const war = watch.describe(await b.canvasImage(page));
    assert.notStrictEqual(war.hash, briefing.hash, 'the war runs after the briefing');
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
};

async function main() {
  if (!scenarios[scenario] || !site) {
    console.error(`usage: node web_test.js <${Object.keys(scenarios).join('|')}> <site> [shots]`);
    process.exit(2);
  }
  await b.withBrowser(site, scenarios[scenario]);
  console.log(`${scenario}: passed`);
}

main().catch((e) => {
  console.error(e && e.stack || e);
  process.exit(1);
});
