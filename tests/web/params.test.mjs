// The page's address becomes the game's command line: each parameter's form, and what is left out.
import assert from 'node:assert/strict';
import {test} from 'node:test';
import {gameArgumentsFrom} from '../../web/params.js';

const cases = [
  {search: '', args: [], warnings: 0},
  {search: '?seed=3', args: ['--seed', '3'], warnings: 0},
  {search: '?seed=007&scene=2', args: ['--seed', '7', '--scene', '2'], warnings: 0},
  {search: '?autoplay=1&seed=3', args: ['--seed', '3', '--autoplay'], warnings: 0},
  {search: '?autoplay', args: ['--autoplay'], warnings: 0},
  {search: '?autoplay=0', args: [], warnings: 0},
  {search: '?record=run-1', args: ['--record', '/replays/run-1'], warnings: 0, record: 'run-1'},
  {search: '?replay=run_2', args: ['--replay', '/replays/run_2'], warnings: 0, replay: 'run_2'},
  {search: '?utm_source=x', args: [], warnings: 0},
  // Outside input never reaches the game unchecked: no options smuggled in, no paths, no huge numbers.
  {search: '?seed=3%20--prefs%20x', args: [], warnings: 1},
  {search: '?seed=-1', args: [], warnings: 1},
  {search: '?seed=12345678901', args: [], warnings: 1},
  {search: '?scene=1e3', args: [], warnings: 1},
  {search: '?scene=', args: [], warnings: 1},
  {search: '?autoplay=maybe', args: [], warnings: 1},
  {search: '?replay=../prefs', args: [], warnings: 1, replay: null},
  {search: '?record=a%2Fb', args: [], warnings: 1, record: null},
  {search: `?record=${'x'.repeat(41)}`, args: [], warnings: 1, record: null},
  {search: '?seed=x&scene=4', args: ['--scene', '4'], warnings: 1},
];

test('the address becomes the game\'s arguments', () => {
  for (const c of cases) {
    const got = gameArgumentsFrom(c.search);
    assert.deepEqual(got.args, c.args, c.search);
    assert.equal(got.warnings.length, c.warnings, `${c.search}: ${got.warnings.join('; ')}`);
    if ('record' in c) assert.equal(got.record, c.record, c.search);
    if ('replay' in c) assert.equal(got.replay, c.replay, c.search);
  }
});
