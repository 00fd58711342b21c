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
});

test('the second start works offline', async () => {
  const first = await openGame(browser, server.url);
  await waitForStatus(first.page, (s) => s.state === 'menu', 'the menu');
  // The first start installs the service worker once the game is up, and the page stores the build
  // files it downloaded: wait for both.
  const kNeeded = ['/', '/index.html', '/main.js', '/build.json', '/tumblerun.js', '/tumblerun.wasm', '/tumblerun.data'];
  const stored = await first.page.evaluate(async (needed) => {
    const registration = await navigator.serviceWorker.ready;
    for (let i = 0; i < 200; ++i) {
      const names = [];
      for (const key of await caches.keys()) {
        for (const request of await (await caches.open(key)).keys()) names.push(new URL(request.url).pathname);
      }
      if (registration.active.state === 'activated' && needed.every((n) => names.includes(n))) {
        return {active: registration.active.state, names};
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
    return {active: registration.active?.state, names: []};
  }, kNeeded);
  assert.equal(stored.active, 'activated');
  for (const file of kNeeded) assert.ok(stored.names.includes(file), `${file} is stored for offline starts`);
  assertQuiet(first.problems, 'the first start');

  await server.close();
  const offline = await openGame(browser, server.url, '?seed=2');
  const s = await waitForStatus(offline.page, (x) => x.state === 'menu' && x.frame > 10, 'the menu, offline');
  assert.equal(s.sceneName, 'menu');
  assertQuiet(offline.problems, 'an offline start');
});
