// The game's files for playing without a network: every file the page fetched from its own
// origin is kept; the network is asked first (a new build is seen at once) and the kept copy
// answers when it does not reply.
const CACHE = 'pocket-arena-v1';
const CORE = ['./', 'index.html', 'game.js', 'game.wasm', 'game.data', 'game-mt.js', 'game-mt.wasm',
  'game-mt.data', 'game-mt.worker.js', 'manifest.webmanifest', 'icon.svg'];

// Each file on its own: one that this build does not have leaves the others kept.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((c) => Promise.all(CORE.map((f) => c.add(f).catch(() => {}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const req = event.request;
  if (req.method !== 'GET' || new URL(req.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(req)
      .then((res) => {
        if (res.ok) {
          const copy = res.clone();
          caches.open(CACHE).then((c) => c.put(req, copy));
        }
        return res;
      })
      .catch(() => caches.match(req, { ignoreSearch: true }).then((hit) => hit || Response.error()))
  );
});
