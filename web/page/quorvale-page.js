// The page around the game: loads the story (the demo, or the zip its
// address names) with a progress bar, opens the player's own data folder or
// story zip (picker, drop, or the desktop's "open with") into the module's
// file system, turns the browser's input into the game's events, and shows
// what goes wrong. The game itself runs in a Web Worker (quorvale-worker.js) drawing
// on the canvas through an OffscreenCanvas, or here on the page
// (quorvale-game.js); either way the page talks to it through a `link`.
"use strict";

const QuorvalePage = (() => {
  const F = QuorvaleFiles;
  const kEvent = QuorvaleGame.kEvent;
  const params = new URLSearchParams(location.search);
  const backend = params.get("backend") === "sdl" ? "sdl" : "web";
  // The game runs in a worker on an OffscreenCanvas, unless asked to run on
  // the page (?worker=0, or SDL's backend, which needs the page's canvas).
  const inWorker = backend === "web" && params.get("worker") !== "0" && typeof OffscreenCanvas === "function" &&
    typeof HTMLCanvasElement.prototype.transferControlToOffscreen === "function";
  // Chosen before the game starts: this browser loads one engine only.
  const engine = QuorvaleEngine.choose(location.search);

  const $ = (id) => document.getElementById(id);
  const canvas = $("canvas");
  const stage = $("stage");
  // The picture's size in the game's pixels (the canvas's own size belongs
  // to the worker once it draws there).
  const picture = { width: canvas.width, height: canvas.height };

  let link = null; // the game, in the worker or on the page (below)
  let nextUserFolder = 0;
  let currentFolder = null; // { path, key, user }
  let folderStarted = false; // the game has asked for a folder at least once
  let fullScreenAsked = null; // what the game last asked for: null, "f4" or "f11"

  // ---- what the page knows of the game --------------------------------------
  // Also what the tests and the benchmark look at.
  const q = {
    backend,
    inWorker,
    running: false,
    presents: 0,
    waitingForInput: false,
    folder: null,
    busyMs: 0, // the time the game itself ran, in its worker or here
    errors: [],
    spoken: [], // what the game read aloud, "[cancel]" where it went on (quorvale-speech.js)
    speechOn: false,
    sent: 0, // input events sent to the game
    consumed: 0, // ... and taken by it
    // The game waits for input, with all that was sent taken.
    settled() {
      return q.running && q.presents > 0 && q.waitingForInput && q.consumed === q.sent;
    },
    // The canvas's pixels, as the game drew them: { width, height, rgba }.
    pixels() {
      return link.pixels();
    },
  };

  // What the game tells the page, wherever it runs.
  const host = {
    title(title) {
      document.title = title && title !== "Quorvale" ? `${title} — Quorvale` : "Quorvale";
    },
    cursor(hand) {
      canvas.style.cursor = hand ? "pointer" : "default";
    },
    fullScreen(on, kept) {
      fullScreenAsked = on ? (kept ? "f11" : "f4") : null;
      // Without the browser's full screen (a phone's), the picture fills the
      // window instead.
      if (!stage.requestFullscreen) {
        document.body.classList.toggle("filled", on);
        layout();
        return;
      }
      if (on && !document.fullscreenElement) {
        // The browser grants full screen only just after a key or a click:
        // asked for otherwise (the player's setting, when the game starts),
        // it is refused, and the game is told as by the key that asked, so
        // that its mode follows what shows.
        stage.requestFullscreen().catch((e) => {
          console.warn("full screen refused:", e.message);
          if (fullScreenAsked && q.running) pushKey(fullScreenAsked === "f11" ? "F11" : "F4");
          fullScreenAsked = null;
        });
      } else if (!on && document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
      }
    },
    // An error the game reported (and draws in its picture), or, with a
    // title, one only the page can show.
    errorShown(message, title) {
      if (title !== undefined) showError(title, message);
      else q.errors.push(message);
    },
    state(s) {
      const wasRunning = q.running;
      Object.assign(q, s);
      if (q.running && !wasRunning) $("ended").hidden = true;
    },
    ended(another) {
      if (!another) $("ended").hidden = false;
    },
    speak: (text) => QuorvaleSpeech.speak(text),
    cancelSpeech: () => QuorvaleSpeech.cancel(),
    speechState: (on) => QuorvaleSpeech.state(on),
    // The keys the game takes, as the module names them: theirs is what the
    // browser would otherwise do with them.
    gameKeys({ names, speech }) {
      gameKeys = new Set(names);
      speechKey = speech;
    },
  };
  let gameKeys = new Set();
  let speechKey = "";

  // An error box on the page, over the picture: for what goes wrong around
  // the game (a folder that cannot be read, a page that cannot load).
  function showError(title, message) {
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
  }

  // ---- the game in a worker ---------------------------------------------------
  function workerLink(files) {
    const worker = new Worker("quorvale-worker.js");
    const offscreen = canvas.transferControlToOffscreen();
    const waiting = new Map();
    let nextId = 0;
    let readyResolve;
    let readyReject;
    const ready = new Promise((resolve, reject) => {
      readyResolve = resolve;
      readyReject = reject;
    });
    worker.onmessage = (e) => {
      const m = e.data;
      switch (m.type) {
      case "ready": readyResolve(); break;
      case "failed": readyReject(new Error(m.message)); showError("Quorvale", m.message); break;
      case "title": host.title(m.text); break;
      case "cursor": host.cursor(m.hand); break;
      case "fullScreen": host.fullScreen(m.on, m.kept); break;
      case "error": host.errorShown(m.message, m.title); break;
      case "state": host.state(m.state); break;
      case "ended": host.ended(m.another); break;
      case "speak": host.speak(m.text); break;
      case "cancelSpeech": host.cancelSpeech(); break;
      case "speech": host.speechState(m.on); break;
      case "keys": host.gameKeys(m.keys); break;
      case "pixels":
      case "reply": {
        const answer = waiting.get(m.id);
        waiting.delete(m.id);
        if (!answer) break;
        if (m.type === "pixels") answer.resolve({ width: m.width, height: m.height, rgba: m.rgba });
        else if (m.error !== undefined) answer.reject(new Error(m.error));
        else answer.resolve(m.value);
        break;
      }
      default: break;
      }
    };
    worker.onerror = (e) => {
      readyReject(new Error(e.message));
      showError("Quorvale", `The game could not be loaded: ${e.message}`);
    };
    const buffers = files.map(([, bytes]) => bytes.buffer);
    worker.postMessage({ type: "start", canvas: offscreen, engine: engine.name, files }, [offscreen, ...buffers]);
    const ask = (message) => new Promise((resolve, reject) => {
      const id = ++nextId;
      waiting.set(id, { resolve, reject });
      worker.postMessage({ ...message, id });
    });
    return {
      ready,
      push: (kind, a = 0, b = 0, code = "", key = "") => worker.postMessage({ type: "event", kind, a, b, code, key }),
      writeFiles: (list) => worker.postMessage({ type: "files", files: list }, list.map(([, b]) => b.buffer)),
      play: (folder) => worker.postMessage({ type: "play", folder }),
      syncSaves: () => worker.postMessage({ type: "sync" }),
      pixels: () => ask({ type: "pixels" }),
      exportSaves: () => ask({ type: "exportSaves" }),
      importSaves: (text) => ask({ type: "importSaves", text }),
    };
  }

  // ---- the game on the page ---------------------------------------------------
  function loadScript(src) {
    return new Promise((resolve, reject) => {
      const script = document.createElement("script");
      script.src = src;
      script.onload = resolve;
      script.onerror = () => reject(new Error(`${src} could not be loaded`));
      document.head.append(script);
    });
  }

  function pageLink(files) {
    const game = QuorvaleGame.create({ canvas, host, backend });
    return {
      ready: loadScript(engine.script).then(() => game.start(createQuorvale, files, engine)),
      push: (kind, a, b, code, key) => game.push(kind, a, b, code, key),
      writeFiles: (list) => list.forEach(([path, bytes, packing]) => game.writeFile(path, bytes, packing)),
      play: (folder) => {
        // SDL's backend waits for its own events: one wakes it.
        if (game.play(folder) && backend === "sdl") {
          canvas.dispatchEvent(new MouseEvent("mousemove", { clientX: 0, clientY: 0 }));
        }
      },
      syncSaves: () => game.syncSaves(true),
      pixels: async () => game.pixels(),
      exportSaves: async () => game.exportSaves(),
      importSaves: async (text) => game.importSaves(text),
    };
  }

  function push(kind, a = 0, b = 0, code = "", key = "") {
    if (!link) return;
    q.sent++;
    link.push(kind, a, b, code, key);
  }
  // A key as the browser names it; the module knows what it does.
  function pushKey(code, key = code, alt = false) {
    push(kEvent.keyDown, alt ? 1 : 0, 0, code, key);
  }

  // Plays `folder` ({ path, key, user }): at once when the game waits for
  // one, else after the running game has been asked to stop. The page's
  // errors go, unless they say why this folder plays instead of another.
  function play(folder, keepErrors = false) {
    $("ended").hidden = true;
    if (!keepErrors) {
      $("errors").replaceChildren();
      q.errors.length = 0;
    }
    q.folder = folder.path;
    q.running = false;
    q.presents = 0;
    currentFolder = folder;
    folderStarted = true;
    link.play({ path: folder.path, key: folder.key, user: folder.user });
  }

  // ---- the picture's size -------------------------------------------------
  // The canvas keeps its 800x600 pixels and is shown as large as the stage
  // allows at 4:3.
  // Held upright on a phone (index.html's portrait rule), the picture takes
  // the whole width and the page below it what is left.
  const portrait = window.matchMedia("(orientation: portrait) and (max-width: 820px)");
  function layout() {
    const w = stage.clientWidth;
    const h = stage.clientHeight;
    const upright = portrait.matches && !document.body.classList.contains("filled") && !document.fullscreenElement;
    const scale = Math.max(0.1, upright ? w / picture.width : Math.min(w / picture.width, h / picture.height));
    stage.style.height = upright ? `${Math.floor(picture.height * scale)}px` : "";
    canvas.style.width = `${Math.floor(picture.width * scale)}px`;
    canvas.style.height = `${Math.floor(picture.height * scale)}px`;
  }
  new ResizeObserver(layout).observe(stage);
  portrait.addEventListener("change", layout);

  // ---- input --------------------------------------------------------------
  function at(e) {
    const r = canvas.getBoundingClientRect();
    const x = Math.floor(((e.clientX - r.left) * picture.width) / r.width);
    const y = Math.floor(((e.clientY - r.top) * picture.height) / r.height);
    return [Math.min(Math.max(x, 0), picture.width - 1), Math.min(Math.max(y, 0), picture.height - 1)];
  }
  // The left, middle and right buttons, as the desktop's window has them
  // (the middle one's press would start the browser's scrolling).
  const kButtonDown = [kEvent.mouseDown, kEvent.middleDown, kEvent.rightDown];
  const kButtonUp = [kEvent.mouseUp, kEvent.middleUp, kEvent.rightUp];
  canvas.addEventListener("mousedown", (e) => {
    if (!(e.button in kButtonDown)) return;
    canvas.focus();
    push(kButtonDown[e.button], ...at(e));
    e.preventDefault();
  });
  canvas.addEventListener("mouseup", (e) => {
    if (e.button in kButtonUp) push(kButtonUp[e.button], ...at(e));
  });
  window.addEventListener("mouseup", (e) => {
    if (e.button in kButtonUp && e.target !== canvas) push(kEvent.mouseLeft);
  });
  // The wheel in notches, away from the player positive, as SDL gives them.
  let wheelRest = 0;
  canvas.addEventListener("wheel", (e) => {
    e.preventDefault();
    wheelRest += e.deltaMode === 0 ? -e.deltaY / 100 : -e.deltaY;
    const notches = Math.trunc(wheelRest);
    if (notches) {
      wheelRest -= notches;
      push(kEvent.wheel, notches);
    }
  }, { passive: false });
  canvas.addEventListener("mousemove", (e) => push(kEvent.mouseMove, ...at(e)));
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  // Ctrl held skips for as long as it is held: the game asks whether it
  // still is, as of the input it has taken.
  let controlHeld = false;
  function holdControl(on) {
    if (on === controlHeld) return;
    controlHeld = on;
    push(kEvent.control, on ? 1 : 0);
  }
  // Where the player types or presses one of the page's own controls, the
  // key is theirs, not the game's.
  function pageTakes(e) {
    const t = e.target;
    if (t instanceof HTMLInputElement || t instanceof HTMLTextAreaElement || t instanceof HTMLSelectElement) return true;
    if (t instanceof HTMLElement && t.isContentEditable) return true;
    return t instanceof HTMLButtonElement && e.key === "Enter";
  }
  window.addEventListener("keydown", (e) => {
    if (pageTakes(e) || e.repeat) return;
    // What the browser would do with a key of the game's (scroll, its help,
    // its full screen) it does not; with Ctrl or Meta the key is the
    // browser's shortcut, left to it.
    const chord = e.altKey ? "Alt+" : "";
    if (!e.ctrlKey && !e.metaKey && (gameKeys.has(chord + e.code) || gameKeys.has(chord + e.key))) e.preventDefault();
    if (e.key === "Control") holdControl(true);
    pushKey(e.code, e.key, e.altKey);
  });
  window.addEventListener("keyup", (e) => {
    if (e.key === "Control") holdControl(false);
  });
  window.addEventListener("blur", () => holdControl(false));
  const pageVisible = () => document.visibilityState !== "hidden";
  document.addEventListener("visibilitychange", () => {
    push(kEvent.visibility, pageVisible() ? 1 : 0);
    if (!pageVisible() && link) link.syncSaves();
  });
  window.addEventListener("pagehide", () => { if (link) link.syncSaves(); });
  // Leaving full screen by the browser's own key (the game did not ask): the
  // game is told as by the key that asked for it, so that its mode follows.
  document.addEventListener("fullscreenchange", () => {
    if (!document.fullscreenElement && fullScreenAsked && q.running) {
      pushKey(fullScreenAsked === "f11" ? "F11" : "F4");
      fullScreenAsked = null;
    }
    layout();
    push(kEvent.exposed);
  });
  $("menu-toggle").addEventListener("click", () => $("header").classList.toggle("open"));
  $("full-screen").addEventListener("click", () => {
    canvas.focus();
    // F11's full screen, which keeps the place (F4 would enter place 1 anew).
    if (q.running) pushKey("F11");
    else host.fullScreen(!(document.fullscreenElement || document.body.classList.contains("filled")), false);
  });

  // ---- stories: data folders and zips ---------------------------------------
  function progress(text, fraction) {
    $("loading").hidden = fraction === null;
    $("loading-text").textContent = text;
    $("progress-bar").style.width = `${Math.round((fraction || 0) * 100)}%`;
    $("progress").setAttribute("aria-valuenow", String(Math.round((fraction || 0) * 100)));
  }

  // Hands a story's files ([[path inside it, bytes]]) to the game and plays it.
  function playFiles(files, key, japanese) {
    const path = `/data/user${++nextUserFolder}/`;
    link.writeFiles(files.map(([p, bytes]) => [path + p, bytes]));
    QuorvaleTexts.follow(japanese);
    play({ path, key, user: true });
  }

  // Plays the player's files ([{ path, size, read() }], quorvale-files.js): a
  // folder, or one zip.
  async function openUserFiles(files) {
    if (!link || !folderStarted) return;
    if (!files.length) {
      showError("Quorvale", QuorvaleTexts.text("emptyFolder"));
      return;
    }
    if (files.length === 1 && QuorvaleStory.isZipName(files[0].path)) {
      const f = files[0];
      progress(QuorvaleTexts.text("reading", f.path), 0);
      try {
        await openZip(new Uint8Array(await f.read()), f.path.split("/").pop());
      } catch (e) {
        showError("Quorvale", `${f.path}: ${e.message}`);
      }
      progress("", null);
      return;
    }
    const { root, chosen, name } = F.dataFolder(files);
    const total = chosen.reduce((n, f) => n + f.size, 0) || 1;
    let done = 0;
    const read = [];
    progress(QuorvaleTexts.text("reading", name), 0);
    try {
      for (const f of chosen) {
        read.push([f.path.slice(root.length), new Uint8Array(await f.read())]);
        done += f.size;
        progress(QuorvaleTexts.text("reading", name), done / total);
      }
    } catch (e) {
      progress("", null);
      showError("Quorvale", `The folder ${name} could not be read: ${e.message}`);
      return;
    }
    progress("", null);
    playFiles(read, F.folderKey(name, chosen), QuorvaleStory.isJapanese(read));
  }

  // A zip's story, played; a zip that cannot be read says why in the page.
  async function openZip(bytes, shown) {
    let story;
    try {
      story = await QuorvaleStory.fromZip(bytes, shown);
    } catch (e) {
      showError("Quorvale", e.message);
      return false;
    }
    playFiles(story.files, story.key, story.japanese);
    return true;
  }

  const pickedFiles = (input) => {
    const files = Array.from(input.files, (f) => ({
      path: f.webkitRelativePath || f.name,
      size: f.size,
      read: () => f.arrayBuffer(),
    }));
    input.value = "";
    return files;
  };
  $("folder-input").addEventListener("change", (e) => openUserFiles(pickedFiles(e.target)));
  $("zip-input").addEventListener("change", (e) => openUserFiles(pickedFiles(e.target)));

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
      showError("Quorvale", `The dropped folder could not be read: ${err.message}`);
      return;
    }
    openUserFiles(files);
  });

  // A story zip opened from the desktop with the installed player.
  if ("launchQueue" in window) {
    window.launchQueue.setConsumer(async (params) => {
      if (!params.files || !params.files.length) return;
      await started;
      const file = await params.files[0].getFile();
      openUserFiles([{ path: file.name, size: file.size, read: () => file.arrayBuffer() }]);
    });
  }

  let demo = null; // the demo once loaded
  async function playDemo(keepErrors = false) {
    if (!demo) {
      const bytes = await F.fetchBytes(`data/${manifest.demo.name}`, () => {});
      const story = await QuorvaleStory.fromZip(bytes, manifest.demo.name);
      link.writeFiles(story.files.map(([p, b]) => [`/data/demo/${p}`, b]));
      demo = { path: "/data/demo/", key: "demo", user: false, japanese: story.japanese };
    }
    QuorvaleTexts.follow(demo.japanese);
    play(demo, keepErrors);
  }
  $("play-demo").addEventListener("click", () => {
    playDemo().catch((e) => showError("Quorvale", `The demo could not be loaded: ${e.message}`));
  });
  $("play-again").addEventListener("click", () => {
    if (currentFolder) play(currentFolder);
    canvas.focus();
  });

  // ---- start --------------------------------------------------------------
  let manifest = null;
  let startedResolve;
  const started = new Promise((resolve) => {
    startedResolve = resolve;
  });

  // Loads the fonts and the story (the demo, or the zip named by ?story=),
  // starts the game and plays it. A story that cannot be loaded says why, and
  // the demo plays instead.
  async function start() {
    QuorvaleTexts.start();
    QuorvaleSavesPage.start(q, () => link, showError, () => currentFolder && play(currentFolder));
    QuorvaleTouch.start({ canvas, push, at, kEvent });
    QuorvaleSpeech.start({ state: q, toggle: () => pushKey(speechKey) });
    if (navigator.storage && navigator.storage.persist) {
      navigator.storage.persist().then((kept) => { q.storageKept = kept; }, () => {});
    }
    if ("serviceWorker" in navigator && params.get("offline") !== "0") {
      navigator.serviceWorker.register(`quorvale-sw.js?engine=${engine.name}`).catch((e) => console.warn("no offline player:", e.message));
    }
    const storyUrl = QuorvaleStory.addressStory(location.search);
    try {
      progress(QuorvaleTexts.text("loading"), 0);
      // The game starts while the data comes; it waits for its folder.
      link = inWorker ? workerLink([]) : pageLink([]);
      manifest = await (await fetch("data/files.json")).json();
      const total = manifest.fonts.reduce((n, f) => n + f.size, 0);
      let got = 0;
      const count = (n) => {
        got += n;
        progress(QuorvaleTexts.text("loading"), Math.min(1, got / total));
      };
      const fonts = Promise.all(manifest.fonts.map(async (f) =>
        [`/fonts/${f.name}`, await F.fetchBytes(`fonts/${f.file}`, count), f.packing]));
      const story = storyUrl ? QuorvaleStory.fetchStory(storyUrl, count) : null;
      if (story) story.catch(() => {}); // seen below, after the fonts
      const fontFiles = await fonts;
      progress(QuorvaleTexts.text("starting"), 1);
      await link.ready;
      link.writeFiles(fontFiles);
      progress("", null);
      folderStarted = true;
      startedResolve();
      let played = false;
      if (story) {
        try {
          played = await openZip(await story, storyUrl.split("?")[0].split("/").pop() || "story.zip");
        } catch (e) {
          showError("Quorvale", e.message);
        }
      }
      if (!played) await playDemo(true);
      canvas.focus();
    } catch (e) {
      progress("", null);
      showError("Quorvale", `The game could not be loaded: ${e.message}`);
    }
  }

  window.quorvale = q;
  return { start };
})();
