// Tumble Run's service worker: it keeps one build's files so that the game starts again without a
// network. The build files are named with their build version (?v=...), so a stored copy is always right
// and is served first; the page itself (index.html, scripts, build.json) is asked of the network first,
// so a new build is seen as soon as the server has it, and taken from the store when the network fails.
// The page puts the large files it downloaded (code and data) into the store itself, so they are not
// downloaded twice on the first visit.

const kBuild = '@BUILD_VERSION@';
const kCache = `tumblerun-${kBuild}`;
const kPage = [
  './', 'index.html', 'main.js', 'loader.js', 'params.js', 'replays.js', 'page.css',
  'manifest.webmanifest', 'build.json', 'icons/icon-32.png', 'icons/icon-192.png', 'icons/icon-512.png',
  `tumblerun.js?v=${encodeURIComponent(kBuild)}`,
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kPage)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('tumblerun-') && name !== kCache) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

async function versionedFirst(request) {
  const stored = await caches.match(request);
  if (stored) return stored;
  const response = await fetch(request);
  if (response.ok) {
    const copy = response.clone();
    caches.open(kCache).then((cache) => cache.put(request, copy));
  }
  return response;
}

async function networkFirst(request) {
  try {
    const response = await fetch(request);
    if (response.ok && !new URL(request.url).search) {
      const copy = response.clone();
      caches.open(kCache).then((cache) => cache.put(request, copy));
    }
    return response;
  } catch (error) {
    // ?seed=3 and the like are for the game, not for the store: the stored page serves every address.
    const stored = await caches.match(request, {ignoreSearch: true}) ||
                   (request.mode === 'navigate' ? await caches.match('./') : undefined);
    if (stored) return stored;
    throw error;
  }
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(url.searchParams.has('v') ? versionedFirst(request) : networkFirst(request));
});
