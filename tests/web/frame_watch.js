// Watches the frames the game puts on the canvas, from inside the page: the
// mean brightness of each and a hash of a sample of its pixels. A fade between
// screens shows as frames going dark; a screen waiting for the player shows
// as frames that stop changing.
'use strict';

const b = require('./browser');

// Installed before the page's own scripts run.
function install() {
  const log = [];
  window.korvelFrameLog = log;
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (image, ...rest) {
    const d = image.data;
    let sum = 0;
    let hash = 2166136261;
    for (let i = 0; i < d.length; i += 4 * 61) {
      sum += d[i] + d[i + 1] + d[i + 2];
      hash = Math.imul(hash ^ (d[i] | (d[i + 1] << 8) | (d[i + 2] << 16)), 16777619) >>> 0;
    }
    log.push({lum: sum / (3 * Math.ceil(d.length / (4 * 61))), hash});
    return put.call(this, image, ...rest);
  };
}

// How many frames have been drawn so far.
function mark(page) {
  return page.evaluate(() => window.korvelFrameLog.length);
}

// Fades between screens end near black; the war's briefing fades in from a
// dim field, so "dark" is generous.
const DARK = 12;

// Waits until a frame after `since` is (nearly) black: the screen faded out.
function waitForFadeOut(page, since, timeout = 60000) {
  return b.waitFor(page, (from, dark) => window.korvelFrameLog.slice(from).some((f) => f.lum < dark),
    'a fade to black', timeout, since, DARK);
}

// Waits until a frame after `since` differs from the frame at `since`.
function waitForChange(page, since, timeout = 60000) {
  return b.waitFor(page, (from) => {
    const log = window.korvelFrameLog;
    return log.length > from + 1 && log.slice(from + 1).some((f) => f.hash !== log[from].hash);
  }, 'the picture to change', timeout, Math.max(0, since - 1));
}

// Waits until the last `count` frames are one and the same lit picture, or
// nearly so (a blinking mark may change a little): a screen that waits.
function waitSettled(page, timeout = 60000, count = 30) {
  return b.waitFor(page, (n, dark) => {
    const log = window.korvelFrameLog;
    if (log.length < n) return false;
    const last = log.slice(-n);
    const lums = last.map((f) => f.lum);
    return Math.min(...lums) > dark && Math.max(...lums) - Math.min(...lums) < 0.3;
  }, 'a settled screen', timeout, count, DARK);
}

// Brightness, colour count and a hash of a whole canvas image.
function describe(image) {
  const colours = new Set();
  let lit = 0;
  let hash = 2166136261;
  const d = image.rgba;
  for (let i = 0; i < d.length; i += 4) {
    const c = d[i] | (d[i + 1] << 8) | (d[i + 2] << 16);
    colours.add(c);
    if (d[i] + d[i + 1] + d[i + 2] > 48) ++lit;
    hash = Math.imul(hash ^ c, 16777619) >>> 0;
  }
  return {colours: colours.size, lit: lit / (d.length / 4), hash};
}

module.exports = {install, mark, waitForFadeOut, waitForChange, waitSettled, describe};
