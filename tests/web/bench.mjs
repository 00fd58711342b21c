// The web build's budgets, measured and written into bench/results.md (a section of its own) and
// bench/results.json (its "web" object), beside the native figures of scripts/bench:
//   - the whole download of a first start, compressed (gzip -9 and brotli), at most 3 MB;
//   - the first frame of the menu after navigation from the loopback server, at most 2 s;
//   - the headless race compiled to WebAssembly (run by node) against the native one, side by side in one
//     run, at most 2x;
//   - what the page costs per frame under the software renderer (no target: the figure to watch).
// `node tests/web/bench.mjs [--runs N]` (tests/web/bench builds what it needs first); it expects build/web
// (staged), build/web-node and build/release.
import {spawnSync} from 'node:child_process';
import {existsSync, mkdtempSync, rmSync} from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {findChromium, freshProfile, kRoot, launch} from './browser.mjs';
import {writeWebResults} from './bench-results.mjs';
import {serveBuild} from './suite.mjs';

const runs = Number(process.argv[process.argv.indexOf('--runs') + 1]) || 5;
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(page, test, timeoutMs) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    const value = await page.evaluate(test).catch(() => null);
    if (value) return value;
    await sleep(50);
  }
  throw new Error(`timed out after ${timeoutMs} ms`);
}

// A first start in a fresh profile: every byte the page fetched, and when the menu's first frame came.
async function firstStart(url) {
  const profile = freshProfile('bench');
  const browser = await launch(profile);
  try {
    const page = (await browser.pages())[0];
    const bodies = [];
    page.on('response', (response) => {
      if (response.request().method() === 'GET' && response.status() === 200) {
        bodies.push(response.buffer().then((b) => ({url: response.url(), bytes: b})).catch(() => null));
      }
    });
    await page.goto(url, {waitUntil: 'load'});
    const firstFrameMs = await waitFor(page, () => window.tumblerun.timings.firstFrameState === 'menu' &&
                                               window.tumblerun.timings.firstFrameMs, 60000);
    const timings = await page.evaluate(() => ({...window.tumblerun.timings}));
    await sleep(500);
    return {firstFrameMs, timings, files: (await Promise.all(bodies)).filter(Boolean)};
  } finally {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  }
}

function compressedSizes(files) {
  const seen = new Map();
  for (const f of files) seen.set(new URL(f.url).pathname, f.bytes);
  let raw = 0;
  let gzip = 0;
  let brotli = 0;
  const each = [];
  for (const [name, bytes] of seen) {
    const g = zlib.gzipSync(bytes, {level: 9}).length;
    const b = zlib.brotliCompressSync(bytes, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11,
                                                      [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length}}).length;
    raw += bytes.length;
    gzip += g;
    brotli += b;
    each.push({name, raw: bytes.length, gzip: g, brotli: b});
  }
  return {raw, gzip, brotli, each: each.sort((a, b) => b.raw - a.raw)};
}

// The page in a race under the software renderer: the interval between frames, and the main thread's
// script and task time per game frame.
async function racePageCost(url) {
  const profile = freshProfile('bench-frame');
  const browser = await launch(profile);
  try {
    const page = (await browser.pages())[0];
    await page.goto(`${url}?autoplay=1&seed=1&scene=1`, {waitUntil: 'load'});
    await waitFor(page, () => window.tumblerun.status().state === 'race', 120000);
    await sleep(3000);
    const cdp = await page.createCDPSession();
    await cdp.send('Performance.enable');
    const metric = async () => Object.fromEntries((await cdp.send('Performance.getMetrics')).metrics
      .map((m) => [m.name, m.value]));
    const before = await metric();
    const frameBefore = (await page.evaluate(() => window.tumblerun.status())).frame;
    const intervals = await page.evaluate(() => new Promise((resolve) => {
      const out = [];
      let last = performance.now();
      const end = last + 5000;
      const tick = (now) => {
        out.push(now - last);
        last = now;
        if (now < end) requestAnimationFrame(tick); else resolve(out);
      };
      requestAnimationFrame(tick);
    }));
    const after = await metric();
    const frames = (await page.evaluate(() => window.tumblerun.status())).frame - frameBefore;
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return `${c.width}×${c.height}`;
    });
    return {
      intervalMs: median(intervals.slice(1)),
      scriptMsPerFrame: (after.ScriptDuration - before.ScriptDuration) * 1000 / Math.max(frames, 1),
      taskMsPerFrame: (after.TaskDuration - before.TaskDuration) * 1000 / Math.max(frames, 1),
      size,
    };
  } finally {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  }
}

// Wall time of one headless run, ms.
function timed(command, args) {
  const start = process.hrtime.bigint();
  const r = spawnSync(command, args, {encoding: 'utf8', maxBuffer: 16 << 20});
  const ms = Number(process.hrtime.bigint() - start) / 1e6;
  if (r.status !== 0) throw new Error(`${command} ${args.join(' ')} failed: ${r.stderr}`);
  return {ms, out: r.stdout};
}

// The same headless matches natively and as WebAssembly under node, alternating so both see the same
// machine: one process plays six matches in a row from the menu (the bot playing, seed 1), and each side's
// start-up (a --frames 1 run of the same kind) is taken off. A race's frames cost a few tens of
// milliseconds natively, less than node's start varies from run to run, so one race per process would
// measure the start's noise; six matches in one process are mostly frames.
function raceSideBySide() {
  const native = path.join(kRoot, 'build', 'release', 'tumblerun');
  const wasm = path.join(kRoot, 'build', 'web-node', 'tumblerun.js');
  if (!existsSync(native) || !existsSync(wasm)) return {missing: !existsSync(native) ? native : wasm};
  const scratch = mkdtempSync(path.join(os.tmpdir(), 'tumblerun-bench-'));
  const assets = ['--assets', path.join(kRoot, 'assets')];
  const sides = {
    native: (args) => timed(native, [...assets, ...args]),
    wasm: (args) => timed(process.execPath, [wasm, ...assets, ...args]),
  };
  const net = {native: [], wasm: []};
  const lines = {native: [], wasm: []};
  let gameSeconds = 0;
  for (let run = 0; run < Math.max(5, runs); ++run) {
    for (const side of ['native', 'wasm']) {
      const prefs = (name) => path.join(scratch, `${side}-${run}-${name}.sqlite3`);
      const bot = ['--headless', '--autoplay', '--seed', '1'];
      const start = sides[side](['--prefs', prefs('start'), ...bot, '--frames', '1']).ms;
      const r = sides[side](['--prefs', prefs('matches'), ...bot, '--matches', '6', '--json']);
      net[side].push(r.ms - start);
      if (run === 0) {
        // --json: each match's result as an object holding its game time (a bonus's text line has none).
        lines[side] = r.out.trim().split('\n').filter((l) => l.startsWith('{'));
        if (side === 'native') for (const l of lines[side]) gameSeconds += JSON.parse(l).game_time || 0;
      }
    }
  }
  rmSync(scratch, {recursive: true, force: true});
  const frames = gameSeconds * 60;
  const nativeMs = median(net.native);
  const wasmMs = median(net.wasm);
  const same = lines.native.filter((l, i) => l === lines.wasm[i]).length;
  return {nativeUs: nativeMs * 1000 / frames, wasmUs: wasmMs * 1000 / frames, ratio: wasmMs / nativeMs,
          same, of: Math.max(lines.native.length, lines.wasm.length), lines};
}

function row(name, value, unit, target, note) {
  const r = {name, median: value, unit};
  if (target) {
    r.target = target.limit;
    r.target_kind = target.kind;
    r.met = value === null ? null : (target.kind === 'at most' ? value <= target.limit : value >= target.limit);
  }
  if (note) r.note = note;
  return r;
}

function text(value) {
  if (value === null || value === undefined) return '—';
  const digits = Math.abs(value) >= 100 ? 0 : Math.abs(value) >= 10 ? 1 : Math.abs(value) >= 1 ? 2 : 3;
  return value.toFixed(digits);
}

const server = await serveBuild();
const starts = [];
for (let i = 0; i < runs; ++i) starts.push(await firstStart(server.url));
const sizes = compressedSizes(starts[0].files);
const frame = await racePageCost(server.url);
await server.close();
const race = raceSideBySide();

const mb = (n) => n / 1e6;
const rows = [
  row('whole download of a first start, gzip -9', mb(sizes.gzip), 'MB', {limit: 3, kind: 'at most'}),
  row('whole download of a first start, brotli 11', mb(sizes.brotli), 'MB', {limit: 3, kind: 'at most'}),
  row('whole download of a first start, as served (uncompressed)', mb(sizes.raw), 'MB'),
  row('first frame of the menu after navigation (loopback server, cold)', median(starts.map((s) => s.firstFrameMs)),
      'ms', {limit: 2000, kind: 'at most'}),
  row('headless race frame, native', race.nativeUs ?? null, 'µs'),
  row('headless race frame, WebAssembly under node', race.wasmUs ?? null, 'µs'),
  row('headless race frame, WebAssembly / native (same run)', race.ratio ?? null, '×', {limit: 2, kind: 'at most'},
      race.missing ? `not built: ${path.relative(kRoot, race.missing)}` : undefined),
  row(`page frame interval in a race, software renderer (canvas ${frame.size})`, frame.intervalMs, 'ms'),
  row('page main-thread script time per game frame, in a race', frame.scriptMsPerFrame, 'ms'),
  row('page main-thread task time per game frame, in a race', frame.taskMsPerFrame, 'ms'),
];
const biggest = sizes.each.slice(0, 4).map((f) => `${f.name.replace(/^\//, '') || 'index.html'} ${text(mb(f.raw))} MB ` +
  `(gzip ${text(mb(f.gzip))}, brotli ${text(mb(f.brotli))})`).join('; ');
const notes = [`The download, file by file (largest first): ${biggest}.`];
// Where the first frame's time goes: each mark is when that step ended, from navigation (medians).
const marks = [['downloadedMs', 'downloaded'], ['probedMs', 'WebGL 2 probed (the browser\'s graphics started)'],
               ['compiledMs', 'compiled'], ['startedMs', 'game started (main() returned)'],
               ['firstFrameMs', 'first frame shown']];
const split = marks.filter(([key]) => starts.every((s) => typeof s.timings[key] === 'number'))
  .map(([key, what]) => `${what} ${median(starts.map((s) => s.timings[key])).toFixed(0)} ms`);
if (split.length) notes.push(`The first start, step by step (when each ended, from navigation): ${split.join('; ')}.`);
const load = os.loadavg()[0];
if (rows.some((r) => r.met === false)) {
  notes.push(`Not met here: the first frame and the race frames are wall time, measured with the machine's load ` +
             `average at ${load.toFixed(0)} on ${os.cpus().length} CPUs; the software renderer shares those CPUs. ` +
             'Measure again on a quiet machine before reading them as the build\'s own.');
}
if (race.of) {
  notes.push(`Results of the six matches (seed 1, from the menu): ${race.same} of ${race.of} are the same ` +
             'natively and as WebAssembly.');
}
const chromium = spawnSync(findChromium(), ['--version'], {encoding: 'utf8'}).stdout.trim().split(' built')[0];
writeWebResults({browser: chromium, node: process.version, runs, notes, rows});
for (const r of rows) console.log(`${r.name}: ${text(r.median)} ${r.unit}${r.met === undefined ? '' : r.met ? ' (met)' : ' (NOT met)'}`);
for (const n of notes) console.log(n);
if (race.lines) console.log(JSON.stringify(race.lines, null, 1));
console.log('Written: bench/results.md (web section), bench/results.json ("web")');
