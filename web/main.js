// Starts Tumble Run in the page: checks what the browser can do, downloads the build with a progress bar,
// hands the bytes to the Emscripten module, and exposes window.tumblerun = {status(), module} for tools
// and tests. The game itself (frame loop, input, sound, saved progress) lives in the module.
import {downloadAll, DownloadError, formatMegabytes} from './loader.js';
import {gameArgumentsFrom, kReplayFolder, replayPath} from './params.js';
import {keepRecording, keptRecording} from './replays.js';

const kContentTypes = {'tumblerun.wasm': 'application/wasm', 'tumblerun.data': 'application/octet-stream'};
const kResultLine = /^(race|bonus) scene=/;

const page = {
  canvas: document.getElementById('canvas'),
  loading: document.getElementById('loading'),
  fill: document.getElementById('loading-fill'),
  bar: document.querySelector('#loading .bar'),
  text: document.getElementById('loading-text'),
};

const timings = {};
let module = null;
let statusJson = null;
let loadingStatus = {state: 'loading', frame: 0, received: 0, total: 0};

window.tumblerun = {
  status() {
    if (!statusJson) return {...loadingStatus};
    return JSON.parse(statusJson());
  },
  get module() { return module; },
  timings,
};

function show(id, reason) {
  page.loading.hidden = true;
  const panel = document.getElementById(id);
  document.getElementById(`${id}-reason`).textContent = reason;
  panel.hidden = false;
  loadingStatus = {...loadingStatus, state: id, reason};
}

// The game is compiled with WebAssembly's exception instructions (every browser of the last few years has
// them): the smallest module holding a try block, which an older browser refuses to validate.
const kTryBlockModule = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
  10, 7, 1, 5, 0, 6, 64, 11, 11]);

// What the game cannot run without and a browser tells at once; null when everything is there.
function missingApi() {
  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    return 'This browser has no WebAssembly.';
  }
  if (!WebAssembly.validate(kTryBlockModule)) return 'This browser’s WebAssembly is too old: it has no exceptions.';
  if (typeof WebGL2RenderingContext === 'undefined') return 'This browser has no WebGL 2.';
  return null;
}

// A browser can know WebGL 2 and still refuse a context (switched off, or no driver it trusts). Asking
// for one starts the browser's graphics, which takes a while: it is asked while the download and the
// compile run, and the game's own context comes quicker after it. (A worker's off-screen context is no
// proof: a browser may give one there and refuse it on the page.)
function webGl2Refused() {
  const gl = document.createElement('canvas').getContext('webgl2');
  if (!gl) return 'This browser has WebGL 2 switched off or cannot give the game a WebGL 2 context.';
  const lose = gl.getExtension('WEBGL_lose_context');
  if (lose) lose.loseContext();
  return null;
}

function showProgress(received, total) {
  const fraction = total > 0 ? Math.min(received / total, 1) : 0;
  page.fill.style.width = `${(fraction * 100).toFixed(1)}%`;
  page.bar.setAttribute('aria-valuenow', String(Math.round(fraction * 100)));
  page.text.textContent = `Loading… ${formatMegabytes(received)} of ${formatMegabytes(total)} MB`;
  loadingStatus = {...loadingStatus, received, total};
}

function loadScript(src) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = src;
    script.onload = resolve;
    script.onerror = () => reject(new DownloadError('tumblerun.js could not be downloaded. Are you offline?'));
    document.head.appendChild(script);
  });
}

async function readBuild(signal) {
  // Always asked of the server when it can be reached: it names the build the other files belong to.
  const response = await fetch('build.json', {cache: 'no-cache', signal}).catch((error) => {
    if (error.name === 'AbortError') throw error;
    return null;
  });
  if (!response || !response.ok) throw new DownloadError('build.json could not be downloaded. Are you offline?');
  return response.json();
}

function registerServiceWorker() {
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  navigator.serviceWorker.register('sw.js').catch((error) => {
    console.warn(`Tumble Run: no offline start (${error.message})`);
  });
}

// The service worker serves these on the next start; putting the bytes just downloaded in its store
// spares a second download of the same files on the first visit.
function keepForOffline(version, files, versioned) {
  if (!('caches' in window) || !window.isSecureContext) return;
  caches.open(`tumblerun-${version}`).then((cache) => Promise.all([...files].map(([name, bytes]) =>
    cache.put(versioned(name), new Response(bytes, {headers: {'Content-Type': kContentTypes[name]}})))))
    .catch((error) => console.warn(`Tumble Run: the game will need the network next time (${error.message})`));
}

// The loading screen stays until the game has drawn its first frame, so nothing half-made shows.
function hideLoadingAtFirstFrame() {
  const check = () => {
    const s = window.tumblerun.status();
    if (s.frame > 0 && s.state !== 'loading') {
      timings.firstFrameMs = performance.now();
      timings.firstFrameState = s.state;
      page.loading.classList.add('done');
      setTimeout(() => { page.loading.hidden = true; }, 300);
      return;
    }
    requestAnimationFrame(check);
  };
  requestAnimationFrame(check);
}

class Unsupported extends Error {}

async function start() {
  const missing = missingApi();
  if (missing) throw new Unsupported(missing);

  const {args, warnings, record, replay} = gameArgumentsFrom(location.search);
  for (const w of warnings) console.warn(`Tumble Run: ${w}`);

  const abort = new AbortController();
  let downloading;
  const issued = new Promise((resolve) => { downloading = resolve; });
  const download = (async () => {
    try {
      const build = await readBuild(abort.signal);
      const versioned = (name) => `${name}?v=${encodeURIComponent(build.version)}`;
      const sizes = build.files || {};
      const script = loadScript(versioned('tumblerun.js'));
      const files = downloadAll([
        {name: 'tumblerun.wasm', url: versioned('tumblerun.wasm'), size: sizes['tumblerun.wasm'] || 0, compile: true},
        {name: 'tumblerun.data', url: versioned('tumblerun.data'), size: sizes['tumblerun.data'] || 0},
      ], showProgress, abort.signal);
      downloading();
      const {bytes, compiled} = await files;
      timings.downloadedMs = performance.now();
      await script;
      return {build, versioned, files: bytes, compiled: compiled.get('tumblerun.wasm')};
    } finally {
      downloading();
    }
  })();
  download.catch(() => {});  // awaited below; a failure before then is not an unhandled one
  await issued;
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));  // the bar shows first
  const refused = webGl2Refused();
  timings.probedMs = performance.now();
  if (refused) {
    abort.abort();
    throw new Unsupported(refused);
  }
  const {build, versioned, files, compiled} = await download;
  keepForOffline(build.version, files, versioned);
  page.text.textContent = 'Starting…';

  const replayText = replay ? keptRecording(replay) : null;
  if (replay && replayText === null) console.warn(`Tumble Run: no recording named "${replay}" is kept in this browser`);

  const onLine = (line) => {
    console.log(line);
    if (record && kResultLine.test(line) && module) {
      keepRecording(record, module.ccall('tr_replay_text', 'string', [], []));
    }
  };
  // Should the game's own context still be refused, the page says so rather than leaving a dead canvas.
  page.canvas.addEventListener('webglcontextcreationerror', (event) => {
    show('unsupported', `The browser refused the game a WebGL 2 context${event.statusMessage ? ` (${event.statusMessage})` : ''}.`);
  }, {once: true});
  const settings = {
    canvas: page.canvas,
    arguments: args,
    wasmBinary: files.get('tumblerun.wasm'),
    instantiateWasm: compiled ? (imports, ready) => {
      compiled.then((m) => {
        timings.compiledMs = performance.now();
        return WebAssembly.instantiate(m, imports).then((instance) => ready(instance, m));
      })
        .catch((error) => show('failed', `The game could not start: ${error.message}`));
      return {};
    } : undefined,
    getPreloadedPackage: (name) => (name.startsWith('tumblerun.data') ? files.get('tumblerun.data') : null),
    locateFile: (path) => versioned(path),
    print: onLine,
    printErr: (line) => console.warn(line),
    preRun: [(m) => {
      if (!record && !replay) return;
      m.FS.mkdirTree(kReplayFolder);
      if (replay && replayText !== null) m.FS.writeFile(replayPath(replay), replayText);
    }],
    onAbort: (what) => show('failed', `The game stopped: ${what}`),
    setStatus: () => {},
    monitorRunDependencies: () => {},
  };
  module = await window.createTumbleRun(settings);
  statusJson = module.cwrap('tr_status_json', 'string', []);
  timings.startedMs = performance.now();
  if (record) {
    // A recording cut short by closing the page is still worth keeping.
    addEventListener('pagehide', () => keepRecording(record, module.ccall('tr_replay_text', 'string', [], [])));
  }
  hideLoadingAtFirstFrame();
}

document.getElementById('failed-retry').addEventListener('click', () => location.reload());
start().then(() => {
  // After the game is up, so that storing the page for offline starts does not slow the first one.
  registerServiceWorker();
}).catch((error) => {
  if (error instanceof Unsupported) {
    show('unsupported', error.message);
    return;
  }
  show('failed', error instanceof DownloadError ? error.message : `The game could not start: ${error.message}`);
  if (!(error instanceof DownloadError)) console.error(error);
});
