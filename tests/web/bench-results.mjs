// The web budgets' place in bench/results.md (a section between two markers) and bench/results.json (its
// "web" object). The native benchmarks rewrite both files whole, so scripts/bench keeps the web figures
// across a native run: `node bench-results.mjs --keep FILE` before it, `--restore FILE` after.
import {existsSync, readFileSync, writeFileSync} from 'node:fs';
import path from 'node:path';

const kRoot = path.resolve(path.dirname(new URL(import.meta.url).pathname), '..', '..');
const kJson = path.join(kRoot, 'bench', 'results.json');
const kMarkdown = path.join(kRoot, 'bench', 'results.md');
const kBegin = '<!-- web budgets: written by scripts/bench --web -->';
const kEnd = '<!-- end of web budgets -->';

function text(value) {
  if (value === null || value === undefined) return '—';
  const digits = Math.abs(value) >= 100 ? 0 : Math.abs(value) >= 10 ? 1 : Math.abs(value) >= 1 ? 2 : 3;
  return value.toFixed(digits);
}

function markdown(web) {
  const lines = [kBegin, '', '## Web build', '',
    `Written by \`scripts/bench --web\` (tests/web/bench.mjs). Browser: ${web.browser}, headless, on its software ` +
    `renderer (SwiftShader), as a phone (390×844 CSS px at 3×); node ${web.node}. ${web.runs} runs, medians.`, '',
    '| name | median | unit | target | met |', '|---|---:|---|---|---|'];
  for (const r of web.rows) {
    const target = r.target === undefined ? '—' : `${r.target_kind === 'at most' ? '≤' : '≥'} ${text(r.target)}`;
    const met = r.met === undefined ? '—' : r.met === null ? `not measured${r.note ? ` (${r.note})` : ''}` :
      r.met ? 'yes' : 'no';
    lines.push(`| ${r.name} | ${text(r.median)} | ${r.unit} | ${target} | ${met} |`);
  }
  for (const n of web.notes || []) lines.push('', n);
  lines.push('', kEnd, '');
  return lines.join('\n');
}

export function writeWebResults(web) {
  const doc = existsSync(kJson) ? JSON.parse(readFileSync(kJson, 'utf8')) : {rows: []};
  doc.web = web;
  writeFileSync(kJson, `${JSON.stringify(doc, null, 2)}\n`);
  const old = existsSync(kMarkdown) ? readFileSync(kMarkdown, 'utf8') : '# Benchmark results\n';
  const at = old.indexOf(kBegin);
  const stop = old.indexOf(kEnd);
  const kept = at >= 0 && stop > at ? old.slice(0, at) + old.slice(stop + kEnd.length).replace(/^\n+/, '') : old;
  writeFileSync(kMarkdown, `${kept.replace(/\n*$/, '\n\n')}${markdown(web)}`);
}

function readWebResults() {
  if (!existsSync(kJson)) return null;
  return JSON.parse(readFileSync(kJson, 'utf8')).web || null;
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [mode, file] = process.argv.slice(2);
  if (mode === '--keep' && file) {
    writeFileSync(file, JSON.stringify(readWebResults()));
  } else if (mode === '--restore' && file) {
    const web = existsSync(file) ? JSON.parse(readFileSync(file, 'utf8')) : null;
    if (web) writeWebResults(web);
  } else {
    console.error('usage: node bench-results.mjs --keep FILE | --restore FILE');
    process.exit(2);
  }
}
