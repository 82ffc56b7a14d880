// What every browser test and the browser benchmark share: the built site
// served on 127.0.0.1, a headless browser with a profile of its own (Chromium,
// or Firefox with KORVEL_BROWSER=firefox), and the page's own view of the game
// (its state, its canvas, its stored files).
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const puppeteer = require('puppeteer-core');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
  '.pac': 'application/octet-stream',
  '.webmanifest': 'application/manifest+json',
};

// Which browser the tests drive.
const BROWSER = process.env.KORVEL_BROWSER || 'chromium';

// What a web host compresses when the browser accepts it: its text and the
// WebAssembly, not the game's binary files.
const COMPRESSED = new Set(['.html', '.js', '.css', '.wasm', '.webmanifest']);

// A static server for the site folder on a free port of 127.0.0.1; with
// compress, it gzips what a web host would.
function serve(site, {compress = false} = {}) {
  const root = path.resolve(site);
  const gzipped = new Map();
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    const file = path.join(root, decodeURIComponent(url.pathname === '/' ? '/index.html' : url.pathname));
    if (!file.startsWith(root + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      const headers = {'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store'};
      if (compress && COMPRESSED.has(path.extname(file)) && /\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        if (!gzipped.has(file)) gzipped.set(file, zlib.gzipSync(body, {level: 6}));
        body = gzipped.get(file);
        headers['Content-Encoding'] = 'gzip';
      }
      res.writeHead(200, headers);
      res.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => resolve({server, base: `http://127.0.0.1:${server.address().port}/`}));
  });
}

function stopServing(server) {
  server.close();
  server.closeAllConnections();
}

function browserPath(variable, candidates) {
  if (process.env[variable]) return process.env[variable];
  for (const candidate of candidates) {
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error(`no ${BROWSER} found (set ${variable})`);
}

const WINDOW = {width: 1300, height: 980};

function launch(profile) {
  if (BROWSER === 'firefox') {
    return puppeteer.launch({
      browser: 'firefox',
      executablePath: browserPath('FIREFOX', ['/usr/bin/firefox-esr', '/usr/bin/firefox']),
      headless: true,
      userDataDir: profile,
      extraPrefsFirefox: {
        // As Chromium below: sound only after the player did something, and
        // nothing heard.
        'media.autoplay.default': 1,
        'media.volume_scale': '0.0',
        // Touch events, which desktop Firefox leaves off, for the touch edition.
        'dom.w3c_touch_events.enabled': 1,
      },
      defaultViewport: WINDOW,
      protocolTimeout: 900000,
    });
  }
  return puppeteer.launch({
    executablePath: browserPath('CHROMIUM', ['/usr/bin/chromium', '/usr/bin/chromium-browser', '/usr/bin/google-chrome']),
    headless: true,
    userDataDir: profile,
    args: ['--headless=new', '--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=user-gesture-required', '--window-size=1400,1000', '--mute-audio'],
    defaultViewport: WINDOW,
    protocolTimeout: 900000,
  });
}

// Runs body(session) with a served site and a fresh browser profile; the
// browser, the profile and the server are gone when it returns or throws.
// session.goOffline() stops serving: the network is gone for the page.
async function withBrowser(site, body, serving = {}) {
  const {server, base} = await serve(site, serving);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'korvel-web-'));
  let browser = null;
  try {
    browser = await launch(profile);
    return await body({browser, base, name: BROWSER, goOffline: () => stopServing(server)});
  } finally {
    if (browser) await browser.close().catch(() => {});
    stopServing(server);
    fs.rmSync(profile, {recursive: true, force: true});
  }
}

// Before the page's scripts: the browser says its languages are these.
function speakLanguages(languages) {
  for (const name of ['languages', 'language']) {
    Object.defineProperty(Navigator.prototype, name, {
      configurable: true,
      get: () => (name === 'languages' ? [...languages] : languages[0]),
    });
  }
}

// Opens a page of the site (an edition's by its program name, or the file
// named) in the languages given, Japanese unless told; errors and console
// lines of the page are kept for the test.
async function openGame(session, program, options = {}) {
  const page = options.page || await (options.context || session.browser).newPage();
  if (options.touch) {
    const viewport = {width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true};
    // Firefox takes the phone's screen but keeps its own user agent.
    if (BROWSER === 'firefox') await page.setViewport(viewport);
    else await page.emulate({viewport, userAgent: 'Mozilla/5.0 (Linux; Android 14) Mobile'});
  }
  await page.evaluateOnNewDocument(speakLanguages, options.languages || ['ja']);
  for (const script of [options.beforeLoad || []].flat()) await page.evaluateOnNewDocument(script);
  const problems = [];
  const console = [];
  page.on('pageerror', (e) => problems.push(String(e)));
  page.on('console', (m) => console.push(m.text()));
  const file = program.includes('.') ? program : program + '.html';
  await page.goto(session.base + file, {waitUntil: 'load'});
  return {page, problems, console};
}

async function waitFor(page, predicate, what, timeout = 60000, ...args) {
  try {
    await page.waitForFunction(predicate, {timeout, polling: 50}, ...args);
  } catch (e) {
    const state = await page.evaluate(() => window.korvelPage && window.korvelPage.state).catch(() => '?');
    throw new Error(`waiting for ${what}: ${e.message} (page state ${state})`);
  }
}

// Waits until predicate holds in the page, through any loads the page makes
// of itself meanwhile (one taking over a new version loads again at a moment
// of the browser's choosing). A single waitForFunction may be cut off by such
// a load, or run its predicate in the new document before the page's script,
// so each try here is a fresh evaluation in the document as it is then, and a
// try the load cuts short counts as not yet.
async function waitThroughLoads(page, predicate, what, timeout = 60000) {
  const end = Date.now() + timeout;
  let last = 'not yet';
  for (;;) {
    const NO_ANSWER = Symbol('no answer');
    const tryOnce = page.evaluate(predicate);
    tryOnce.catch(() => {});
    try {
      const held = await Promise.race([tryOnce, sleep(5000).then(() => NO_ANSWER)]);
      if (held === NO_ANSWER) last = 'no answer in 5 s';
      else if (held) return;
      else last = 'not yet';
    } catch (e) {
      last = e.message;
    }
    if (Date.now() > end) {
      const state = await page.evaluate(() => window.korvelPage && window.korvelPage.state).catch(() => '?');
      throw new Error(`waiting for ${what}: ${timeout} ms passed, last try: ${last} (page state ${state})`);
    }
    await sleep(50);
  }
}

// Answers the options dialog: the three boxes as wanted, then OK.
async function answerOptions(page, boxes) {
  await waitFor(page, () => window.korvelPage.state === 'options', 'the options dialog');
  const inputs = await page.$$('#options input[type=checkbox]');
  for (let i = 0; i < inputs.length; ++i) {
    const checked = await inputs[i].evaluate((e) => e.checked);
    if (boxes && checked !== boxes[i]) await inputs[i].click();
  }
  await page.click('#options button[value=ok]');
  await waitFor(page, () => window.korvelPage.state === 'running', 'the game to start');
}

// The canvas as the game last drew it: width, height and RGBA bytes.
async function canvasImage(page) {
  const data = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const pixels = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let text = '';
    for (let i = 0; i < pixels.length; i += 0x8000) text += String.fromCharCode.apply(null, pixels.subarray(i, i + 0x8000));
    return {width: c.width, height: c.height, bytes: btoa(text)};
  });
  return {width: data.width, height: data.height, rgba: Buffer.from(data.bytes, 'base64')};
}

// How many frames the game has put on the canvas.
function framesDrawn(page) {
  return page.evaluate(() => window.Module.korvelFrames || 0);
}

// Waits until the game has drawn count more frames.
async function waitFrames(page, count, timeout = 60000) {
  const start = await framesDrawn(page);
  await waitFor(page, (until) => (window.Module.korvelFrames || 0) >= until, `${count} frames`, timeout, start + count);
}

// A file of the player's folder as browser storage holds it, or null.
async function storedFile(page, name) {
  const bytes = await page.evaluate(async (file) => {
    await window.korvelPage.flushStorage();
    try {
      return Array.from(FS.readFile('/korvel/bin/' + file));
    } catch (e) {
      return null;
    }
  }, name);
  return bytes && Buffer.from(bytes);
}

// Presses a key for a little longer than one frame of the game.
async function tap(page, key, holdMs = 120) {
  await page.keyboard.down(key);
  await new Promise((r) => setTimeout(r, holdMs));
  await page.keyboard.up(key);
}

function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

async function screenshot(page, dir, name) {
  if (!dir) return;
  fs.mkdirSync(dir, {recursive: true});
  await page.screenshot({path: path.join(dir, name + '.png')});
}

module.exports = {BROWSER, withBrowser, openGame, waitFor, waitThroughLoads, answerOptions, canvasImage, framesDrawn, waitFrames, storedFile, tap,
  sleep, screenshot};
