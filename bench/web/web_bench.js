// The browser editions measured in headless Chromium:
//   node web_bench.js <site> <bench site> [runs]
// - time from the start of the page's load to the options dialog, for each
//   edition, over several loads with a fresh profile each (nothing cached);
// - the war frame (logic, view, present) in the browser, with and without
//   Asyncify, from bench/web/war_frame_cost.cpp.
'use strict';

const path = require('path');
const b = require(path.join(__dirname, '..', '..', 'tests', 'web', 'browser'));

const [, , site, benchSite, runsText] = process.argv;
const runs = parseInt(runsText || '5', 10);

function median(values) {
  const v = [...values].sort((x, y) => x - y);
  return v[Math.floor((v.length - 1) / 2)];
}

async function timeToOptions(program) {
  const times = [];
  for (let i = 0; i < runs; ++i) {
    await b.withBrowser(site, async (session) => {
      const page = await session.browser.newPage();
      await page.goto(session.base + program + '.html', {waitUntil: 'load'});
      await b.waitFor(page, () => window.korvelPage.state === 'options', 'the options dialog', 120000);
      // Milliseconds since the navigation started, by the page's own clock.
      times.push(await page.evaluate(() => window.korvelPage.optionsShownAt));
    });
  }
  return times;
}

async function warFrame(program) {
  return b.withBrowser(benchSite, async (session) => {
    const page = await session.browser.newPage();
    const done = new Promise((resolve) => page.on('console', (m) => {
      if (m.text().startsWith('war frame:')) resolve(m.text());
    }));
    await page.goto(session.base + program + '.html', {waitUntil: 'load'});
    return Promise.race([done, b.sleep(300000).then(() => 'war frame: no answer in 5 minutes')]);
  });
}

async function main() {
  for (const program of ['korvel', 'korvel_touch']) {
    const times = await timeToOptions(program);
    console.log(`${program}: page load to options dialog: median ${median(times).toFixed(0)} ms ` +
      `(${times.map((t) => t.toFixed(0)).join(', ')} ms over ${runs} cold loads)`);
  }
  console.log(`browser, Asyncify (as shipped): ${await warFrame('war_frame_cost')}`);
  console.log(`browser, without Asyncify:      ${await warFrame('war_frame_cost_plain')}`);
}

main().catch((e) => {
  console.error(e && e.stack || e);
  process.exit(1);
});
