// Whole races in the browser: the bot plays ?autoplay=1&seed=3 to its results and the result line is
// printed to the console; a race recorded in the browser (?record=NAME) plays back (?replay=NAME) to the
// same result line.
import assert from 'node:assert/strict';
import {mkdirSync, writeFileSync} from 'node:fs';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {freshProfile, kArtefacts, kPhone, launch} from './browser.mjs';
import {assertQuiet, callGame, openGame, screenshot, waitForLine, waitForStatus} from './game.mjs';
import {serveBuild} from './suite.mjs';

const kResultLine = /^(race|bonus) scene=\d+ result=/;
// A race is about a minute of game time; the software renderer may run the page slower than real time.
const kRaceTimeoutMs = 300000;

let server;
let browser;
before(async () => {
  server = await serveBuild();
  browser = await launch(freshProfile('race'));
  // Whole races run on the same phone at one device pixel per CSS pixel: the software renderer's cost
  // grows with the pixels, and these tests are about how a match ends, not how it looks.
  const page = (await browser.pages())[0];
  await page.setViewport({...kPhone, deviceScaleFactor: 1});
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test('?autoplay=1&seed=3 plays a race to its results and prints the result line', {timeout: kRaceTimeoutMs + 60000},
     async () => {
  const game = await openGame(browser, server.url, '?autoplay=1&seed=3');
  const line = await waitForLine(game.lines, kResultLine, 'the result line', kRaceTimeoutMs);
  const end = await waitForStatus(game.page, (s) => s.lastResult === line, 'the status to name the result');
  assert.ok(['results', 'menu', 'bonus'].includes(end.state) || end.state === 'countdown', `state ${end.state}`);
  console.log(`browser, seed 3: ${line}`);
  await screenshot(game.page, 'results');
  assertQuiet(game.problems, 'an autoplayed race');
});

test('a race recorded in the browser plays back in the browser to the same result line',
     {timeout: 2 * kRaceTimeoutMs + 60000}, async () => {
  const recorded = await openGame(browser, server.url, '?record=browser-race&autoplay=1&seed=5&scene=1');
  const line = await waitForLine(recorded.lines, kResultLine, 'the recorded race\'s result', kRaceTimeoutMs);
  assertQuiet(recorded.problems, 'recording a race');
  // Kept as an artefact: the same recording can be played by the native game to compare the two.
  const text = await callGame(recorded.page, 'tr_replay_text', 'string', [], []);
  mkdirSync(kArtefacts, {recursive: true});
  writeFileSync(path.join(kArtefacts, 'browser-race.replay'), text);

  const played = await openGame(browser, server.url, '?replay=browser-race');
  const again = await waitForLine(played.lines, kResultLine, 'the replayed race\'s result', kRaceTimeoutMs);
  console.log(`browser, recorded and replayed: ${again}`);
  assert.equal(again, line, 'the replay ends as the recorded race did');
  assertQuiet(played.problems, 'playing a recording back');
});
