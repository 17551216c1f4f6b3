// The game's side of the page: the object the module calls (Module.quorvale,
// platform/window/web_backend.cpp and app/web_main.cpp), its input queue, the
// canvas it draws on, and the module's file system. It runs in a Web Worker
// on an OffscreenCanvas (quorvale-worker.js), so that a step's work keeps the
// page's own thread free; or on the page itself (?worker=0, and SDL's backend
// with ?backend=sdl), for comparison.
//
// What needs the page (the title, the cursor, full screen, what the tests
// look at) goes to `host`: { title(text), cursor(hand), fullScreen(on, kept),
// errorShown(message), state(snapshot), speak(text), cancelSpeech(),
// speechState(on), gameKeys({ names, speech }) }.
//
// A key goes to the game as the browser names it (KeyboardEvent.code and
// .key); the module makes the game's key of it, and tells which keys are
// the game's. The saves' text is made and read by the module too
// (app/web_main.cpp), as the desktop's --export-saves and --import-saves.
"use strict";

const QuorvaleGame = (() => {
  // The page's input, queued for the game (web_backend.cpp: EventKind).
  const kEvent = {
    mouseDown: 1, mouseUp: 2, mouseMove: 3, keyDown: 4, visibility: 5, exposed: 6, close: 7, mouseLeft: 8,
    rightDown: 9, rightUp: 10, wheel: 11, middleDown: 12, middleUp: 13, control: 14,
  };

  function create({ canvas, host, backend }) {
    const inWorker = typeof document === "undefined";
    // A desynchronised canvas on the page is shown without waiting for the
    // rest of it (a fifth less main-thread time per step there).
    const ctx = canvas.getContext("2d", inWorker ? { alpha: false } : { alpha: false, desynchronized: true });
    const frame = typeof requestAnimationFrame === "function" ? (f) => requestAnimationFrame(f) :
      (f) => setTimeout(f, 16);

    let module = null;
    let picture = null; // the ImageData over the module's picture of the window
    let waker = null;
    let folderWaiter = null;
    let pendingFolder = null;
    let currentFolder = null; // { path, key, user }
    let pendingImport = null; // { key, text }: saves for the module to write before the story starts
    let savesIn = ""; // the text the module is asked to read
    let savesOut = null; // its answer: { value } or { error }
    let lastSync = 0;
    let shownTitle = null;
    let visible = true;
    // The time the game itself ran (its WebAssembly and its calls here):
    // from each wake-up to its next wait.
    let resumedAt = 0;
    let busyMs = 0;
    let putMs = 0; // of which putting pictures on the canvas

    const state = {
      engine: null, // which engine runs the game (quorvale-engine.js)
      firstPictureAt: 0, // when the first picture was put on the canvas (ms since 1970)
      running: false,
      presents: 0,
      puts: 0, // pictures put on the canvas, and their pixels
      putPixels: 0,
      waitingForInput: false,
      folder: null,
      consumed: 0, // input events the game has taken from its queue
      busyMs: 0,
      putMs: 0,
    };
    const report = () => {
      state.busyMs = busyMs;
      state.putMs = putMs;
      host.state({ ...state });
    };
    const paused = () => {
      if (resumedAt) busyMs += performance.now() - resumedAt;
      resumedAt = 0;
    };
    const resumed = () => {
      resumedAt = performance.now();
    };

    const q = {
      backend: backend === "sdl" ? "sdl" : "web",
      events: [],
      stop: false,

      showWindow(w, h, title) {
        if (canvas.width !== w) canvas.width = w;
        if (canvas.height !== h) canvas.height = h;
        q.setTitle(title);
      },
      // The window's picture lives in the module's memory; one ImageData sees
      // it (made again only when that memory moves), and the part that
      // changed is put from it as a dirty rectangle.
      putRect(heap, ptr, width, height, x, y, w, h) {
        const t0 = performance.now();
        if (!picture || picture.buffer !== heap.buffer || picture.ptr !== ptr || picture.image.width !== width ||
            picture.image.height !== height) {
          const pixels = new Uint8ClampedArray(heap.buffer, ptr, width * height * 4);
          picture = { buffer: heap.buffer, ptr, image: new ImageData(pixels, width, height) };
        }
        ctx.putImageData(picture.image, 0, 0, x, y, w, h);
        if (!state.firstPictureAt) state.firstPictureAt = performance.timeOrigin + performance.now();
        putMs += performance.now() - t0;
        state.puts++;
        state.putPixels += w * h;
      },
      presented() {
        state.presents++;
      },
      nextFrame() {
        paused();
        return new Promise((resolve) => frame(() => {
          resumed();
          resolve();
        }));
      },
      // The game sets its caption at every step, mostly to what it was: the
      // page hears only of a change.
      setTitle(title) {
        if (title === shownTitle) return;
        shownTitle = title;
        host.title(title);
      },
      setCursor(hand) {
        host.cursor(hand);
      },
      // Errors the game reports: it draws them in its own picture, as the
      // desktop window does; the page is told too.
      errorReported(message) {
        host.errorShown(message);
      },
      // Errors the game cannot draw (before it has a window).
      showError(title, message) {
        host.errorShown(message, title);
      },
      setFullScreen(on, kept) {
        host.fullScreen(on, kept);
      },
      // What the game reads aloud (platform/speech/speech_service_web.cpp),
      // and whether it does (app/web_main.cpp).
      speak(text) {
        host.speak(text);
      },
      cancelSpeech() {
        host.cancelSpeech();
      },
      speechState(on) {
        host.speechState(on);
      },
      visible() {
        return visible;
      },
      wait(ms) {
        if (q.events.length || q.stop) return Promise.resolve();
        paused();
        state.waitingForInput = ms < 0;
        if (ms < 0) {
          syncWhenIdle();
          report();
        }
        return new Promise((resolve) => {
          let timer = 0;
          const done = () => {
            clearTimeout(timer);
            clearTimeout(idleSync);
            idleSync = 0;
            waker = null;
            state.waitingForInput = false;
            resumed();
            resolve();
          };
          waker = done;
          if (ms >= 0) timer = setTimeout(done, ms);
        });
      },
      nextEvent() {
        const e = q.events.shift();
        if (e) state.consumed++;
        return e;
      },
      stopRequested() {
        return q.stop;
      },
      // The keys the game takes, as the browser names them ("Alt+" before
      // those taken with Alt), and the key that turns reading aloud on and
      // off.
      gameKeys(names, speech) {
        host.gameKeys({ names: names.split("\n").filter(Boolean), speech });
      },
      savesText() {
        return savesIn;
      },
      savesAnswer(value, error) {
        savesOut = error !== null ? { error } : { value };
      },
      // The saves to write into the story's folder before it starts (once).
      waitingImport() {
        if (!pendingImport || !currentFolder || pendingImport.key !== currentFolder.key) return "";
        const { text } = pendingImport;
        pendingImport = null;
        return text;
      },
      savesImported() {
        syncSaves(true);
      },
      nextFolder() {
        paused();
        q.stop = false;
        state.consumed += q.events.length;
        q.events.length = 0;
        if (pendingFolder) {
          const f = pendingFolder;
          pendingFolder = null;
          resumed();
          return Promise.resolve(begin(f));
        }
        return new Promise((resolve) => {
          folderWaiter = (path) => {
            resumed();
            resolve(path);
          };
        });
      },
      saveFolder() {
        return currentFolder ? `/saves/${currentFolder.key}` : "";
      },
      gameStarted() {
        state.running = true;
        report();
      },
      gameEnded() {
        state.running = false;
        state.waitingForInput = false;
        syncSaves(true);
        report();
        host.ended(pendingFolder !== null);
      },
    };

    // The folder played before, if the player's, is dropped from memory.
    function begin(folder) {
      if (currentFolder && currentFolder.user && currentFolder.path !== folder.path && module) {
        QuorvaleFiles.removeTree(module.FS, currentFolder.path.replace(/\/$/, ""));
      }
      currentFolder = folder;
      state.folder = folder.path;
      state.presents = 0;
      try {
        module.FS.mkdirTree(`/saves/${folder.key}`);
      } catch (e) {
        /* there already */
      }
      if (pendingImport && pendingImport.key !== folder.key) pendingImport = null;
      return folder.path;
    }

    // The browser's storage behind /saves, written back now and then: once
    // the game has waited for input a while and the last write is a few
    // seconds old (a player clicking through the steps pays for no write in
    // each step), at the latest every kSyncEveryMs while it plays, and at
    // once when the page is hidden or left and when the game ends (the
    // page's "sync").
    const kSyncIdleMs = 1000;
    const kSyncApartMs = 5000;
    const kSyncEveryMs = 30000;
    let idleSync = 0;
    function syncWhenIdle() {
      const since = performance.now() - lastSync;
      if (since >= kSyncEveryMs) {
        syncSaves(true);
        return;
      }
      clearTimeout(idleSync);
      idleSync = setTimeout(() => {
        idleSync = 0;
        if (state.waitingForInput) syncSaves(true);
      }, Math.max(kSyncIdleMs, kSyncApartMs - since));
    }
    function syncSaves(force) {
      if (!module) return;
      const now = performance.now();
      if (!force && now - lastSync < 5000) return;
      lastSync = now;
      module.FS.syncfs(false, (e) => { if (e) console.warn("saves not stored:", e); });
    }

    // Calls the module's function, which answers through savesAnswer.
    function askModule(call) {
      savesOut = null;
      call();
      const answer = savesOut;
      savesOut = null;
      if (!answer) throw new Error("the game gave no answer");
      if (answer.error !== undefined) throw new Error(answer.error);
      return answer.value;
    }

    const game = {
      q,
      // Starts the module of `engine` (quorvale-engine.js: its script is
      // loaded); `files` are [path, bytes] put into its file system first.
      // Saves and settings: the browser's storage, one folder per data
      // folder.
      async start(createModule, files, engine = QuorvaleEngine.kEngines.asyncify) {
        state.engine = engine.name;
        // The engine comes packed (scripts/web.sh): unpacked here and handed
        // to the module, which would otherwise fetch its .wasm itself.
        const packed = await QuorvaleFiles.fetchBytes(engine.wasm, () => {});
        const wasmBinary = QuorvaleLzma.decode(packed);
        const args = { quorvale: q, canvas, print: console.log, printErr: console.warn };
        if (engine.name === "jspi") {
          // What goes wrong with the engine's waits is shown, never left
          // to hang the game unseen.
          QuorvaleEngine.jspiArgs(args, wasmBinary, (e) => {
            console.error("Quorvale's engine:", e);
            host.errorShown(`The game's engine failed: ${(e && e.message) || e}`, "Quorvale");
          });
        } else {
          args.wasmBinary = wasmBinary;
        }
        module = await createModule(args);
        for (const [path, bytes] of files) QuorvaleFiles.writeFile(module.FS, path, bytes);
        module.FS.mkdirTree("/saves");
        module.FS.mount(module.IDBFS, {}, "/saves");
        await new Promise((resolve) => module.FS.syncfs(true, (e) => {
          if (e) console.warn("saves not read:", e);
          resolve();
        }));
      },
      // `packing` "lzma": the bytes are packed (the fonts, quorvale-lzma.js).
      writeFile(path, bytes, packing) {
        QuorvaleFiles.writeFile(module.FS, path, packing === "lzma" ? QuorvaleLzma.unpackFont(bytes) : bytes);
      },
      // The story's saves and settings as the text the desktop exports and
      // imports, made by the module from its save folder.
      exportSaves() {
        if (!currentFolder) return null;
        return askModule(() => module._quorvale_export_saves());
      },
      // Read by the module now (the count of files, or what is wrong),
      // written by it when the story next starts (the page starts it again
      // at once), and then kept in the browser's storage: the game writes
      // its save and settings as it closes, which would undo an import made
      // while it runs.
      importSaves(text) {
        if (!currentFolder) throw new Error("no story is playing");
        savesIn = String(text);
        let count;
        try {
          count = Number(askModule(() => module._quorvale_check_saves()));
        } finally {
          savesIn = "";
        }
        pendingImport = { key: currentFolder.key, text: String(text) };
        return count;
      },
      // A key as the browser names it (code, key); others: kind, a, b.
      push(kind, a = 0, b = 0, code = "", key = "") {
        if (kind === kEvent.visibility) visible = a !== 0;
        q.events.push(kind === kEvent.keyDown ? { kind, a, b, code, key } : { kind, a, b });
        if (waker) waker();
      },
      // Plays `folder` ({ path, key, user }) now: at once when the game waits for
      // one, else after the running game has been asked to stop.
      play(folder) {
        if (folderWaiter) {
          const resolve = folderWaiter;
          folderWaiter = null;
          resolve(begin(folder));
          return false;
        }
        pendingFolder = folder;
        q.stop = true;
        if (waker) waker();
        return true; // SDL's backend waits for its own events: the page wakes it
      },
      syncSaves,
      // The jspi engine's state of main's stack and its exports as they are
      // (quorvale-engine.js), for the tests; null on the other engine.
      jspi() {
        return (module && module.jspi) || null;
      },
      pixels() {
        const { width, height } = canvas;
        return { width, height, rgba: ctx.getImageData(0, 0, width, height).data };
      },
    };
    return game;
  }

  return { create, kEvent };
})();
