// Page load to the options dialog, phase by phase, in headless Chromium:
//   node page_load.js <site> [runs] [program...]
// Every load is cold: a fresh browser profile (no cache, empty storage) and a
// fresh server. Prints, per edition, the median over the runs of when each
// step ended, in milliseconds from the start of the navigation by the page's
// own clock: the page itself, the game's script, the WebAssembly downloaded
// and ready to run, the archive and the player's storage read, main started,
// the options dialog shown.
'use strict';

const path = require('path');
const b = require(path.join(__dirname, '..', '..', 'tests', 'web', 'browser'));

function median(values) {
  const v = [...values].sort((x, y) => x - y);
  return v[Math.floor((v.length - 1) / 2)];
}

// When each step of one load ended (ms since navigation start); a step the
// page never reached is left out.
async function oneLoad(site, program) {
  return b.withBrowser(site, async (session) => {
    const page = await session.browser.newPage();
    await page.goto(session.base + program + '.html', {waitUntil: 'load'});
    await b.waitFor(page, () => window.korvelPage.state === 'options', 'the options dialog', 120000);
    return page.evaluate((name) => {
      const steps = {};
      const [nav] = performance.getEntriesByType('navigation');
      steps['page'] = nav.responseEnd;
      for (const r of performance.getEntriesByType('resource')) {
        const file = r.name.slice(r.name.lastIndexOf('/') + 1);
        const what = {[name + '.js']: 'script', [name + '.wasm']: 'wasm', 'data.pac': 'archive'}[file];
        if (!what) continue;
        steps[what + ' requested'] = r.startTime;
        steps[what + ' fetched'] = r.responseEnd;
      }
      for (const m of performance.getEntriesByType('mark')) {
        if (m.name.startsWith('korvel-')) steps[m.name.slice(7).replace(/-/g, ' ')] = m.startTime;
      }
      steps['options dialog'] = window.korvelPage.optionsShownAt;
      return steps;
    }, program);
  });
}

async function timeline(site, program, runs) {
  const loads = [];
  for (let i = 0; i < runs; ++i) loads.push(await oneLoad(site, program));
  const steps = [...new Set(loads.flatMap((l) => Object.keys(l)))];
  const rows = steps.map((step) => {
    const times = loads.map((l) => l[step]).filter((t) => t !== undefined);
    return {step, median: median(times), times};
  }).sort((x, y) => x.median - y.median);
  return {rows, total: rows.find((r) => r.step === 'options dialog')};
}

function report(program, runs, {rows, total}) {
  const lines = [`${program}: page load to options dialog: median ${total.median.toFixed(0)} ms ` +
    `(${total.times.map((t) => t.toFixed(0)).join(', ')} ms over ${runs} cold loads)`];
  for (const {step, median: m} of rows) lines.push(`  ${m.toFixed(0).padStart(6)} ms  ${step}`);
  return lines.join('\n');
}

async function main() {
  const [, , site, runsText, ...programs] = process.argv;
  const runs = parseInt(runsText || '5', 10);
  for (const program of programs.length ? programs : ['korvel', 'korvel_touch']) {
    console.log(report(program, runs, await timeline(site, program, runs)));
  }
}

module.exports = {timeline, report};

if (require.main === module) {
  main().catch((e) => {
    console.error(e && e.stack || e);
    process.exit(1);
  });
}
