// The game in a Web Worker: the module runs here and draws on the page's
// canvas through an OffscreenCanvas, so that a step's work (the game's
// WebAssembly and putting its pictures on the canvas) stays off the page's
// own thread. The page (quorvale-page.js) sends the input, the files and the
// folders to play; this sends back what the page shows around the picture.
//
// From the page: { type: "start", canvas, engine, files: [[path, bytes]] },
//   "event" (kind, a, b, and a key's code and key), "files" (files), "play" (folder),
//   "sync", "pixels" (id), "exportSaves" (id), "importSaves" (id, text).
// To the page: "ready", "title", "cursor", "fullScreen", "error", "state",
//   "ended", "speak" (text), "cancelSpeech", "speech" (on), "keys" (keys),
//   "pixels" (id, width, height, rgba), "failed" (message),
//   "reply" (id, value or error).
"use strict";
importScripts("quorvale-files.js", "quorvale-lzma.js", "quorvale-engine.js", "quorvale-game.js");

let game = null;
// Messages are handled in order, each after the one before has ended (the
// start is asynchronous, and what follows it waits for it).
let queue = Promise.resolve();

const host = {
  title: (text) => postMessage({ type: "title", text }),
  cursor: (hand) => postMessage({ type: "cursor", hand }),
  fullScreen: (on, kept) => postMessage({ type: "fullScreen", on, kept }),
  errorShown: (message, title) => postMessage({ type: "error", message, title }),
  state: (state) => postMessage({ type: "state", state }),
  ended: (another) => postMessage({ type: "ended", another }),
  speak: (text) => postMessage({ type: "speak", text }),
  cancelSpeech: () => postMessage({ type: "cancelSpeech" }),
  speechState: (on) => postMessage({ type: "speech", on }),
  gameKeys: (keys) => postMessage({ type: "keys", keys }),
};

async function handle(m) {
  switch (m.type) {
  case "start": {
    // The engine the page chose (quorvale-engine.js): only its files load.
    const engine = QuorvaleEngine.kEngines[m.engine] || QuorvaleEngine.choose();
    importScripts(engine.script);
    game = QuorvaleGame.create({ canvas: m.canvas, host, backend: "web" });
    await game.start(createQuorvale, m.files, engine);
    postMessage({ type: "ready" });
    break;
  }
  case "event":
    game.push(m.kind, m.a, m.b, m.code, m.key);
    break;
  case "files":
    for (const [path, bytes, packing] of m.files) game.writeFile(path, bytes, packing);
    break;
  case "play":
    game.play(m.folder);
    break;
  case "sync":
    game.syncSaves(true);
    break;
  case "pixels": {
    const { width, height, rgba } = game.pixels();
    postMessage({ type: "pixels", id: m.id, width, height, rgba }, [rgba.buffer]);
    break;
  }
  case "exportSaves":
  case "importSaves":
    try {
      const value = m.type === "exportSaves" ? game.exportSaves() : game.importSaves(m.text);
      postMessage({ type: "reply", id: m.id, value });
    } catch (e) {
      postMessage({ type: "reply", id: m.id, error: e.message });
    }
    break;
  default:
    break;
  }
}

onmessage = (e) => {
  const m = e.data;
  // Input goes to the game at once, even while a step runs: the game takes
  // it from its queue when it next looks.
  if (m.type === "event" && game) {
    game.push(m.kind, m.a, m.b, m.code, m.key);
    return;
  }
  queue = queue.then(() => handle(m)).catch((err) => {
    postMessage({ type: "failed", message: String((err && err.message) || err) });
  });
};
