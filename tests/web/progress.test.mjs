// Progress kept by the browser: coins set and a skin bought are there after a reload and after the
// browser process is killed (SIGKILL, once the game says every acknowledged write is durable) and a new
// one is started on the same profile.
import assert from 'node:assert/strict';
import {readdirSync, readFileSync} from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {freshProfile, killHard, kRoot, launch} from './browser.mjs';
import {assertQuiet, callGame, openGame, screenshot, tapObject, waitForFrames, waitForStatus} from './game.mjs';
import {serveBuild} from './suite.mjs';

const kSkinFolder = path.join(kRoot, 'assets', 'resources', 'Skins');
const skins = readdirSync(kSkinFolder).filter((f) => f.endsWith('.json')).map((f) => {
  const skin = JSON.parse(readFileSync(path.join(kSkinFolder, f), 'utf8'));
  return {name: skin.name || path.basename(f, '.json'), cost: skin.cost};
});

const kCoins = 5000;
const menu = (page) => waitForStatus(page, (s) => s.state === 'menu' && s.frame > 10, 'the menu');

async function ownedSkins(page) {
  const owned = [];
  for (const skin of skins) {
    if (await callGame(page, 'tr_prefs_get_int', 'number', ['string', 'number'], [`${skin.name}State`, 0])) {
      owned.push(skin.name);
    }
  }
  return owned;
}

let server;
let browser;
const profile = freshProfile('progress');
before(async () => {
  server = await serveBuild();
});
after(async () => {
  await browser?.close().catch(() => {});
  await server?.close();
});

test('coins and a bought skin survive a reload and a killed browser', async () => {
  browser = await launch(profile);
  let game = await openGame(browser, server.url);
  await menu(game.page);
  assert.equal(await callGame(game.page, 'tr_prefs_set_int', 'number', ['string', 'number'], ['coins', kCoins]), 1);
  const ownedAtStart = await ownedSkins(game.page);

  await game.page.reload({waitUntil: 'load'});
  let s = await menu(game.page);
  assert.equal(s.coins, kCoins, 'the coins set are there after a reload');

  // Step along the shop until a skin we do not own is in the middle slot, then buy it.
  let bought = null;
  for (let step = 0; step < skins.length && !bought; ++step) {
    await tapObject(game.page, 'Skin Right Button');
    await waitForFrames(game.page, 5);
    await tapObject(game.page, 'Current Slot');
    await waitForFrames(game.page, 5);
    const owned = await ownedSkins(game.page);
    const fresh = owned.filter((n) => !ownedAtStart.includes(n));
    if (fresh.length) bought = skins.find((k) => k.name === fresh[0]);
  }
  assert.ok(bought, 'no skin could be bought in the shop');
  s = await waitForStatus(game.page, (x) => x.prefsSynced && x.coins === kCoins - bought.cost,
                          'the purchase to be durable');
  await screenshot(game.page, 'shop-bought');
  assertQuiet(game.problems, 'buying a skin');

  await game.page.reload({waitUntil: 'load'});
  s = await menu(game.page);
  assert.equal(s.coins, kCoins - bought.cost, 'the coins after the purchase are kept over a reload');
  assert.ok((await ownedSkins(game.page)).includes(bought.name), 'the skin is still owned after a reload');
  await waitForStatus(game.page, (x) => x.prefsSynced, 'stored progress');

  await killHard(browser);
  browser = await launch(profile);
  game = await openGame(browser, server.url);
  s = await menu(game.page);
  assert.equal(s.coins, kCoins - bought.cost, 'the coins are kept when the browser is killed');
  assert.ok((await ownedSkins(game.page)).includes(bought.name), 'the skin is kept when the browser is killed');
  assertQuiet(game.problems, 'starting again after a kill');
});
