// The page around the game: loads the demo with a progress bar, opens the
// player's own data folder (picker or drop) into the module's file system,
// turns the browser's input into the game's events, and shows the game's
// errors. The module (quorvale.js, built by scripts/web.sh) calls the
// `quorvale` object below through Module.quorvale (web/backend.cpp,
// web/main.cpp).
"use strict";

const QuorvalePage = (() => {
  const F = QuorvaleFiles;
  const kEvent = {
    mouseDown: 1, mouseUp: 2, mouseMove: 3, keyDown: 4, visibility: 5, exposed: 6, close: 7, mouseLeft: 8,
    rightDown: 9, rightUp: 10, wheel: 11,
  };
  const kFonts = ["unifont_jp.otf", "ipagp.ttf"]; // at /fonts/ (web/font_lookup.cpp)
  const params = new URLSearchParams(location.search);

  const $ = (id) => document.getElementById(id);
  const canvas = $("canvas");
  const stage = $("stage");
  // A desynchronised canvas is shown without waiting for the rest of the
  // page: a fifth less main-thread time per step in Chromium (scripts/web.sh
  // bench). ?desync=0 turns it off.
  const ctx = canvas.getContext("2d", { alpha: false, desynchronized: params.get("desync") !== "0" });

  let module = null;
  let nextUserFolder = 0;
  let currentFolder = null; // { path, key, user }
  let pendingFolder = null;
  let folderWaiter = null;
  let lastSync = 0;
  let picture = null; // the ImageData over the module's picture of the window
  let wantFullScreen = false; // what the game last asked for

  // ---- the object the module calls ----------------------------------------
  const q = {
    backend: params.get("backend") === "sdl" ? "sdl" : "web",
    events: [],
    waker: null,
    stop: false,
    // What the tests and the benchmark look at.
    presents: 0,
    waitingForInput: false,
    running: false,
    errors: [],
    folder: null,

    showWindow(w, h, title) {
      if (canvas.width !== w) canvas.width = w;
      if (canvas.height !== h) canvas.height = h;
      q.setTitle(title);
      layout();
    },
    // The window's picture lives in the module's memory; one ImageData sees
    // it (made again only when that memory moves), and each part is put
    // from it as a dirty rectangle.
    putRects(heap, ptr, width, height, rects) {
      if (!picture || picture.buffer !== heap.buffer || picture.ptr !== ptr || picture.image.width !== width ||
          picture.image.height !== height) {
        const pixels = new Uint8ClampedArray(heap.buffer, ptr, width * height * 4);
        picture = { buffer: heap.buffer, ptr, image: new ImageData(pixels, width, height) };
      }
      for (let i = 0; i < rects.length; i += 4) {
        ctx.putImageData(picture.image, 0, 0, rects[i], rects[i + 1], rects[i + 2], rects[i + 3]);
      }
    },
    presented() {
      q.presents++;
    },
    nextFrame() {
      return new Promise((resolve) => requestAnimationFrame(() => resolve()));
    },
    setTitle(title) {
      document.title = title && title !== "Quorvale" ? `${title} — Quorvale` : "Quorvale";
    },
    setCursor(hand) {
      canvas.style.cursor = hand ? "pointer" : "default";
    },
    showError(title, message) {
      q.errors.push(message);
      const box = document.createElement("div");
      box.className = "error";
      box.setAttribute("role", "alert");
      const h = document.createElement("h2");
      h.textContent = title || "Quorvale";
      const p = document.createElement("p");
      p.textContent = message;
      const ok = document.createElement("button");
      ok.type = "button";
      ok.textContent = "OK";
      ok.addEventListener("click", () => { box.remove(); canvas.focus(); });
      box.append(h, p, ok);
      $("errors").append(box);
    },
    setFullScreen(on) {
      wantFullScreen = on;
      if (on && !document.fullscreenElement) {
        stage.requestFullscreen().catch((e) => console.warn("full screen refused:", e.message));
      } else if (!on && document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
      }
    },
    visible() {
      return document.visibilityState !== "hidden";
    },
    wait(ms) {
      if (q.events.length || q.stop) return Promise.resolve();
      q.waitingForInput = ms < 0;
      if (ms < 0) syncSaves(false);
      return new Promise((resolve) => {
        let timer = 0;
        const done = () => {
          clearTimeout(timer);
          q.waker = null;
          q.waitingForInput = false;
          resolve();
        };
        q.waker = done;
        if (ms >= 0) timer = setTimeout(done, ms);
      });
    },
    push(kind, a = 0, b = 0) {
      q.events.push({ kind, a, b });
      if (q.waker) q.waker();
    },
    nextEvent() {
      return q.events.shift();
    },
    stopRequested() {
      return q.stop;
    },
    nextFolder() {
      q.stop = false;
      q.events.length = 0;
      if (pendingFolder) {
        const f = pendingFolder;
        pendingFolder = null;
        return Promise.resolve(begin(f));
      }
      return new Promise((resolve) => { folderWaiter = resolve; });
    },
    saveFolder() {
      return currentFolder ? `/saves/${currentFolder.key}` : "";
    },
    gameStarted() {
      q.running = true;
      $("ended").hidden = true;
    },
    gameEnded() {
      q.running = false;
      q.waitingForInput = false;
      syncSaves(true);
      if (!pendingFolder) $("ended").hidden = false;
    },
  };

  function begin(folder) {
    currentFolder = folder;
    q.folder = folder.path;
    q.presents = 0;
    q.errors.length = 0;
    $("errors").replaceChildren();
    try {
      module.FS.mkdirTree(`/saves/${folder.key}`);
    } catch (e) {
      /* there already */
    }
    return folder.path;
  }

  // Plays `folder` now: at once when the game waits for one, else after the
  // running game has been asked to stop.
  function play(folder) {
    $("ended").hidden = true;
    if (folderWaiter) {
      const resolve = folderWaiter;
      folderWaiter = null;
      resolve(begin(folder));
      return;
    }
    pendingFolder = folder;
    q.stop = true;
    if (q.waker) q.waker();
    // SDL's backend (?backend=sdl) waits for its own events: one wakes it.
    if (q.backend === "sdl") canvas.dispatchEvent(new MouseEvent("mousemove", { clientX: 0, clientY: 0 }));
  }

  // The browser's storage behind /saves, written back now and then.
  function syncSaves(force) {
    if (!module) return;
    const now = performance.now();
    if (!force && now - lastSync < 5000) return;
    lastSync = now;
    module.FS.syncfs(false, (e) => { if (e) console.warn("saves not stored:", e); });
  }

  // ---- the picture's size -------------------------------------------------
  // The canvas keeps its 800x600 pixels and is shown as large as the stage
  // allows at 4:3.
  function layout() {
    const w = stage.clientWidth;
    const h = stage.clientHeight;
    const scale = Math.max(0.1, Math.min(w / canvas.width, h / canvas.height));
    canvas.style.width = `${Math.floor(canvas.width * scale)}px`;
    canvas.style.height = `${Math.floor(canvas.height * scale)}px`;
  }
  new ResizeObserver(layout).observe(stage);

  // ---- input --------------------------------------------------------------
  function at(e) {
    const r = canvas.getBoundingClientRect();
    const x = Math.floor(((e.clientX - r.left) * canvas.width) / r.width);
    const y = Math.floor(((e.clientY - r.top) * canvas.height) / r.height);
    return [Math.min(Math.max(x, 0), canvas.width - 1), Math.min(Math.max(y, 0), canvas.height - 1)];
  }
  canvas.addEventListener("mousedown", (e) => {
    if (e.button !== 0 && e.button !== 2) return;
    canvas.focus();
    q.push(e.button === 0 ? kEvent.mouseDown : kEvent.rightDown, ...at(e));
    e.preventDefault();
  });
  canvas.addEventListener("mouseup", (e) => {
    if (e.button !== 0 && e.button !== 2) return;
    q.push(e.button === 0 ? kEvent.mouseUp : kEvent.rightUp, ...at(e));
  });
  window.addEventListener("mouseup", (e) => {
    if ((e.button === 0 || e.button === 2) && e.target !== canvas) q.push(kEvent.mouseLeft);
  });
  // The wheel in notches, away from the player positive, as SDL gives them.
  let wheelRest = 0;
  canvas.addEventListener("wheel", (e) => {
    e.preventDefault();
    wheelRest += e.deltaMode === 0 ? -e.deltaY / 100 : -e.deltaY;
    const notches = Math.trunc(wheelRest);
    if (notches) {
      wheelRest -= notches;
      q.push(kEvent.wheel, notches);
    }
  }, { passive: false });
  canvas.addEventListener("mousemove", (e) => q.push(kEvent.mouseMove, ...at(e)));
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  // Windows virtual-key codes, as the SDL backend gives them.
  function virtualKey(e) {
    const k = e.key;
    if (/^F([1-9]|1[0-2])$/.test(k)) return 111 + Number(k.slice(1));
    const code = e.code || "";
    if (/^Key[A-Z]$/.test(code)) return code.charCodeAt(3);
    if (/^Digit[0-9]$/.test(code)) return code.charCodeAt(5);
    if (/^Numpad[0-9]$/.test(code)) return 96 + Number(code.slice(6));
    const named = {
      Escape: 27, Enter: 13, " ": 32, Backspace: 8, Tab: 9, ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39,
      ArrowDown: 40, PageUp: 33, PageDown: 34, End: 35, Home: 36, Insert: 45, Delete: 46, Shift: 16,
      Control: 17, Alt: 18,
    };
    return named[k] || 0;
  }
  window.addEventListener("keydown", (e) => {
    if (e.target instanceof HTMLInputElement || e.target instanceof HTMLButtonElement && e.key === "Enter") return;
    const vk = virtualKey(e);
    if (!vk || e.repeat) return;
    if (vk === 115 || vk === 32 || (vk >= 33 && vk <= 40)) e.preventDefault();
    q.push(kEvent.keyDown, vk, e.altKey ? 1 : 0);
  });
  document.addEventListener("visibilitychange", () => {
    q.push(kEvent.visibility, q.visible() ? 1 : 0);
    if (!q.visible()) syncSaves(true);
  });
  window.addEventListener("pagehide", () => syncSaves(true));
  // Leaving full screen by the browser's own key (the game did not ask): the
  // game is told as by F4, so that its mode follows.
  document.addEventListener("fullscreenchange", () => {
    if (!document.fullscreenElement && wantFullScreen && q.running) {
      wantFullScreen = false;
      q.push(kEvent.keyDown, 115);
    }
    layout();
    q.push(kEvent.exposed);
  });
  $("full-screen").addEventListener("click", () => {
    canvas.focus();
    if (q.running) q.push(kEvent.keyDown, 115);
    else q.setFullScreen(!document.fullscreenElement);
  });

  // ---- data folders -------------------------------------------------------
  function progress(text, fraction) {
    $("loading").hidden = fraction === null;
    $("loading-text").textContent = text;
    $("progress-bar").style.width = `${Math.round((fraction || 0) * 100)}%`;
  }

  // Plays the player's files ([{ path, size, read() }], quorvale-files.js).
  async function openUserFolder(files) {
    if (!module) return;
    if (!files.length) {
      q.showError("Quorvale", "The folder chosen holds no files.");
      return;
    }
    const { root, chosen, name } = F.dataFolder(files);
    const path = `/data/user${++nextUserFolder}/`;
    const total = chosen.reduce((n, f) => n + f.size, 0) || 1;
    let done = 0;
    progress(`Reading ${name}…`, 0);
    try {
      for (const f of chosen) {
        const bytes = new Uint8Array(await f.read());
        F.writeFile(module.FS, path + f.path.slice(root.length), bytes);
        done += f.size;
        progress(`Reading ${name}…`, done / total);
      }
    } catch (e) {
      progress("", null);
      q.showError("Quorvale", `The folder ${name} could not be read: ${e.message}`);
      return;
    }
    progress("", null);
    // The folder played before is dropped from memory once the new one runs.
    const previous = currentFolder && currentFolder.user ? currentFolder.path : null;
    play({ path, key: F.folderKey(name, chosen), user: true });
    if (previous) setTimeout(() => F.removeTree(module.FS, previous.replace(/\/$/, "")), 0);
  }

  $("folder-input").addEventListener("change", (e) => {
    const input = e.target;
    const files = Array.from(input.files, (f) => ({
      path: f.webkitRelativePath || f.name,
      size: f.size,
      read: () => f.arrayBuffer(),
    }));
    input.value = "";
    openUserFolder(files);
  });

  stage.addEventListener("dragover", (e) => {
    e.preventDefault();
    stage.classList.add("dragging");
  });
  stage.addEventListener("dragleave", () => stage.classList.remove("dragging"));
  stage.addEventListener("drop", async (e) => {
    e.preventDefault();
    stage.classList.remove("dragging");
    const files = [];
    const items = Array.from(e.dataTransfer.items || []);
    const roots = items.map((i) => (i.webkitGetAsEntry ? i.webkitGetAsEntry() : null)).filter(Boolean);
    try {
      for (const entry of roots) await F.droppedFiles(entry, "", files);
    } catch (err) {
      q.showError("Quorvale", `The dropped folder could not be read: ${err.message}`);
      return;
    }
    openUserFolder(files);
  });

  let demo = null;
  $("play-demo").addEventListener("click", () => {
    if (demo) play(demo);
  });
  $("play-again").addEventListener("click", () => {
    if (currentFolder) play(currentFolder);
    canvas.focus();
  });

  // ---- start --------------------------------------------------------------
  async function start() {
    try {
      progress("Loading the demo…", 0);
      const manifest = await (await fetch("data/files.json")).json();
      const total = manifest.files.reduce((n, f) => n + f.size, 0) + manifest.fonts.reduce((n, f) => n + f.size, 0);
      let got = 0;
      const count = (n) => {
        got += n;
        progress("Loading the demo…", got / total);
      };
      // The module starts while the data comes; it waits for its folder.
      const modulePromise = createQuorvale({ quorvale: q, canvas, print: console.log, printErr: console.warn });
      const fetches = [
        ...manifest.files.map(async (f) => [`/data/demo/${f.name}`, await F.fetchBytes(`data/demo/${f.name}`, count)]),
        ...manifest.fonts.map(async (f) => [`/fonts/${f.name}`, await F.fetchBytes(`fonts/${f.name}`, count)]),
      ];
      const files = await Promise.all(fetches);
      progress("Starting…", 1);
      module = await modulePromise;
      for (const [path, bytes] of files) F.writeFile(module.FS, path, bytes);
      // Saves and settings: the browser's storage, one folder per data folder.
      module.FS.mkdirTree("/saves");
      module.FS.mount(module.IDBFS, {}, "/saves");
      await new Promise((resolve) => module.FS.syncfs(true, (e) => {
        if (e) console.warn("saves not read:", e);
        resolve();
      }));
      progress("", null);
      demo = { path: "/data/demo/", key: "demo", user: false };
      play(demo);
      canvas.focus();
    } catch (e) {
      progress("", null);
      q.showError("Quorvale", `The game could not be loaded: ${e.message}`);
    }
  }

  window.quorvale = q;
  return { start, kFonts };
})();
