// Whole races in the browser: the bot plays ?autoplay=1&seed=3 to its results and the result line is
// printed to the console; that race, recorded in the browser (?record=NAME), plays back (?replay=NAME) to
// the same result line. One race serves both: a race is the slowest thing these tests do.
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
let recordedLine = null;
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
  const game = await openGame(browser, server.url, '?autoplay=1&seed=3&record=seed-3');
  const line = await waitForLine(game.lines, kResultLine, 'the result line', kRaceTimeoutMs);
  await waitForStatus(game.page, (s) => s.lastResult === line, 'the status to name the result');
  console.log(`browser, seed 3: ${line}`);
  await screenshot(game.page, 'results', {cssPixels: true});
  // Kept as an artefact: the same recording can be played by the native game to compare the two.
  const text = await callGame(game.page, 'tr_replay_text', 'string', [], []);
  mkdirSync(kArtefacts, {recursive: true});
  writeFileSync(path.join(kArtefacts, 'browser-race.replay'), text);
  recordedLine = line;
  assertQuiet(game.problems, 'an autoplayed race');
});

test('a race recorded in the browser plays back in the browser to the same result line',
     {timeout: kRaceTimeoutMs + 60000}, async () => {
  assert.ok(recordedLine, 'the recorded race of the test before ended');
  const played = await openGame(browser, server.url, '?replay=seed-3');
  const again = await waitForLine(played.lines, kResultLine, 'the replayed race\'s result', kRaceTimeoutMs);
  console.log(`browser, replayed: ${again}`);
  assert.equal(again, recordedLine, 'the replay ends as the recorded race did');
  assertQuiet(played.problems, 'playing a recording back');
});
