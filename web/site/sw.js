// Keeps the site working offline after the first visit: every file of the
// site is cached when the worker installs, and served from the cache first.
const CACHE = 'tervex-@SITE_VERSION@';
const FILES = ['./', 'index.html', 'app.js', 'style.css', 'tervex.mjs', 'tervex-core.js', 'tervex-core.wasm',
    'manifest.webmanifest', 'icon.svg'];

self.addEventListener('install', (event) => {
    event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
    event.waitUntil(caches.keys()
        .then((keys) => Promise.all(keys.filter((key) => key !== CACHE).map((key) => caches.delete(key))))
        .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
    if (event.request.method !== 'GET')
        return;
    event.respondWith(caches.match(event.request, { ignoreSearch: true })
        .then((hit) => hit ?? fetch(event.request)));
});
