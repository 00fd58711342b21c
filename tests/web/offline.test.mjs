// Installing: the page offers a manifest a phone can install from (name, portrait, full screen, icons
// that load), and once it has been opened, its second start works with the server gone.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';
import {launch} from './browser.mjs';
import {assertQuiet, openGame, waitForStatus} from './game.mjs';
import {serveBuild} from './suite.mjs';

let server;
let browser;
before(async () => {
  server = await serveBuild();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test('the manifest names the game, portrait and full screen, with icons that load', async () => {
  const game = await openGame(browser, server.url);
  const manifest = await game.page.evaluate(async () => {
    const href = document.querySelector('link[rel=manifest]').href;
    const m = await (await fetch(href)).json();
    const icons = await Promise.all(m.icons.map(async (icon) => {
      const image = new Image();
      image.src = new URL(icon.src, href).href;
      await image.decode();
      return {sizes: icon.sizes, width: image.naturalWidth, height: image.naturalHeight};
    }));
    return {...m, icons};
  });
  assert.equal(manifest.name, 'Tumble Run');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'portrait');
  for (const icon of manifest.icons) assert.equal(`${icon.width}x${icon.height}`, icon.sizes);
  assert.ok(manifest.icons.some((i) => i.width >= 512), 'a 512 px icon for the splash screen');
  await waitForStatus(game.page, (s) => s.state === 'menu', 'the menu');
  assertQuiet(game.problems, 'the first start');
});

test('the second start works offline', async () => {
  const page = (await browser.pages())[0];
  // The first start (the test before) installed the service worker; wait until it controls the page
  // and the build files are stored.
  await page.reload({waitUntil: 'load'});
  await waitForStatus(page, (s) => s.state === 'menu', 'the menu');
  const stored = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    const names = [];
    for (const key of await caches.keys()) {
      for (const request of await (await caches.open(key)).keys()) names.push(new URL(request.url).pathname);
    }
    return {controlled: !!navigator.serviceWorker.controller, names};
  });
  assert.ok(stored.controlled, 'the service worker controls the page');
  for (const file of ['/tumblerun.js', '/tumblerun.wasm', '/tumblerun.data', '/']) {
    assert.ok(stored.names.includes(file), `${file} is stored for offline starts`);
  }

  await server.close();
  const offline = await openGame(browser, server.url, '?seed=2');
  const s = await waitForStatus(offline.page, (x) => x.state === 'menu' && x.frame > 10, 'the menu, offline');
  assert.equal(s.sceneName, 'menu');
  // The only failures allowed are the page's own network-first look-ups, which the store answers.
  assertQuiet(offline.problems.filter((p) => !p.startsWith('request failed') && !/ERR_CONNECTION_REFUSED/.test(p)),
              'an offline start');
});
