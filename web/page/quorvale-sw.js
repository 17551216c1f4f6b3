// The service worker: keeps the player (page, engine, fonts, the demo) and
// the last stories played, so that the page loads and plays with the network
// gone. Of the two engines it keeps the one this browser runs (the page
// names it in the worker's address; quorvale-engine.js). Every request goes to the network first, so that a new build or a
// story changed on its server is what plays; what comes is kept, and what
// cannot come is taken from what was kept.
"use strict";
importScripts("quorvale-engine.js");

const kPlayer = "quorvale-player";
const kStories = "quorvale-stories";
const kStoriesKept = 5;

// The player's files, listed by the build in data/files.json.
self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const list = await (await fetch("data/files.json", { cache: "no-cache" })).json();
    const named = new URLSearchParams(self.location.search).get("engine");
    const engine = QuorvaleEngine.kEngines[named] ? named : QuorvaleEngine.choose().name;
    const cache = await caches.open(kPlayer);
    await cache.addAll(["./", "data/files.json", ...list.player, ...((list.engines || {})[engine] || [])]);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil(self.clients.claim());
});

// A story is a zip that is not the player's own (the demo is).
const isStory = (url) => /\.zip$/i.test(url.pathname) && url.origin + url.pathname !== new URL("data/demo.zip", self.registration.scope).href;

async function keepStory(request, response) {
  const cache = await caches.open(kStories);
  await cache.delete(request.url); // the newest last: the oldest go first
  await cache.put(request.url, response);
  const kept = await cache.keys();
  for (const old of kept.slice(0, Math.max(0, kept.length - kStoriesKept))) await cache.delete(old);
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  const story = isStory(url);
  const ours = url.origin === self.location.origin;
  if (!story && !ours) return;
  event.respondWith((async () => {
    const cacheName = story ? kStories : kPlayer;
    try {
      const response = await fetch(request);
      if (response.ok && (response.type === "basic" || response.type === "cors")) {
        const copy = response.clone();
        // The player's files are kept without their query: the page's
        // address with ?story=... is the page itself.
        const stored = story ? keepStory(request, copy) :
          caches.open(kPlayer).then((c) => c.put(url.origin + url.pathname, copy));
        event.waitUntil(stored.catch(() => {}));
      }
      return response;
    } catch (e) {
      const cache = await caches.open(cacheName);
      const kept = await cache.match(story ? request.url : url.origin + url.pathname);
      if (kept) return kept;
      throw e;
    }
  })());
});
