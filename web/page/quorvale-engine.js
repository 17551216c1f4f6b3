// Which of the game's two engines this browser runs, and how the one without
// ASYNCIFY is started. Loaded by the page, the worker and the service worker.
//
// "jspi": the game compiled with WebAssembly's own exceptions and no
// ASYNCIFY; its waits (a frame, input, the next folder) suspend its stack
// through the browser's JavaScript Promise Integration. Several times faster
// and smaller, for the browsers that have JSPI and the exception opcodes
// clang emits (Chromium 137+, Firefox 153+).
// "asyncify": the game compiled with ASYNCIFY and exceptions caught in the
// engine's script: any browser with WebAssembly's SIMD (Safari, phones,
// older browsers).
//
// `?engine=jspi|asyncify` forces one (a browser that cannot run the one
// forced gets the other, and says so on its console).
"use strict";

const QuorvaleEngine = (() => {
  const kEngines = {
    jspi: { name: "jspi", script: "quorvale-jspi.js", wasm: "quorvale-jspi.wasm.lzma" },
    asyncify: { name: "asyncify", script: "quorvale.js", wasm: "quorvale.wasm.lzma" },
  };

  // The smallest modules that use each kind of exception opcode: the legacy
  // ones (try ... catch_all, what clang 14 emits) and the final ones
  // (try_table), for the record.
  const kHead = [0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0];
  const kLegacyEh = [10, 8, 1, 6, 0, 6, 64, 25, 11, 11];
  const kExnrefEh = [10, 13, 1, 11, 0, 2, 64, 31, 64, 1, 2, 0, 11, 11, 11];

  function features() {
    const wasm = typeof WebAssembly === "object";
    const validates = (code) => {
      try {
        return wasm && WebAssembly.validate(new Uint8Array(kHead.concat(code)));
      } catch (e) {
        return false;
      }
    };
    return {
      jspi: wasm && typeof WebAssembly.Suspending === "function" && typeof WebAssembly.promising === "function",
      legacyEh: validates(kLegacyEh),
      exnrefEh: validates(kExnrefEh),
    };
  }

  function canRunJspi(f = features()) {
    return f.jspi && f.legacyEh;
  }

  // The engine for this browser: `search` is the page's query (?engine=).
  function choose(search = "") {
    const forced = new URLSearchParams(search).get("engine");
    const able = canRunJspi();
    if (forced === "asyncify") return kEngines.asyncify;
    if (forced === "jspi" && !able) console.warn("Quorvale: this browser cannot run the jspi engine; asyncify runs");
    return able ? kEngines.jspi : kEngines.asyncify;
  }

  // The browser's refusal of a wait outside a promising export (Chromium:
  // "trying to suspend without WebAssembly.promising"; Firefox: "No
  // matching WebAssembly.promising").
  const isSuspendError = (e) => Boolean(e) && ((typeof WebAssembly.SuspendError === "function" &&
    e instanceof WebAssembly.SuspendError) || /WebAssembly\.promising/.test(String(e.message)));

  // The imports that wait: the game's own (EM_ASYNC_JS names them
  // __asyncjs__<name>) and SDL's sleep.
  const waits = (name) => name.startsWith("__asyncjs__") || name === "emscripten_sleep";

  // Adds to `moduleArgs` the instantiation of the jspi engine from `bytes`:
  // its waits become suspending imports, main a promising export. Only
  // main's stack may wait: a wait reached anywhere else (a timer, a call
  // into the engine while it waits, a second main) cannot suspend, and is
  // reported through `fail` and thrown, never left to hang. A wait's
  // promise always resolves: one that rejects is reported, and the engine
  // goes on as if it had resolved with nothing (a rejection would unwind
  // through the game's catch blocks without stopping at any).
  function jspiArgs(moduleArgs, bytes, fail) {
    let state = "idle"; // "running" (main's stack runs), "waiting", "ended"
    const waiting = (name, f) => function suspendable(...args) {
      if (state !== "running") {
        const e = new Error(`the engine waited (${name.replace("__asyncjs__", "")}) outside its main loop`);
        fail(e);
        throw e;
      }
      const p = f.apply(this, args);
      if (!p || typeof p.then !== "function") return p;
      state = "waiting";
      return Promise.resolve(p).then((value) => {
        state = "running";
        return value;
      }, (e) => {
        fail(e);
        state = "running";
        return undefined;
      });
    };
    moduleArgs.instantiateWasm = (imports, receiveInstance) => {
      for (const name of Object.keys(imports.env)) {
        if (waits(name)) imports.env[name] = new WebAssembly.Suspending(waiting(name, imports.env[name]));
      }
      WebAssembly.instantiate(bytes, imports).then(({ instance, module }) => {
        const exports = Object.assign({}, instance.exports);
        // The browser refuses a wait on any stack but a promising export's
        // before the wait's own script runs: the refusal is caught where the
        // script called into the engine.
        const guard = (name, raw) => function guarded(...args) {
          try {
            return raw.apply(this, args);
          } catch (e) {
            if (!isSuspendError(e)) throw e;
            const loud = new Error(`the engine waited outside its main loop (called through ${name}: ${e.message})`);
            fail(loud);
            throw loud;
          }
        };
        const unpromised = {};
        for (const [name, raw] of Object.entries(instance.exports)) {
          if (typeof raw === "function") unpromised[name] = exports[name] = guard(name, raw);
        }
        const main = WebAssembly.promising(instance.exports.main);
        exports.main = (...args) => {
          if (state !== "idle") {
            const e = new Error("the engine's main loop was entered twice");
            fail(e);
            throw e;
          }
          state = "running";
          const p = main(...args);
          p.then(() => {
            state = "ended";
          }, (e) => {
            state = "ended";
            if (e !== "unwind") fail(e);
          });
          return p;
        };
        // What the tests look at: the state of main's stack, and main as
        // any other export (not promising).
        moduleArgs.jspi = { state: () => state, unpromised };
        receiveInstance({ exports }, module);
      }).catch((e) => {
        fail(e);
        if (moduleArgs.onAbort) moduleArgs.onAbort(e);
      });
      return {}; // the exports come through receiveInstance
    };
    return moduleArgs;
  }

  return { kEngines, features, canRunJspi, choose, jspiArgs };
})();
if (typeof self !== "undefined") self.QuorvaleEngine = QuorvaleEngine;
if (typeof module === "object" && module.exports) module.exports = QuorvaleEngine;
