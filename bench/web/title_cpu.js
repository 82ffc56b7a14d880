// What the browser's processes spend while the game sits on its title screen:
//   node title_cpu.js <site> [seconds] [runs]
// The standard edition is opened in headless Chromium, its options dialog
// answered, and once the title is up the processor time of every process of
// the browser (from /proc: user + system) is read at the start and end of the
// window, and the time the page's main thread was busy (the browser's own
// count, through the DevTools protocol). Prints the median over the runs of
// each, in percent of one core.
'use strict';

const fs = require('fs');
const path = require('path');
const b = require(path.join(__dirname, '..', '..', 'tests', 'web', 'browser'));

const TICKS_PER_SECOND = 100;  // USER_HZ on Linux

// pid -> {ppid, ticks, renderer} for every process on the machine.
function processes() {
  const all = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmdline = fs.readFileSync(`/proc/${name}/cmdline`, 'utf8');
      all.set(Number(name), {ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]),
        renderer: cmdline.includes('--type=renderer')});
    } catch (e) {
      // gone while we looked
    }
  }
  return all;
}

// Processor ticks of the browser's process tree, in all and of its renderers.
function browserTicks(rootPid) {
  const all = processes();
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = all.get(p) ? all.get(p).ppid : 0) if (p === rootPid) return true;
    return false;
  };
  let total = 0, renderers = 0;
  for (const [pid, p] of all) {
    if (!inTree(pid)) continue;
    total += p.ticks;
    if (p.renderer) renderers += p.ticks;
  }
  return {total, renderers};
}

function median(values) {
  const v = [...values].sort((x, y) => x - y);
  return v[Math.floor((v.length - 1) / 2)];
}

async function oneRun(site, seconds) {
  return b.withBrowser(site, async (session) => {
    // Every timer the page sets is counted: each is a turn of the game's
    // thread given back by a wait or a sleep.
    const {page} = await b.openGame(session, 'korvel', {beforeLoad: () => {
      const set = window.setTimeout;
      window.korvelTimers = 0;
      window.setTimeout = function (...args) {
        window.korvelTimers += 1;
        return set.apply(this, args);
      };
    }});
    await b.answerOptions(page, [false, false, false]);
    await b.waitFrames(page, 60);
    await b.sleep(3000);  // the title's fade-in over, the screen waiting for the player
    const pid = session.browser.process().pid;
    const cdp = await page.target().createCDPSession();
    await cdp.send('Performance.enable');
    const busy = async () => {
      const {metrics} = await cdp.send('Performance.getMetrics');
      return metrics.find((m) => m.name === 'TaskDuration').value;
    };
    const before = browserTicks(pid);
    const busyBefore = await busy();
    const frames = await b.framesDrawn(page);
    const timers = await page.evaluate(() => window.korvelTimers);
    await b.sleep(seconds * 1000);
    const after = browserTicks(pid);
    const busyAfter = await busy();
    const drawn = (await b.framesDrawn(page)) - frames;
    const wakes = (await page.evaluate(() => window.korvelTimers)) - timers;
    const percent = (ticks) => 100 * ticks / TICKS_PER_SECOND / seconds;
    return {total: percent(after.total - before.total), renderer: percent(after.renderers - before.renderers),
      mainThread: 100 * (busyAfter - busyBefore) / seconds, fps: drawn / seconds, wakes: wakes / seconds};
  });
}

async function main() {
  const [, , site, secondsText, runsText] = process.argv;
  const seconds = parseInt(secondsText || '10', 10);
  const runs = parseInt(runsText || '3', 10);
  const results = [];
  for (let i = 0; i < runs; ++i) results.push(await oneRun(site, seconds));
  const show = (key) => results.map((r) => r[key].toFixed(1)).join(', ');
  console.log(`title screen, ${seconds} s, ${runs} runs: browser ${median(results.map((r) => r.total)).toFixed(1)}% ` +
    `of a core (${show('total')}), its renderer ${median(results.map((r) => r.renderer)).toFixed(1)}% ` +
    `(${show('renderer')}), the page's main thread busy ${median(results.map((r) => r.mainThread)).toFixed(1)}% ` +
    `(${show('mainThread')}), ${median(results.map((r) => r.fps)).toFixed(1)} frames/s drawn, ` +
    `${median(results.map((r) => r.wakes)).toFixed(0)} timers/s (${show('wakes')})`);
}

main().catch((e) => {
  console.error(e && e.stack || e);
  process.exit(1);
});
