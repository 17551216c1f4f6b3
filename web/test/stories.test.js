// A story as one zip in the real browser: named in the address, refused with
// its message when hostile or missing; the player reloaded with the network
// gone; saves exported from one browser and imported into another; a phone's
// touch and upright screen. Run by scripts/web.sh test.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const h = require("./harness.js");
const { zipFolder } = require("../make-zip.js");
const hostile = require("./hostile-zips.js");

const work = fs.mkdtempSync(path.join(os.tmpdir(), "quorvale-stories-test-"));
const stories = path.join(work, "stories");
const steps = path.join(work, "steps");
const demo = path.join(h.native, "data");
let stepsFirst;

before(() => {
  fs.mkdirSync(stories, { recursive: true });
  execFileSync(path.join(h.native, "quorvale-make-step-data"), [steps]);
  fs.writeFileSync(path.join(stories, "steps.zip"), zipFolder(steps));
  hostile.cases().forEach((c, i) => fs.writeFileSync(path.join(stories, `hostile${i}.zip`), c.bytes));
  stepsFirst = h.replay(steps, "wait 400\ndump first\n").first;
});

after(() => fs.rmSync(work, { recursive: true, force: true }));

async function expectCanvas(page, picture, what) {
  const { count, first } = h.compare(await h.canvasPixels(page), picture);
  assert.equal(count, 0, `${what}: ${count} pixels differ, the first at ${first}`);
}

const errorTexts = (page) => page.$$eval("#errors .error p", (ps) => ps.map((p) => p.textContent));

test("a zip named in the address plays; a missing one says why, and the demo plays", async () => {
  const env = await h.start({ mounts: { "/stories/": stories } });
  try {
    const { page } = await h.openPage(env.browser, `${env.url}?story=stories/steps.zip`);
    await h.waitIdle(page);
    assert.deepEqual(await errorTexts(page), []);
    await expectCanvas(page, stepsFirst, "?story=");
    await page.goto(h.at(`${env.url}?story=stories/nowhere.zip`), { waitUntil: "load" });
    await h.waitIdle(page);
    assert.match((await errorTexts(page)).join("\n"), /stories\/nowhere\.zip could not be loaded: .*404/);
    assert.equal(await page.evaluate(() => quorvale.folder), "/data/demo/");
  } finally {
    await env.close();
  }
});

test("hostile zips picked in the page each give their message, and nothing plays", async () => {
  const env = await h.start({ mounts: { "/stories/": stories } });
  try {
    const { page } = await h.openPage(env.browser, env.url);
    await h.waitIdle(page);
    const input = await page.$("#zip-input");
    const cases = hostile.cases();
    for (let i = 0; i < cases.length; i++) {
      const file = path.join(work, "picked", "story.zip");
      fs.mkdirSync(path.dirname(file), { recursive: true });
      fs.writeFileSync(file, cases[i].bytes);
      await page.evaluate(() => document.getElementById("errors").replaceChildren());
      await input.uploadFile(file);
      await page.waitForFunction(() => document.querySelectorAll("#errors .error").length > 0, { timeout: 20000 });
      assert.match((await errorTexts(page)).join("\n"), cases[i].message, cases[i].what);
      assert.equal(await page.evaluate(() => quorvale.folder), "/data/demo/", cases[i].what);
    }
  } finally {
    await env.close();
  }
});

test("the page loaded once plays again with the network gone", async () => {
  const env = await h.start();
  try {
    const { page } = await h.openPage(env.browser, env.url);
    await h.waitIdle(page);
    // Kept by the service worker once it has taken the page.
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      for (let i = 0; i < 100 && !(await caches.has("quorvale-player")); i++) await new Promise((r) => setTimeout(r, 100));
    });
    // Of the two engines, this browser fetched and keeps the one it runs.
    const kept = await page.evaluate(async () =>
      (await (await caches.open("quorvale-player")).keys()).map((r) => new URL(r.url).pathname));
    const { engines } = JSON.parse(fs.readFileSync(path.join(h.site, "data/files.json"), "utf8"));
    for (const [engine, files] of Object.entries(engines)) {
      for (const f of files) {
        if (engine === h.engine) assert.ok(kept.includes(`/${f}`), `${f} is kept`);
        else assert.ok(!kept.includes(`/${f}`) && !env.requests.includes(`/${f}`), `${f} is neither fetched nor kept`);
      }
    }
    // Reloaded, the demo offers to go on from its save: what the page shows
    // online is what it must show offline.
    await page.reload({ waitUntil: "load" });
    await h.waitIdle(page);
    const first = await h.canvasPixels(page);
    env.server.close();
    env.server.closeAllConnections();
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: "load" });
    await h.waitIdle(page);
    assert.deepEqual(await page.evaluate(() => quorvale.errors), []);
    assert.equal(h.compare(await h.canvasPixels(page), first).count, 0, "the same picture, offline");
  } finally {
    await env.close();
  }
});

test("saves exported from one browser and imported into a new one go on from there", async () => {
  // The demo played three steps in: its save is what the resume menu offers.
  const a = await h.start();
  let text;
  try {
    const { page } = await h.openPage(a.browser, a.url);
    await h.waitIdle(page);
    for (let i = 0; i < 3; i++) {
      await h.clickAt(page, 400, 300);
      await h.waitIdle(page);
    }
    await page.click("#export-saves");
    await page.waitForFunction(() => !document.getElementById("saves").hidden);
    text = await page.$eval("#saves-text", (t) => t.value);
  } finally {
    await a.close();
  }
  assert.match(text, /^quorvale-saves 1\n(file \S+ [A-Za-z0-9+/=]+\n)*end\n$/);
  assert.match(text, /\nfile save-[0-9a-f]{16}\.txt /);

  const b = await h.start();
  try {
    const { page } = await h.openPage(b.browser, b.url);
    await h.waitIdle(page);
    const fresh = await h.canvasPixels(page);
    await page.click("#import-saves");
    await page.$eval("#saves-text", (t, v) => { t.value = v; }, text);
    await page.click("#saves-import");
    await page.waitForFunction(() => quorvale.imported > 0, { timeout: 10000 });
    await h.waitIdle(page);
    // The story starts again and offers to go on from the save.
    assert.ok(h.compare(await h.canvasPixels(page), fresh).count > 10000, "the resume menu shows");
    await page.click("#saves-close");
    await page.click("#export-saves");
    await page.waitForFunction(() => !document.getElementById("saves").hidden);
    // The same files, byte for byte (beside the settings this browser wrote
    // as its own first game closed, where the other had none to give).
    const now = await page.$eval("#saves-text", (t) => t.value);
    for (const line of text.split("\n").filter((l) => l.startsWith("file "))) assert.ok(now.includes(line), line);
    // A text that is not ours is refused, saying why.
    await page.click("#saves-close");
    await page.click("#import-saves");
    await page.$eval("#saves-text", (t) => { t.value = "quorvale-saves 1\nfile ../evil AAAA\nend\n"; });
    await page.click("#saves-import");
    // The page answers once it has read the text, which may take a moment.
    await page.waitForFunction(() => document.getElementById("saves-done").textContent.length > 0);
    assert.match(await page.$eval("#saves-done", (e) => e.textContent), /"\.\.\/evil" is not the name of a save or settings file of the game/);
  } finally {
    await b.close();
  }
});

test("on a phone: the upright page shows the whole picture, a tap is a click, a long press the right button",
  async () => {
    const expected = h.replay(demo, "wait 400\ndump first\nmove 400 300\nclick 400 300\ndump tapped\n" +
      "move 400 300\nrclick 400 300\ndump pressed\n");
    const env = await h.start({ viewport: { width: 390, height: 844, isMobile: true, hasTouch: true, deviceScaleFactor: 2 } });
    try {
      const { page } = await h.openPage(env.browser, env.url);
      await h.waitIdle(page);
      const box = await page.$eval("#canvas", (c) => {
        const r = c.getBoundingClientRect();
        return { left: r.left, top: r.top, width: r.width, height: r.height };
      });
      assert.equal(Math.round(box.width), 390, "the picture fills the width");
      assert.ok(box.top >= 0 && box.top + box.height <= 844, "the whole picture shows");
      assert.equal(await page.$eval("#open-zip", (e) => getComputedStyle(e).display), "none", "the controls fold away");
      assert.equal(await page.evaluate(() => document.documentElement.lang), "ja", "the page speaks the demo's language");
      await page.screenshot({ path: path.join(os.tmpdir(), "quorvale-phone.png") });
      const x = box.left + (400.5 * box.width) / 800;
      const y = box.top + (300.5 * box.height) / 600;
      await page.touchscreen.tap(x, y);
      await h.waitIdle(page);
      await expectCanvas(page, expected.tapped, "tapped");
      await page.touchscreen.touchStart(x, y);
      await new Promise((r) => setTimeout(r, 800));
      await page.touchscreen.touchEnd();
      await h.waitIdle(page);
      await expectCanvas(page, expected.pressed, "long press");
    } finally {
      await env.close();
    }
  });
