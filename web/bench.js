// The costs of the game in the browser (scripts/web.sh bench): main-thread
// time in Debian's Chromium, headless, from the DevTools protocol's
// TaskDuration (all the work the page's main thread did), for each way of
// running the game: in a Web Worker on an OffscreenCanvas with our own
// backend (platform/window/web_backend.cpp, the page's default) on each of
// the two engines (web/page/quorvale-engine.js), the same backend on the
// page's thread (?worker=0), and SDL's emscripten backend (?backend=sdl, on
// the page's thread). For each, also the time the game
// itself ran per step (its WebAssembly and its calls into the page's
// script, from each wake-up to its next wait), wherever it ran.
//  - idle: main-thread time per second while the game waits for a click;
//  - step: main-thread time per step of the step measurements' data folder
//    (bench/tools: each step a new background, two blended characters, two
//    picture windows, the wipe and a typed message), clicked through as
//    scripts/bench.sh clicks through the desktop window: one click on 見る,
//    then one on the picture per step. Each step gets a fixed window of
//    time; "net" takes the idle time of that window off.
// A measurement, not a test: it prints figures and checks nothing.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const h = require("./test/harness.js");

const kSteps = Number(process.env.STEPS || 20);
const kStepWindowMs = Number(process.env.STEP_WINDOW_MS || 1500);
const kIdleMs = Number(process.env.IDLE_MS || 5000);
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// The processor time (user and system) of Chromium's processes, all of
// them, in ms: the whole cost of the page, wherever its threads are.
function chromiumCpuMs(browser) {
  const root = browser.process().pid;
  const parent = new Map();
  const ticks = new Map();
  for (const name of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${name}/stat`, "utf8");
    } catch (e) {
      continue; // gone meanwhile
    }
    const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
    parent.set(Number(name), Number(fields[1]));
    ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
  }
  const inTree = (pid) => {
    for (let p = pid; p > 1; p = parent.get(p) || 0) if (p === root) return true;
    return false;
  };
  let sum = 0;
  for (const [pid, t] of ticks) if (inTree(pid)) sum += t;
  return (sum * 1000) / 100; // USER_HZ
}

// The processor time of the threads of Chromium's processes whose name
// starts with `prefix` (the worker's: "DedicatedWorker"), in ms: the game's
// thread measured by the system, whatever else the machine runs meanwhile.
function threadCpuMs(browser, prefix) {
  const root = browser.process().pid;
  let sum = 0;
  for (const name of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    let tasks;
    try {
      let p = Number(name);
      while (p > 1 && p !== root) p = Number(fs.readFileSync(`/proc/${p}/stat`, "utf8").split(") ")[1].split(" ")[1]);
      if (p !== root) continue;
      tasks = fs.readdirSync(`/proc/${name}/task`);
    } catch (e) {
      continue; // gone meanwhile
    }
    for (const t of tasks) {
      try {
        const stat = fs.readFileSync(`/proc/${name}/task/${t}/stat`, "utf8");
        const comm = stat.slice(stat.indexOf("(") + 1, stat.lastIndexOf(")"));
        if (!comm.startsWith(prefix)) continue;
        const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
        sum += Number(fields[11]) + Number(fields[12]);
      } catch (e) {
        /* gone meanwhile */
      }
    }
  }
  return (sum * 1000) / 100; // USER_HZ
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return metrics.find((m) => m.name === "TaskDuration").value;
}

const kModes = {
  jspi: { query: "?engine=jspi", worker: true, name: "the jspi engine, in a worker (OffscreenCanvas)" },
  asyncify: { query: "?engine=asyncify", worker: true, name: "the asyncify engine, in a worker (OffscreenCanvas)" },
  page: { query: "?worker=0&engine=jspi", name: "the jspi engine, on the page's thread" },
  sdl: { query: "?backend=sdl&engine=jspi", name: "SDL's emscripten backend (jspi), on the page's thread" },
};

async function game(page) {
  return page.evaluate(() => ({ busy: quorvale.busyMs, put: quorvale.putMs, presents: quorvale.presents,
    puts: quorvale.puts || 0, putPixels: quorvale.putPixels || 0 }));
}

// Each engine as served (scripts/web.sh: its WebAssembly packed, its script
// gzipped), in bytes.
function engineSizes() {
  const { engines } = JSON.parse(fs.readFileSync(path.join(h.site, "data/files.json"), "utf8"));
  const sizes = {};
  for (const [name, files] of Object.entries(engines)) {
    sizes[name] = files.reduce((n, f) => {
      const bytes = fs.readFileSync(path.join(h.site, f));
      return n + (f.endsWith(".lzma") ? bytes.length : require("zlib").gzipSync(bytes, { level: 9 }).length);
    }, 0);
  }
  return sizes;
}

// PROFILE=1: the worker's processor time over the steps by function
// (Chromium's sampling profiler; names with QUORVALE_WEB_PROFILING=ON), the
// functions that took most of it by their own time.
async function profileStart(page) {
  const worker = page.workers().find((w) => w.url().endsWith("quorvale-worker.js"));
  if (!process.env.PROFILE || !worker) return null;
  const cdp = worker.client;
  await cdp.send("Profiler.enable");
  await cdp.send("Profiler.setSamplingInterval", { interval: 200 });
  await cdp.send("Profiler.start");
  return cdp;
}

async function profileStop(cdp, steps) {
  if (!cdp) return null;
  const { profile } = await cdp.send("Profiler.stop");
  const self = new Map();
  const byId = new Map(profile.nodes.map((n) => [n.id, n]));
  let total = 0;
  profile.samples.forEach((id, i) => {
    const n = byId.get(id);
    const dt = (profile.timeDeltas[i] || 0) / 1000;
    const f = n.callFrame;
    if (f.functionName === "(idle)" || f.functionName === "(program)") return;
    const key = `${f.functionName || "(anonymous)"} ${f.url ? path.basename(f.url) : ""}`.trim();
    self.set(key, (self.get(key) || 0) + dt);
    total += dt;
  });
  const top = [...self].sort((a, b) => b[1] - a[1]).slice(0, Number(process.env.PROFILE_TOP || 30));
  return { total: total / steps, top: top.map(([k, ms]) => [k, ms / steps]) };
}

async function measure(env, mode, stepData) {
  // A context of its own: no saves of an earlier measurement (which would
  // open the game on its resume menu).
  const context = await env.browser.createBrowserContext();
  const { page } = await h.openPage(context, `${env.url}${kModes[mode].query}`);
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
  await page.waitForFunction(() => window.quorvale && quorvale.running, { timeout: 60000 });
  await h.waitIdle(page);
  // From the page's start to the game's first picture on the canvas.
  const firstPicture = await page.evaluate(() => quorvale.firstPictureAt - performance.timeOrigin);
  const engine = await page.evaluate(() => quorvale.engine);
  const input = await page.$("#folder-input");
  await input.uploadFile(stepData);
  await page.waitForFunction(() => quorvale.folder === "/data/user1/" && quorvale.running, { timeout: 60000 });
  await sleep(3000); // the start-up timer and the first step
  let t0 = await taskSeconds(cdp);
  await sleep(kIdleMs);
  const idle = ((await taskSeconds(cdp)) - t0) * 1000 / (kIdleMs / 1000);

  t0 = await taskSeconds(cdp);
  const game0 = await game(page);
  const cpu0 = chromiumCpuMs(env.browser);
  const worker0 = threadCpuMs(env.browser, "DedicatedWorker");
  const profiler = await profileStart(page);
  const start = Date.now();
  for (let i = 0; i < kSteps; i++) {
    const shown = Date.now();
    if (i === 0) await h.clickAt(page, 100, 530);
    else await h.clickAt(page, 400, 300);
    const left = kStepWindowMs - (Date.now() - shown);
    if (left > 0) await sleep(left);
  }
  const elapsed = (Date.now() - start) / 1000;
  const all = ((await taskSeconds(cdp)) - t0) * 1000;
  const cpu = chromiumCpuMs(env.browser) - cpu0;
  const workerCpu = threadCpuMs(env.browser, "DedicatedWorker") - worker0;
  const profile = await profileStop(profiler, kSteps);
  if (mode !== "sdl") await h.waitIdle(page); // SDL's backend waits on its own, unseen
  const game1 = await game(page);
  const gameMs = game1.busy - game0.busy;
  const putMs = game1.put - game0.put;
  // Each step presents about 30 times: fewer means the clicks did not play.
  const presents = game1.presents - game0.presents;
  const puts = game1.puts - game0.puts;
  const putPixels = game1.putPixels - game0.putPixels;
  if (mode !== "sdl" && presents < kSteps * 20) throw new Error(`${mode}: ${presents} presents in ${kSteps} steps`);
  const inWorker = await page.evaluate(() => quorvale.inWorker);
  const errors = await page.evaluate(() => quorvale.errors.slice());
  await page.close();
  await context.close();
  if (Boolean(kModes[mode].worker) !== inWorker) throw new Error(`${mode}: the game ran ${inWorker ? "in" : "outside"} a worker`);
  const wanted = mode === "asyncify" ? "asyncify" : "jspi";
  if (engine !== wanted) throw new Error(`${mode}: the ${engine} engine ran`);
  return { mode, engine, firstPicture, profile, idle, step: all / kSteps, net: (all - idle * elapsed) / kSteps, game: gameMs / kSteps, put: putMs / kSteps, cpu: cpu / kSteps,
    workerCpu: workerCpu / kSteps, presents: presents / kSteps, puts: puts / kSteps, putPixels: putPixels / kSteps,
    errors };
}

// The same steps played headless by the native replay tool, as
// scripts/bench.sh measures them: the processor time of n steps less that of
// none, per step, the median of a few runs.
function nativeStepMs(work, stepData) {
  const kNativeSteps = 200;
  const events = (n) => ["wait 300"].concat(n > 0 ? ["click 100 530"] : [],
    Array.from({ length: Math.max(0, n - 1) }, () => "click 400 300")).join("\n") + "\n";
  const cpu = (n, run) => {
    const file = path.join(work, `steps${n}.events`);
    fs.writeFileSync(file, events(n));
    const state = path.join(work, `state-${run}-${n}`);
    fs.mkdirSync(state, { recursive: true });
    const times = path.join(work, "time");
    execFileSync("/usr/bin/time", ["-f", "%U %S", "-o", times, path.join(h.native, "quorvale-replay"),
      "--data", stepData, "--out", path.join(work, "out"), "--save-dir", state, "--new", file], { stdio: "ignore" });
    const [user, sys] = fs.readFileSync(times, "utf8").trim().split(/\s+/).map(Number);
    return (user + sys) * 1000;
  };
  const runs = [];
  for (let r = 0; r < 3; r++) runs.push((cpu(kNativeSteps, r) - cpu(0, r)) / kNativeSteps);
  return runs.sort((a, b) => a - b)[1];
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "quorvale-web-bench-"));
  const stepData = path.join(work, "steps");
  execFileSync(path.join(h.native, "quorvale-make-step-data"), [stepData]);
  const env = await h.start();
  const rows = [];
  let native = NaN;
  try {
    native = nativeStepMs(work, stepData);
    for (const mode of (process.env.MODES || "jspi,asyncify,page,sdl").split(",")) rows.push(await measure(env, mode, stepData));
  } finally {
    await env.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(`Main-thread time in Chromium (headless), ${kSteps} steps of ${kStepWindowMs} ms, idle over ${kIdleMs} ms:`);
  console.log("| the game runs | main thread idle, ms per second | main thread per step, ms | the same less idle, ms | " +
    "the game's own time per step, ms | of which putImageData, ms | the worker thread's processor time per step, ms | " +
    "all of Chromium's processor time per step, ms | the first picture, ms after the page's start |");
  console.log("|---|---|---|---|---|---|---|---|---|");
  for (const r of rows) {
    const worker = kModes[r.mode].worker;
    console.log(`| ${kModes[r.mode].name} | ${r.idle.toFixed(1)} | ${r.step.toFixed(1)} | ${r.net.toFixed(1)} | ` +
      `${r.mode === "sdl" ? "–" : r.game.toFixed(1)} | ${r.mode === "sdl" ? "–" : r.put.toFixed(1)} | ` +
      `${worker ? r.workerCpu.toFixed(1) : "–"} | ${r.cpu.toFixed(1)} | ${r.firstPicture.toFixed(0)} |`);
    if (r.mode !== "sdl") {
      console.log(`  per step: ${r.presents.toFixed(1)} presents, ${r.puts.toFixed(1)} puts on the canvas of ` +
        `${(r.putPixels / 1e6).toFixed(2)} million pixels in all`);
    }
    if (worker) console.log(`  the worker's step is ${(r.workerCpu / native).toFixed(1)}× the native headless step`);
    if (r.errors.length) console.log(`  errors shown: ${r.errors.join("; ")}`);
    if (r.profile) {
      console.log(`  the worker's profile: ${r.profile.total.toFixed(1)} ms sampled per step; by own time, ms per step:`);
      for (const [name, ms] of r.profile.top) console.log(`    ${ms.toFixed(2)}  ${name}`);
    }
  }
  console.log(`The native headless step (quorvale-replay, the same pictures), processor time: ${native.toFixed(2)} ms`);
  for (const [name, bytes] of Object.entries(engineSizes())) {
    console.log(`The ${name} engine as served: ${(bytes / 1e6).toFixed(3)} MB (its WebAssembly packed, its script gzipped)`);
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
