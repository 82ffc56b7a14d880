// The browser editions measured in headless Chromium:
//   node web_bench.js <site> <bench site> [runs]
// - time from the start of the page's load to the options dialog, step by
//   step, for each edition, over several loads with a fresh profile each
//   (nothing cached; page_load.js), on this machine and over a throttled
//   10 Mbit/s, 40 ms line, with the bytes transferred before the dialog;
// - the war frame (logic, view, expansion; then the expansion and the
//   present alone) in the browser, with and without Asyncify, from
//   bench/web/war_frame_cost.cpp.
'use strict';

const path = require('path');
const b = require(path.join(__dirname, '..', '..', 'tests', 'web', 'browser'));
const load = require('./page_load');

const [, , site, benchSite, runsText] = process.argv;
const runs = parseInt(runsText || '5', 10);

// The benchmark's report: its lines from "war frame" to the present's.
async function warFrame(program) {
  return b.withBrowser(benchSite, async (session) => {
    const page = await session.browser.newPage();
    const lines = [];
    const done = new Promise((resolve) => page.on('console', (m) => {
      const text = m.text();
      if (text.startsWith('war frame') || lines.length) lines.push(text);
      if (text.includes('present')) resolve(lines.join('\n'));
    }));
    await page.goto(session.base + program + '.html', {waitUntil: 'load'});
    return Promise.race([done, b.sleep(300000).then(() => 'war frame: no answer in 5 minutes')]);
  });
}

async function main() {
  for (const line of [false, true]) {
    for (const program of ['korvel', 'korvel_touch']) {
      console.log(load.report(program, runs, await load.timeline(site, program, runs, line)));
    }
  }
  console.log(`browser, Asyncify (as shipped): ${await warFrame('war_frame_cost')}`);
  console.log(`browser, without Asyncify:      ${await warFrame('war_frame_cost_plain')}`);
}

main().catch((e) => {
  console.error(e && e.stack || e);
  process.exit(1);
});
