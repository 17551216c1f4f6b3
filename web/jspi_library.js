// The jspi engine's own versions of emscripten's waits (linked by
// cmake/web.cmake). Without ASYNCIFY, emscripten's emscripten_sleep only
// throws, and emscripten_has_asyncify() says 0, which makes SDL_Delay spin
// instead of sleeping: here the sleep hands back a promise, which the page
// makes a suspending import (web/page/quorvale-engine.js), and SDL is told
// that it may sleep.
mergeInto(LibraryManager.library, {
  emscripten_sleep: function(ms) {
    return new Promise(function(resolve) { setTimeout(resolve, ms); });
  },
  emscripten_has_asyncify: function() { return 1; },
});
