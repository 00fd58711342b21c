// Driving the game's page from a test: open it, read window.tumblerun.status(), wait for a state, touch
// the screen where a named interface object is, and keep screenshots as artefacts in build/web-tests/.
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import path from 'node:path';
import {kArtefacts} from './browser.mjs';

// Everything the page says that is not a plain log line counts against a normal run.
// A page opened again forgets what was said before.
function watchConsole(page) {
  for (const event of ['console', 'pageerror', 'requestfailed', 'response']) page.removeAllListeners(event);
  const problems = [];
  const lines = [];
  page.on('console', (message) => {
    const type = message.type();
    const text = message.text();
    if (type === 'log' || type === 'info' || type === 'debug') lines.push(text);
    else problems.push(`console.${type}: ${text}`);
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  page.on('requestfailed', (request) => {
    problems.push(`request failed: ${request.url()} (${request.failure()?.errorText})`);
  });
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
  return {problems, lines};
}

export async function openGame(browser, baseUrl, query = '') {
  const page = (await browser.pages())[0] || await browser.newPage();
  const log = watchConsole(page);
  await page.goto(`${baseUrl}${query}`, {waitUntil: 'load'});
  return {page, ...log};
}

export async function status(page) {
  return page.evaluate(() => window.tumblerun.status());
}

// Polls the status until `test(status)` holds; fails with the last status seen.
export async function waitForStatus(page, test, what, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await status(page).catch(() => null);
    if (last && test(last)) return last;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(`timed out waiting for ${what}; last status: ${JSON.stringify(last)}`);
}

// Waits until the game has run `frames` more frames (the software renderer's frame rate varies a lot).
export async function waitForFrames(page, frames, what = `${frames} frames`) {
  const start = (await status(page)).frame;
  return waitForStatus(page, (s) => s.frame >= start + frames, what);
}

export async function waitForLine(lines, pattern, what, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const line = lines.find((l) => pattern.test(l));
    if (line) return line;
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
  assert.fail(`timed out waiting for ${what}; lines so far: ${lines.slice(-5).join(' | ')}`);
}

export async function callGame(page, name, returns, types, values) {
  return page.evaluate((n, r, t, v) => window.tumblerun.module.ccall(n, r, t, v), name, returns, types, values);
}

// The centre of a named interface object, in the page's CSS pixels.
export async function centreOf(page, objectName) {
  const json = await callGame(page, 'tr_ui_rect_json', 'string', ['string'], [objectName]);
  assert.ok(json, `no active interface object named "${objectName}"`);
  const rect = JSON.parse(json);
  const canvas = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return {x: r.left, y: r.top};
  });
  return {x: canvas.x + rect.x + rect.w / 2, y: canvas.y + rect.y + rect.h / 2};
}

export async function tapObject(page, objectName) {
  const at = await centreOf(page, objectName);
  await page.touchscreen.tap(at.x, at.y);
  return at;
}

// A screenshot at the device's pixels (3x on the phone), and with `cssPixels` a second one at one pixel per
// CSS pixel (NAME-1x.png, phone-sized, small enough for the README).
export async function screenshot(page, name, {cssPixels = false} = {}) {
  mkdirSync(path.join(kArtefacts, 'screenshots'), {recursive: true});
  const file = path.join(kArtefacts, 'screenshots', `${name}.png`);
  await page.screenshot({path: file});
  if (cssPixels) {
    const {width, height, deviceScaleFactor} = page.viewport();
    await page.screenshot({path: path.join(kArtefacts, 'screenshots', `${name}-1x.png`),
                           clip: {x: 0, y: 0, width, height, scale: 1 / (deviceScaleFactor || 1)}});
  }
  return file;
}

export function assertQuiet(problems, what) {
  assert.deepEqual(problems, [], `${what}: the console is not quiet`);
}

// How much of a PNG screenshot its most common colour covers (1 = one colour), read by the browser's own
// image decoder in a blank page.
export async function largestColourShare(browser, file) {
  const {readFileSync} = await import('node:fs');
  const page = await browser.newPage();
  try {
    const png = readFileSync(file).toString('base64');
    return await page.evaluate(async (data) => {
      const image = new Image();
      image.src = `data:image/png;base64,${data}`;
      await image.decode();
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, image.width, image.height).data;
      const counts = new Map();
      let most = 0;
      for (let i = 0; i < pixels.length; i += 4 * 7) {  // every 7th pixel is plenty
        const key = (pixels[i] << 16) | (pixels[i + 1] << 8) | pixels[i + 2];
        const n = (counts.get(key) || 0) + 1;
        counts.set(key, n);
        if (n > most) most = n;
      }
      return most / (pixels.length / (4 * 7));
    }, png);
  } finally {
    await page.close();
  }
}
