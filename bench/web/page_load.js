// Page load to the options dialog, phase by phase, in headless Chromium:
//   node page_load.js [--line] <site> [runs] [program...]
// Every load is cold: a fresh browser profile (no cache, empty storage) and a
// fresh server, which compresses what a web host would (the page, the scripts
// and the WebAssembly; not the game's data). With --line the page loads over
// a throttled line of 10 Mbit/s both ways and 40 ms latency (Chromium's
// network emulation). Prints, per edition, the median over the runs of the
// bytes transferred before the options dialog showed and of when each step
// ended, in milliseconds from the start of the navigation by the page's own
// clock: the page itself, the game's script, the WebAssembly downloaded and
// ready to run, the archive and the player's storage read, main started, the
// options dialog shown, and (where the page fetches it apart) the music in.
'use strict';

const path = require('path');
const b = require(path.join(__dirname, '..', '..', 'tests', 'web', 'browser'));

// A 10 Mbit/s line with 40 ms latency, in bytes per second.
const LINE = {download: 10e6 / 8, upload: 10e6 / 8, latency: 40};

function median(values) {
  const v = [...values].sort((x, y) => x - y);
  return v[Math.floor((v.length - 1) / 2)];
}

// When each step of one load ended (ms since navigation start), and the bytes
// transferred before the dialog; a step the page never reached is left out.
async function oneLoad(site, program, line) {
  return b.withBrowser(site, async (session) => {
    const page = await session.browser.newPage();
    if (line) await page.emulateNetworkConditions(LINE);
    await page.goto(session.base + program + '.html', {waitUntil: 'load'});
    await b.waitFor(page, () => window.korvelPage.state === 'options', 'the options dialog', 120000);
    // The music, where the page fetches it apart, is waited for too, so that
    // the report says when it was in.
    await b.waitFor(page, () => !window.korvelPage.music || window.korvelPage.music !== 'loading', 'the music', 120000);
    return page.evaluate((name) => {
      const steps = {};
      const [nav] = performance.getEntriesByType('navigation');
      steps['page'] = nav.responseEnd;
      const dialog = window.korvelPage.optionsShownAt;
      let bytes = nav.transferSize;
      let all = nav.transferSize;
      for (const r of performance.getEntriesByType('resource')) {
        all += r.transferSize;
        if (r.responseEnd <= dialog) bytes += r.transferSize;
        const file = r.name.slice(r.name.lastIndexOf('/') + 1);
        const what = {[name + '.js']: 'script', [name + '.wasm']: 'wasm', 'data.pac': 'archive',
          'data-music.bin': 'music', 'korvel.mo': 'catalogue'}[file];
        if (!what) continue;
        steps[what + ' requested'] = r.startTime;
        steps[what + ' fetched'] = r.responseEnd;
      }
      for (const m of performance.getEntriesByType('mark')) {
        if (m.name.startsWith('korvel-')) steps[m.name.slice(7).replace(/-/g, ' ')] = m.startTime;
      }
      steps['options dialog'] = dialog;
      return {steps, bytes, all};
    }, program);
  }, {compress: true});
}

async function timeline(site, program, runs, line = false) {
  const loads = [];
  for (let i = 0; i < runs; ++i) loads.push(await oneLoad(site, program, line));
  const steps = [...new Set(loads.flatMap((l) => Object.keys(l.steps)))];
  const rows = steps.map((step) => {
    const times = loads.map((l) => l.steps[step]).filter((t) => t !== undefined);
    return {step, median: median(times), times};
  }).sort((x, y) => x.median - y.median);
  return {rows, total: rows.find((r) => r.step === 'options dialog'), bytes: median(loads.map((l) => l.bytes)),
    all: median(loads.map((l) => l.all)), line};
}

function report(program, runs, {rows, total, bytes, all, line}) {
  const lines = [`${program}${line ? ' on a 10 Mbit/s, 40 ms line' : ''}: page load to options dialog: median ` +
    `${total.median.toFixed(0)} ms (${total.times.map((t) => t.toFixed(0)).join(', ')} ms over ${runs} cold loads); ` +
    `${(bytes / 1e6).toFixed(2)} MB transferred before it, ${(all / 1e6).toFixed(2)} MB in all`];
  for (const {step, median: m} of rows) lines.push(`  ${m.toFixed(0).padStart(6)} ms  ${step}`);
  return lines.join('\n');
}

async function main() {
  const args = process.argv.slice(2);
  const line = args[0] === '--line';
  if (line) args.shift();
  const [site, runsText, ...programs] = args;
  const runs = parseInt(runsText || '5', 10);
  for (const program of programs.length ? programs : ['korvel', 'korvel_touch']) {
    console.log(report(program, runs, await timeline(site, program, runs, line)));
  }
}

module.exports = {timeline, report};

if (require.main === module) {
  main().catch((e) => {
    console.error(e && e.stack || e);
    process.exit(1);
  });
}
