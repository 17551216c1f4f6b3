// The costs of the game in the browser (scripts/web.sh bench): main-thread
// time in Debian's Chromium, headless, from the DevTools protocol's
// TaskDuration (all the work the page's main thread did), for each backend:
// our own (platform/window/web_backend.cpp, the page's default) and SDL's emscripten
// backend (?backend=sdl).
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

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return metrics.find((m) => m.name === "TaskDuration").value;
}

async function measure(env, backend, stepData) {
  const { page } = await h.openPage(env.browser, `${env.url}?backend=${backend}`);
  const cdp = await page.createCDPSession();
  await cdp.send("Performance.enable", { timeDomain: "threadTicks" });
  await page.waitForFunction(() => window.quorvale && quorvale.running, { timeout: 60000 });
  const input = await page.$("#folder-input");
  await input.uploadFile(stepData);
  await page.waitForFunction(() => quorvale.folder === "/data/user1/" && quorvale.running, { timeout: 60000 });
  await sleep(3000); // the start-up timer and the first step
  let t0 = await taskSeconds(cdp);
  await sleep(kIdleMs);
  const idle = ((await taskSeconds(cdp)) - t0) * 1000 / (kIdleMs / 1000);

  t0 = await taskSeconds(cdp);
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
  const errors = await page.evaluate(() => quorvale.errors.slice());
  await page.close();
  return { backend, idle, step: all / kSteps, net: (all - idle * elapsed) / kSteps, errors };
}

async function main() {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "quorvale-web-bench-"));
  const stepData = path.join(work, "steps");
  execFileSync(path.join(h.native, "quorvale-make-step-data"), [stepData]);
  const env = await h.start();
  const rows = [];
  try {
    for (const backend of (process.env.BACKENDS || "web,sdl").split(",")) rows.push(await measure(env, backend, stepData));
  } finally {
    await env.close();
    fs.rmSync(work, { recursive: true, force: true });
  }
  console.log(`Main-thread time in Chromium (headless), ${kSteps} steps of ${kStepWindowMs} ms, idle over ${kIdleMs} ms:`);
  console.log("| backend | idle, ms per second | step, ms | step less idle, ms |");
  console.log("|---|---|---|---|");
  for (const r of rows) {
    const name = r.backend === "web" ? "our own (canvas putImageData, EM_JS)" : "SDL's emscripten backend";
    console.log(`| ${name} | ${r.idle.toFixed(1)} | ${r.step.toFixed(1)} | ${r.net.toFixed(1)} |`);
    if (r.errors.length) console.log(`  errors shown: ${r.errors.join("; ")}`);
  }
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
