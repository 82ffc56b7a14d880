// The page's life around the game: a tab closed in the town and opened again,
// a phone turned upright in the middle of a war, the frame fitted to a
// common laptop screen, and the touch edition's buttons for the war's
// commands. Each is judged by what the game keeps (its save, its recording,
// its frames), never by time alone.
'use strict';

const assert = require('assert');

// The game's key bits in a snapshot: fast, rush, pause, and the right button
// (the formation).
const KEY_SPEED = 0x0001, KEY_SPACE = 0x0002, KEY_ESCAPE = 0x0008, KEY_RIGHT_BUTTON = 0x8000;
// The window's own word for the right button held.
const WINDOW_RIGHT_HELD = 0x0400;

// The snapshots a recording holds so far, in order, one entry a run of equal
// ones (count: how many; a run cut in two when the recording is written out
// is two): the header skipped, each run's fields as they differ from the run
// before.
function recordedPolls(bytes) {
  const magic = 'KORVREC\n';
  assert.strictEqual(String.fromCharCode(...bytes.subarray(0, 8)), magic, 'a recording');
  let at = 8 + 2 + 1;
  const textLength = bytes[at++];
  at += textLength + 4 + 1 + 1;
  const saveLength = bytes[at] | (bytes[at + 1] << 8);
  at += 2 + saveLength + 4;
  const varint = () => {
    let v = 0;
    for (let shift = 0; ; shift += 7) {
      if (at >= bytes.length) return null;
      const byte = bytes[at++];
      v += (byte & 0x7F) * 2 ** shift;
      if (!(byte & 0x80)) return v;
    }
  };
  const unZigZag = (v) => (v % 2 ? -(v + 1) / 2 : v / 2);
  const FIELDS = ['x', 'y', 'keys', 'dirs', 'pad', 'touchDown', 'touchMove', 'windowBits', 'clock', 'touchX', 'touchY'];
  const SIGNED = new Set(['x', 'y', 'touchDown', 'touchMove', 'touchX', 'touchY']);
  const polls = [];
  let previous = Object.fromEntries(FIELDS.map((f) => [f, 0]));
  while (at < bytes.length) {
    const kind = String.fromCharCode(bytes[at++]);
    if (kind === 'P') {
      const mask = varint();
      const count = varint();
      if (mask === null || count === null) break;
      const poll = {...previous};
      let cut = false;
      FIELDS.forEach((field, i) => {
        if (cut || !(mask & (1 << i))) return;
        const v = varint();
        if (v === null) cut = true;
        else poll[field] = SIGNED.has(field) ? unZigZag(v) : v;
      });
      if (cut) break;
      poll.count = count;
      polls.push(poll);
      previous = poll;
    } else if (kind === 'C') {
      if (varint() === null) break;
      at += 4;
    } else if (kind === 'B') {
      at += 1;
    } else if (kind === 'E') {
      varint();
    } else if (kind !== 'L') {
      throw new Error(`a recording record of kind ${kind}`);
    }
  }
  return polls;
}

module.exports = function ({b, watch, save, shots, startStandard, actToNextScreen, enterToNextScreen, quitFromTown,
  TITLE_NEW_GAME, TOWN_TO_WAR}) {
  // The snapshots the running game has recorded so far.
  async function polls(page) {
    const bytes = await page.evaluate(() => Array.from(FS.readFile('/korvel/record/korvel.krec')));
    return recordedPolls(Uint8Array.from(bytes));
  }

  // Waits until a snapshot recorded after the first `since` fits; returns it,
  // where it is and how many there are now. The recording is written out once a second
  // of the game's, so this is asked again until it is there.
  async function waitForPoll(page, since, fits, what) {
    let all = [];
    for (let attempt = 0; attempt < 300; ++attempt) {
      all = await polls(page);
      const at = all.findIndex((p, i) => i >= since && fits(p));
      if (at >= 0) return {poll: all[at], at, count: all.length};
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
    }
    throw new Error(`waiting for ${what} in the recording; the last snapshots: ${JSON.stringify(all.slice(-4))}`);
  }

  // Lets the browser draw `count` times: nothing else of the page's is waited on.
  function browserTurns(page, count) {
    return page.evaluate((n) => new Promise((resolve) => {
      let left = n;
      const turn = () => (--left <= 0 ? resolve() : requestAnimationFrame(turn));
      requestAnimationFrame(turn);
    }), count);
  }

  // Waits until the game has gone to wait for its next frame or the player
  // `count` more times.
  async function gameWaits(page, count) {
    const from = await page.evaluate(() => window.Module.korvelTurns || 0);
    await b.waitFor(page, (until) => (window.Module.korvelTurns || 0) >= until, `${count} waits of the game`, 60000,
      from + count);
  }

  // The game's last frame as it drew it (640 x 480), hashed, and how many
  // frames it has drawn.
  function lastFrame(page) {
    return page.evaluate(() => {
      const c = window.Module.korvelFrameCanvas;
      if (!c) return {hash: null, frames: window.Module.korvelFrames || 0};
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let hash = 2166136261;
      for (let i = 0; i < d.length; i += 4) hash = Math.imul(hash ^ (d[i] | (d[i + 1] << 8) | (d[i + 2] << 16)), 16777619) >>> 0;
      return {hash, frames: window.Module.korvelFrames || 0};
    });
  }

  // A square of the game's last frame around (x, y), as RGBA bytes.
  function frameRegion(page, x, y, size = 40) {
    return page.evaluate((left, top, side) => {
      const c = window.Module.korvelFrameCanvas;
      return Array.from(c.getContext('2d').getImageData(left, top, side, side).data).join(',');
    }, x - 4, y - 4, size);
  }

  function boxOf(page, selector) {
    return page.$eval(selector, (e) => {
      const r = e.getBoundingClientRect();
      return {x: r.x, y: r.y, width: r.width, height: r.height};
    });
  }

  // The phone's screen, held sideways or upright.
  const phone = (sideways) => ({width: sideways ? 844 : 390, height: sideways ? 390 : 844, deviceScaleFactor: 3,
    isMobile: true, hasTouch: true, isLandscape: sideways});

  // The touch edition from the options dialog (tapped) into a war, as
  // touch_into_war plays it; the finger's place on the frame and the
  // briefing's picture come back.
  async function touchIntoWar(page, onTitle = null) {
    await b.waitFor(page, () => window.korvelPage.state === 'options', 'the options dialog');
    await page.tap('#options button[value=ok]');
    await b.waitFor(page, () => window.korvelPage.state === 'running', 'the game to start');
    await watch.waitSettled(page);
    const box = await boxOf(page, '#canvas');
    const at = (x, y) => [box.x + x * box.width / 640, box.y + y * box.height / 480];
    // A finger held for a few frames of the game, as a key is.
    const touchAt = async (x, y) => {
      await page.touchscreen.touchStart(...at(x, y));
      await b.waitFrames(page, 3);
      await page.touchscreen.touchEnd();
    };
    if (onTitle) await onTitle(at, touchAt);
    await actToNextScreen(page, () => touchAt(...TITLE_NEW_GAME));
    await actToNextScreen(page, () => touchAt(320, 240));
    await actToNextScreen(page, () => touchAt(...TOWN_TO_WAR));
    const briefing = await lastFrame(page);
    const fight = await watch.mark(page);
    await touchAt(320, 240);
    await watch.waitForChange(page, fight);
    await b.waitFor(page, () => window.korvelPage.warCommands, 'the war\'s commands offered');
    return {touchAt, at, briefing};
  }

  // The town arrives with its name shown, which closes by itself: then it
  // is the town a player leaves (while it still arrives, leaving keeps
  // nothing, as in any change of screen). A name already gone changes
  // nothing more.
  async function townShown(page) {
    const arrived = await watch.mark(page);
    try {
      await watch.waitForChange(page, arrived, 10000);
    } catch (e) {
      // Shown already.
    }
    await watch.waitSettled(page);
  }

  // A page made to look like a phone, held as asked, before it loads.
  async function phonePage(session, context, sideways) {
    const page = await context.newPage();
    if (b.BROWSER === 'firefox') {
      await page.setViewport(phone(sideways));
      // Firefox takes the phone's screen but not its touch points, which
      // Chromium's emulation gives: the page's fingers would reach the game
      // as the mouse a desktop makes of them.
      await page.evaluateOnNewDocument(() => {
        Object.defineProperty(Navigator.prototype, 'maxTouchPoints', {configurable: true, get: () => 5});
      });
    } else await page.emulate({viewport: phone(sideways), userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile'});
    return page;
  }

  // A tab closed on the title leaves nothing saved, nor kept for the next
  // start.
  async function titleClosedSavesNothing(session) {
    const context = await session.browser.createBrowserContext();
    const onTitle = await b.openGame(session, 'korvel', {context, beforeLoad: watch.install});
    await b.answerOptions(onTitle.page);
    await watch.waitSettled(onTitle.page);
    await onTitle.page.close();
    const after = await b.openGame(session, 'korvel', {context});
    await b.waitFor(after.page, () => window.korvelPage.state === 'options', 'the options dialog again');
    assert.strictEqual(await b.storedFile(after.page, 'k_save.dat'), null, 'nothing saved on the title');
    assert.strictEqual(await after.page.evaluate(() => localStorage.getItem('korvel-kept-file')), null);
    assert.deepStrictEqual([...onTitle.problems, ...after.problems], []);
    await context.close();
  }

  // A browser may stop a closing tab's script before the game has had its
  // turn to save (Firefox does, at any point of the page's handlers). Here the
  // game is given none (it never hears that the page is left): the save the
  // page kept from what the game offered between frames is all there is, and
  // the profile opened again holds a new game's save.
  async function closedBeforeTheGamesTurn(session) {
    const context = await session.browser.createBrowserContext();
    const inTown = await b.openGame(session, 'korvel', {context, beforeLoad: watch.install});
    await b.answerOptions(inTown.page);
    await watch.waitSettled(inTown.page);
    await enterToNextScreen(inTown.page);  // the opening
    await enterToNextScreen(inTown.page);  // the town
    await townShown(inTown.page);
    await inTown.page.evaluate(() => {
      window.Module._KorvelPageLeft = () => {};
    });
    await inTown.page.close();
    const after = await b.openGame(session, 'korvel', {context});
    await b.waitFor(after.page, () => window.korvelPage.state === 'options', 'the options dialog again');
    const left = await b.storedFile(after.page, 'k_save.dat');
    assert.ok(left, 'the page kept the save without the game\'s turn');
    const record = save.parse(left);
    assert.deepStrictEqual([record.level, record.gold, record.territory, record.warCount, record.savedMark],
      [1, 70, 20, 0, 1], 'a new game\'s save');
    assert.deepStrictEqual([...inTown.problems, ...after.problems], []);
    await context.close();
  }

  // The profile opened again after the tab closed in the town: its save,
  // which Continue takes to the town and the town's Quit keeps.
  async function reopenedSave(session, problems) {
    const {page: again, problems: againProblems} = await b.openGame(session, 'korvel', {beforeLoad: watch.install});
    await b.waitFor(again, () => window.korvelPage.state === 'options', 'the options dialog after closing');
    const left = await b.storedFile(again, 'k_save.dat');
    assert.ok(left, 'the town saved as the tab closed');
    const record = save.parse(left);
    assert.strictEqual(record.savedMark, 1);
    await b.answerOptions(again);
    await watch.waitSettled(again);
    await enterToNextScreen(again);  // Continue
    await townShown(again);
    await b.screenshot(again, shots, 'town_continued');
    await quitFromTown(again);
    const quit = save.parse(await b.storedFile(again, 'k_save.dat'));
    for (const field of ['level', 'gold', 'territory', 'warCount']) {
      assert.strictEqual(quit[field], record[field], `${field} kept`);
    }
    assert.deepStrictEqual([...problems, ...againProblems], []);
    return record;
  }

  return {
    // Closing the tab on the title saves nothing. Closing it in the town of a
    // new game, before anything saved it, saves what the town's Quit would
    // (even when the game gets no turn as the tab closes): the profile opened
    // again holds a new game's save, Continue reaches the town, and quitting
    // there keeps it.
    async tab_closed_in_town(session) {
      await titleClosedSavesNothing(session);
      await closedBeforeTheGamesTurn(session);

      const {page, problems} = await startStandard(session);
      await watch.waitSettled(page);
      await enterToNextScreen(page);  // the opening
      await enterToNextScreen(page);  // the town
      await townShown(page);
      assert.strictEqual(await b.storedFile(page, 'k_save.dat'), null, 'the town has not saved yet');
      await page.close();

      const record = await reopenedSave(session, problems);
      assert.deepStrictEqual([record.level, record.gold, record.territory, record.warCount, record.savedMark],
        [1, 70, 20, 0, 1], 'a new game\'s save');
    },

    // The long tier's: a war played in real time (its ending is chance's),
    // back in the town, the tab closed: the profile opened again holds the
    // war and its gold, Continue reaches the town, and quitting keeps them.
    async tab_closed_in_town_after_a_war(session) {
      const {page, problems} = await startStandard(session);
      await watch.waitSettled(page);
      await enterToNextScreen(page);  // the opening
      await enterToNextScreen(page);  // the town
      await enterToNextScreen(page);  // the briefing
      // The fight as options_title_town_war fights it: hurried on, the player
      // keeping back, Enter now and then, which the results take.
      await page.keyboard.down('Shift');
      await page.keyboard.down('ArrowDown');
      await b.tap(page, 'Enter');
      await actToNextScreen(page, () => b.tap(page, 'Enter'), 100);
      await page.keyboard.up('ArrowDown');
      await page.keyboard.up('Shift');
      await townShown(page);
      assert.strictEqual(await b.storedFile(page, 'k_save.dat'), null, 'the town has not saved yet');
      await b.screenshot(page, shots, 'town_before_closing');
      await page.close();

      const record = await reopenedSave(session, problems);
      assert.strictEqual(record.warCount, 1, 'the war is in the save');
      // A new game's 70 gold: the war paid, or the player fell in it and lost
      // a third of his gold and half his territory.
      if (record.gold === 70 - Math.floor(70 / 3)) {
        assert.strictEqual(record.territory, 10, 'the fallen player kept half his territory');
      } else {
        assert.ok(record.gold > 70, `the war paid: ${record.gold} gold`);
      }
    },

    // The touch edition: a phone turned upright holds the game still, under a
    // notice in the player's language that stands aside for a dialog; turned
    // sideways again, the war runs on.
    async upright_pauses(session) {
      // Upright from the start, in Japanese: the options dialog alone, then
      // the notice, and the title waits for the phone to turn.
      const context = await session.browser.createBrowserContext();
      const ja = await phonePage(session, context, false);
      const first = await b.openGame(session, 'korvel_touch', {page: ja, beforeLoad: watch.install});
      await b.waitFor(ja, () => window.korvelPage.state === 'options', 'the options dialog');
      const beside = await ja.evaluate(() => ({
        upright: document.body.classList.contains('upright'),
        notice: getComputedStyle(document.getElementById('rotate')).display,
        held: window.korvelPage.held,
      }));
      assert.deepStrictEqual(beside, {upright: false, notice: 'none', held: true}, 'no notice over the dialog');
      await b.screenshot(ja, shots, 'phone_upright_dialog');
      await ja.tap('#options button[value=ok]');
      await b.waitFor(ja, () => document.body.classList.contains('upright'), 'the notice');
      await gameWaits(ja, 5);
      assert.strictEqual((await lastFrame(ja)).frames, 0, 'the title waits');
      assert.deepStrictEqual(await ja.evaluate(() => [document.getElementById('rotate-text').textContent,
        document.getElementById('rotate-paused').textContent]), ['横向きにしてください', 'ゲームは一時停止しています']);
      await ja.setViewport(phone(true));
      await watch.waitSettled(ja);
      assert.deepStrictEqual(first.problems, []);
      await context.close();

      // In English, sideways into a war; turned upright, the war stops.
      const page = await phonePage(session, session.browser, true);
      const {problems} = await b.openGame(session, 'korvel_touch', {page, beforeLoad: watch.install,
        languages: ['en-US', 'ja']});
      await touchIntoWar(page);
      await b.screenshot(page, shots, 'phone_sideways');
      await page.setViewport(phone(false));
      await b.waitFor(page, () => window.korvelPage.held && document.body.classList.contains('upright'), 'the hold');
      await gameWaits(page, 2);
      const before = await lastFrame(page);
      await browserTurns(page, 30);
      await gameWaits(page, 5);
      assert.deepStrictEqual(await lastFrame(page), before, 'the war does not advance while the phone is upright');
      const notice = await page.evaluate(() => {
        const rotate = document.getElementById('rotate');
        const r = rotate.getBoundingClientRect();
        const phoneBox = rotate.querySelector('svg.phone').getBoundingClientRect();
        const commands = [...document.querySelectorAll('.commands')].map((c) => c.hidden);
        return {
          text: document.getElementById('rotate-text').textContent,
          paused: document.getElementById('rotate-paused').textContent,
          onTop: rotate.contains(document.elementFromPoint(r.x + r.width / 2, r.y + r.height / 2)),
          phone: phoneBox.width >= 100 && phoneBox.height >= 100,
          commandsHidden: commands,
        };
      });
      assert.deepStrictEqual(notice, {text: 'Please turn your device sideways', paused: 'The game is paused',
        onTop: true, phone: true, commandsHidden: [true, true]});
      await b.screenshot(page, shots, 'phone_upright');

      const stillAt = await watch.mark(page);
      await page.setViewport(phone(true));
      await b.waitFor(page, () => !window.korvelPage.held && !document.body.classList.contains('upright'), 'the hold let go');
      await watch.waitForChange(page, stillAt);
      assert.ok(await page.evaluate(() => !document.getElementById('commands-left').hidden), 'the commands again');
      assert.deepStrictEqual(problems, []);
    },

    // At 1366 x 768 the frame fills the page's height, its pixels blocks of
    // 2 x 2 the browser smooths down; whole multiples, the page's toggle, show
    // it at 1x, and the choice is kept across loads.
    async sharp_fit(session) {
      const page = await session.browser.newPage();
      await page.setViewport({width: 1366, height: 768, deviceScaleFactor: 1});
      const {problems} = await b.openGame(session, 'korvel', {page, beforeLoad: watch.install});
      await b.answerOptions(page);
      await watch.waitSettled(page);
      const shown = () => page.evaluate(() => {
        const c = document.getElementById('canvas');
        const r = c.getBoundingClientRect();
        const frame = window.Module.korvelFrameCanvas;
        const pixels = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
        const drawn = frame.getContext('2d').getImageData(0, 0, frame.width, frame.height).data;
        // Every frame pixel a block of up x up canvas pixels of its colour.
        const up = c.width / frame.width;
        let blocks = Number.isInteger(up) && c.height === frame.height * up;
        for (let y = 0; blocks && y < c.height; ++y) {
          for (let x = 0; x < c.width; ++x) {
            const i = 4 * (y * c.width + x), j = 4 * (Math.floor(y / up) * frame.width + Math.floor(x / up));
            if (pixels[i] !== drawn[j] || pixels[i + 1] !== drawn[j + 1] || pixels[i + 2] !== drawn[j + 2]) {
              blocks = false;
              break;
            }
          }
        }
        return {
          box: [r.x, r.y, r.width, r.height],
          backing: [c.width, c.height],
          smoothed: getComputedStyle(c).imageRendering === 'auto',
          blocks,
          kept: localStorage.getItem('korvel-fit'),
          pressed: document.getElementById('fit').getAttribute('aria-pressed'),
        };
      });
      const SHARP = {box: [171, 0, 1024, 768], backing: [1280, 960], smoothed: true, blocks: true};
      const WHOLE = {box: [363, 144, 640, 480], backing: [640, 480], smoothed: false, blocks: true};
      const expect = async (fit, kept, pressed, what) => {
        assert.deepStrictEqual(await shown(), {...fit, kept, pressed}, what);
      };
      await expect(SHARP, null, 'false', 'the sharp fit by default');
      await b.screenshot(page, shots, 'fit_sharp_1366x768');
      await page.click('#fit');
      await expect(WHOLE, 'whole', 'true', 'whole multiples chosen');
      await b.screenshot(page, shots, 'fit_whole_1366x768');
      await page.reload({waitUntil: 'load'});
      await b.answerOptions(page);
      await watch.waitSettled(page);
      await expect(WHOLE, 'whole', 'true', 'whole multiples kept across a load');
      await page.click('#fit');
      await expect(SHARP, 'sharp', 'false', 'the sharp fit again');
      await page.reload({waitUntil: 'load'});
      await b.answerOptions(page);
      await watch.waitSettled(page);
      await expect(SHARP, 'sharp', 'false', 'the sharp fit kept across a load');
      assert.deepStrictEqual(problems, []);
    },

    // The touch edition's buttons beside the frame during a war, each as large
    // as a thumb, each giving the game the very snapshot its key gives (the
    // recording shows it); pause shows the briefing as Escape does. And a
    // finger leaves no arrow behind.
    async touch_commands(session) {
      const page = await phonePage(session, session.browser, true);
      const {problems} = await b.openGame(session, 'korvel_touch', {page, beforeLoad: watch.install});
      await b.waitFor(page, () => window.korvelPage.state === 'options', 'the options dialog');
      // The arrow on the title: not drawn where a finger was, the same as
      // there with the mouse's arrow elsewhere, and drawn there by the mouse.
      // (The finger comes first: a browser may move a mouse that hovers over
      // the page as the picture under it changes.)
      const ARROW_AT = [560, 120], ELSEWHERE = [560, 220];
      const arrow = {};
      const {touchAt} = await touchIntoWar(page, async (at, tapAt) => {
        const look = async (what) => {
          await b.waitFrames(page, 10);
          arrow[what] = await frameRegion(page, ...ARROW_AT);
        };
        await tapAt(...ARROW_AT);
        await look('finger');
        await page.mouse.move(...at(...ELSEWHERE));
        await look('none');
        await page.mouse.move(...at(...ARROW_AT));
        await look('mouse');
      });
      assert.notStrictEqual(arrow.mouse, arrow.none, 'the mouse\'s arrow is drawn');
      assert.strictEqual(arrow.finger, arrow.none, 'no arrow where the finger was');

      const canvas = await boxOf(page, '#canvas');
      const ids = ['command-pause', 'command-formation', 'command-rush', 'command-fast'];
      const boxes = {};
      for (const id of ids) {
        const box = await boxOf(page, '#' + id);
        boxes[id] = box;
        assert.ok(box.width >= 44 && box.height >= 44, `${id} is large enough for a thumb: ${JSON.stringify(box)}`);
        const overFrame = box.x < canvas.x + canvas.width && box.x + box.width > canvas.x &&
          box.y < canvas.y + canvas.height && box.y + box.height > canvas.y;
        assert.ok(!overFrame, `${id} is beside the frame: ${JSON.stringify(box)}`);
        assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 844 && box.y + box.height <= 390, `${id} on screen`);
      }
      await b.screenshot(page, shots, 'touch_commands');

      // The snapshot a button held for some frames of the game gives, then
      // the one its key gives; it is in every snapshot of those frames
      // (the pause alone takes its key at once, as its screen opens).
      const HELD_FRAMES = 8;
      const held = async (press, release, bit, what, through = true) => {
        assert.ok(await page.evaluate(() => window.korvelPage.warCommands), `the war is still on for ${what}`);
        const since = (await polls(page)).length;
        const {frames} = await lastFrame(page);
        await press();
        await b.waitFor(page, (n) => window.Module.korvelFrames >= n, `${what} held`, 60000, frames + HELD_FRAMES);
        await release();
        const down = await waitForPoll(page, since, (p) => (p.keys & bit) !== 0, `${what} down`);
        const up = await waitForPoll(page, down.at + 1, (p) => (p.keys & bit) === 0, `${what} let go`);
        const all = await polls(page);
        const snapshots = all.slice(down.at, up.at).reduce((n, p) => n + p.count, 0);
        assert.ok(!through || snapshots >= HELD_FRAMES - 2, `${what} held through the frames: ${JSON.stringify(all.slice(down.at, up.at))}`);
        return {keys: down.poll.keys, windowBits: down.poll.windowBits};
      };
      const finger = (id) => {
        const box = boxes[id];
        return [() => page.touchscreen.touchStart(box.x + box.width / 2, box.y + box.height / 2),
          () => page.touchscreen.touchEnd()];
      };
      const key = (name) => [() => page.keyboard.down(name), () => page.keyboard.up(name)];

      // Pause: the war stops (the game says no fight is on, the commands
      // go) and shows its briefing, as Escape stops it; a tap goes on with it.
      for (const [press, release] of [finger('command-pause'), key('Escape')]) {
        const given = await held(press, release, KEY_ESCAPE, 'pause', false);
        assert.deepStrictEqual(given, {keys: KEY_ESCAPE, windowBits: 0});
        await b.waitFor(page, () => !window.korvelPage.warCommands &&
          document.getElementById('commands-left').hidden, 'the war paused');
        await watch.waitSettled(page);
        await touchAt(320, 240);  // the war goes on
        await b.waitFor(page, () => window.korvelPage.warCommands, 'the war again');
      }

      // The formation, rush and fast speed (last: it hurries the war on).
      const commands = [
        {id: 'command-formation', bit: KEY_RIGHT_BUTTON,
          key: [() => page.mouse.down({button: 'right'}), () => page.mouse.up({button: 'right'})]},
        {id: 'command-rush', bit: KEY_SPACE, key: key(' ')},
        {id: 'command-fast', bit: KEY_SPEED, key: key('Shift')},
      ];
      for (const {id, bit, key: [press, release]} of commands) {
        const byButton = await held(...finger(id), bit, id);
        const byKey = await held(press, release, bit, `${id}'s key`);
        assert.deepStrictEqual(byButton, byKey, `${id} gives what its key gives`);
        assert.strictEqual(byButton.keys, bit, `${id}: ${JSON.stringify(byButton)}`);
      }
      assert.deepStrictEqual(problems, []);
    },
  };
};
