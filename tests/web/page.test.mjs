// The page in a phone's browser: it loads quietly and draws the menu, a tap on Start starts a race, a held
// touch runs and lifting it stops, a hidden page pauses; a browser without WebGL 2 or WebAssembly gets a
// page saying so.
import assert from 'node:assert/strict';
import {after, before, describe, test} from 'node:test';
import {freshProfile, launch} from './browser.mjs';
import {assertQuiet, largestColourShare, openGame, screenshot, status, tapObject, waitForFrames, waitForStatus}
  from './game.mjs';
import {serveBuild} from './suite.mjs';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

describe('the game page on a phone', () => {
  let server;
  let browser;
  let game;
  before(async () => {
    server = await serveBuild();
    browser = await launch();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });

  test('loads without a console message and draws the menu', async () => {
    game = await openGame(browser, server.url);
    const menu = await waitForStatus(game.page, (s) => s.state === 'menu' && s.frame > 30, 'the menu');
    assert.equal(menu.sceneName, 'menu');
    await waitForStatus(game.page, () => true, 'a status');
    assert.equal(await game.page.$eval('#loading', (e) => e.hidden || e.classList.contains('done')), true,
                 'the loading screen is gone once the menu is drawn');
    const shot = await screenshot(game.page, 'menu', {cssPixels: true});
    const share = await largestColourShare(browser, shot);
    assert.ok(share < 0.9, `the menu screenshot is almost one colour (${(share * 100).toFixed(1)} %)`);
    assertQuiet(game.problems, 'loading the menu');
  });

  test('a tap on Start starts a race', async () => {
    await tapObject(game.page, 'Start Button');
    const race = await waitForStatus(game.page, (s) => s.state === 'countdown' || s.state === 'race', 'a race');
    assert.notEqual(race.sceneName, 'menu');
    // The sound waits for a gesture (and for the first frame to be shown); a tap is one.
    await waitForStatus(game.page, (s) => s.audioUnlocked, 'the sound to play after the tap');
    await waitForStatus(game.page, (s) => s.state === 'race', 'the start signal', 30000);
    await screenshot(game.page, 'race-start');
  });

  test('a held touch runs the player forward and lifting it stops the runner', async () => {
    const {width, height} = game.page.viewport();
    const before = await status(game.page);
    await game.page.touchscreen.touchStart(width / 2, height * 0.6);
    const running = await waitForStatus(game.page, (s) => s.playerRunning && s.touches === 1 &&
                                        s.playerDistance > before.playerDistance + 1, 'the runner to move');
    const further = await waitForFrames(game.page, 10);
    assert.ok(further.playerDistance > running.playerDistance, 'the runner keeps going while the finger is down');
    assert.ok(further.playerRunning && further.touches === 1);
    await screenshot(game.page, 'race-running', {cssPixels: true});
    await game.page.touchscreen.touchEnd();
    const lifted = await status(game.page);
    await waitForStatus(game.page, (s) => !s.playerRunning && s.touches === 0, 'the runner to stop');
    // The runner slows over a few strides: it has stopped once ten frames pass without it moving.
    const history = [];
    await waitForStatus(game.page, (s) => {
      history.push(s);
      const earlier = history.findLast((h) => h.frame <= s.frame - 10);
      return earlier !== undefined && s.playerDistance - earlier.playerDistance < 0.02 && !s.playerRunning;
    }, 'the runner to stand');
    const stopped = history.at(-1);
    assert.ok(stopped.playerDistance - lifted.playerDistance < 3,
              'the runner stands within a few metres of where the finger was lifted');
    assertQuiet(game.problems, 'racing with touch');
  });

  test('a hidden page pauses and a shown one goes on', async () => {
    const other = await browser.newPage();
    await other.bringToFront();
    const hidden = await waitForStatus(game.page, (s) => s.hidden && s.paused, 'the game to pause');
    await sleep(500);
    const still = await status(game.page);
    assert.equal(still.frame, hidden.frame, 'no frame runs while the page is hidden');
    await game.page.bringToFront();
    await other.close();
    const shown = await waitForStatus(game.page, (s) => !s.hidden && s.frame > still.frame, 'frames again');
    assert.equal(shown.paused, false);
    assertQuiet(game.problems, 'hiding the page');
  });
});

describe('a browser the game cannot run in', () => {
  let server;
  before(async () => {
    server = await serveBuild();
  });
  after(async () => {
    await server?.close();
  });

  // downloads: whether the page may have begun the download before it knew (a refused context is found
  // while the download runs, and stops it).
  const cases = [
    {what: 'no WebAssembly', reason: /WebAssembly/, downloads: false, takeAway: () => { delete globalThis.WebAssembly; }},
    {what: 'WebAssembly without exceptions', reason: /no exceptions/, downloads: false,
     takeAway: () => { WebAssembly.validate = () => false; }},
    {what: 'no WebGL 2', reason: /WebGL 2/, downloads: false,
     takeAway: () => { delete globalThis.WebGL2RenderingContext; }},
    {what: 'WebGL 2 switched off', reason: /WebGL 2/, downloads: true, browserArgs: ['--disable-webgl2']},
  ];
  for (const c of cases) {
    test(`with ${c.what} the page says so and does not start the game`, async () => {
      const browser = await launch(freshProfile('unsupported'), c.browserArgs || []);
      try {
        const page = (await browser.pages())[0];
        if (c.takeAway) await page.evaluateOnNewDocument(c.takeAway);
        const fetched = [];
        page.on('request', (request) => fetched.push(request.url()));
        const problems = [];
        page.on('console', (m) => { if (m.type() !== 'log') problems.push(m.text()); });
        page.on('pageerror', (e) => problems.push(e.message));
        await page.goto(server.url, {waitUntil: 'load'});
        await page.waitForSelector('#unsupported:not([hidden])', {timeout: 20000});
        assert.match(await page.$eval('#unsupported-reason', (e) => e.textContent), c.reason);
        assert.equal(await page.$eval('#loading', (e) => e.hidden), true);
        if (!c.downloads) assert.equal(fetched.some((u) => /tumblerun\.(js|wasm|data)/.test(u)), false);
        await new Promise((resolve) => setTimeout(resolve, 500));
        assert.equal(await page.evaluate(() => window.tumblerun.module), null, 'the game is not started');
        await screenshot(page, `unsupported-${c.what.replace(/\W+/g, '-')}`);
        assert.deepEqual(problems, []);
      } finally {
        await browser.close();
      }
    });
  }
});
