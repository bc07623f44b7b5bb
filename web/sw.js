// Keeps the whole page for offline play. The build names the cache after the files' hash:
// a new build installs a new cache (and drops the old) once the page is loaded again.
'use strict';
var CACHE = '@KAVRO_CACHE@';
var FILES = [
  './',
@KAVRO_FILES@];

self.addEventListener('install', function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) { return cache.addAll(FILES); })
    .then(function() { return self.skipWaiting(); }));
});

self.addEventListener('activate', function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(n) { return n.indexOf('kavro-') === 0 && n !== CACHE; })
      .map(function(n) { return caches.delete(n); }));
  }).then(function() { return self.clients.claim(); }));
});

// The kept copy first, whatever the address's parameters (?epoch=, ?scale=); the network
// only for what the cache lacks.
self.addEventListener('fetch', function(event) {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function(kept) {
      return kept || fetch(event.request);
    });
  }));
});
