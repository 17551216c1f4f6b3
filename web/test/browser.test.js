// The game in a real browser (Debian's Chromium, headless): the page's
// canvas against the replay tool's dumps of the same moments, a second data
// folder opened through the page's folder input, and a broken folder's error.
// Run by scripts/web.sh test.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const h = require("./harness.js");

// The files of a data folder, its translations' folder (lang/) left out.
const filesIn = (dir) => fs.readdirSync(dir).filter((n) => fs.statSync(path.join(dir, n)).isFile());

let env;
let page;
let log;
const work = fs.mkdtempSync(path.join(os.tmpdir(), "quorvale-web-test-"));
const demo = path.join(h.native, "data");

// The demo played by the replay tool: the first frame 400 ms after the
// window shows, a look step, and the place menu's second place entered. Each
// click comes after a move to the same point, as a browser's click does.
const kEvents = `wait 400
dump first
move 400 300
click 400 300
move 400 300
click 400 300
move 163 542
click 163 542
dump look
move 651 542
click 651 542
move 657 261
click 657 261
dump place
`;
let expected;

// Compares the canvas with a dump; on a difference both pictures are kept.
async function expectCanvas(name, picture) {
  const shown = await h.canvasPixels(page);
  const { count, first } = h.compare(shown, picture);
  if (count !== 0) {
    h.writeBmp(path.join(work, `${name}-browser.bmp`), shown);
    h.writeBmp(path.join(work, `${name}-replay.bmp`), picture);
  }
  assert.equal(count, 0, `${name}: ${count} pixels differ from the replay's, the first at ${first}; ` +
    `pictures in ${work}\n${log.join("\n")}`);
}

async function clickAndSettle(x, y) {
  await h.clickAt(page, x, y);
  await h.waitIdle(page);
}

before(async () => {
  expected = h.replay(demo, kEvents);
  env = await h.start();
  ({ page, log } = await h.openPage(env.browser, env.url));
});

after(async () => {
  if (env) await env.close();
});

test("the demo's first frame is the replay's after 400 ms", async () => {
  await h.waitIdle(page);
  assert.equal(await page.evaluate(() => quorvale.inWorker), true, "the game runs in its worker");
  assert.equal(await page.evaluate(() => quorvale.engine), h.engine, "the engine asked for runs");
  assert.deepEqual(await page.evaluate(() => quorvale.errors), []);
  assert.equal(await page.$eval("#loading", (e) => e.hidden), true, "the progress bar is gone");
  await expectCanvas("first", expected.first);
});

test("a look step and a place change show as in the replay", async () => {
  await clickAndSettle(400, 300);
  await clickAndSettle(400, 300);
  await clickAndSettle(163, 542);
  await expectCanvas("look", expected.look);
  await clickAndSettle(651, 542);
  await clickAndSettle(657, 261);
  await expectCanvas("place", expected.place);
});

test("F4 and F11 switch the page to full screen and back, as the game asks", async () => {
  const fullScreen = () => page.evaluate(() => (document.fullscreenElement ? document.fullscreenElement.id : null));
  for (const key of ["F4", "F11"]) {
    await page.keyboard.press(key);
    await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 10000 });
    assert.equal(await fullScreen(), "stage", key);
    await h.waitIdle(page);
    await page.keyboard.press(key);
    await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 10000 });
    await h.waitIdle(page);
  }
  assert.deepEqual(await page.evaluate(() => quorvale.errors), []);
});

test("the page's full-screen button is F11's full screen: the game stays where it is", async () => {
  await h.waitIdle(page);
  const before = await h.canvasPixels(page);
  await page.click("#full-screen");
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 10000 });
  await h.waitIdle(page);
  assert.equal(h.compare(await h.canvasPixels(page), before).count, 0, "the same picture in full screen");
  await page.keyboard.press("F11");
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 10000 });
  await h.waitIdle(page);
  assert.equal(h.compare(await h.canvasPixels(page), before).count, 0, "the same picture after it");
  assert.deepEqual(await page.evaluate(() => quorvale.errors), []);
});

test("a second data folder opened through the page plays, its names in any case, its story.ini read", async () => {
  // The data folder of the step measurements, its files' names in capitals,
  // inside a folder that holds it: the page finds the folder with the
  // scenario, and the game finds "back1.bmp" as BACK1.BMP.
  const original = path.join(work, "steps");
  execFileSync(path.join(h.native, "quorvale-make-step-data"), [original]);
  const upload = path.join(work, "upload", "My Story");
  fs.mkdirSync(path.join(upload, "DATA"), { recursive: true });
  fs.writeFileSync(path.join(upload, "readme.txt"), "not part of the data\n");
  for (const name of filesIn(original)) {
    fs.copyFileSync(path.join(original, name), path.join(upload, "DATA", name.toUpperCase()));
  }
  // Its story.ini names the story: the window's title, the page's here.
  fs.writeFileSync(path.join(upload, "DATA", "story.ini"), "; the writer's texts\n[story]\ntitle = 港の夜 ; a title\n");
  const steps = h.replay(original, "wait 400\ndump first\n");
  const input = await page.$("#folder-input");
  await input.uploadFile(upload);
  await page.waitForFunction(() => quorvale.folder === "/data/user1/", { timeout: 30000 });
  await h.waitIdle(page);
  assert.deepEqual(await page.evaluate(() => quorvale.errors), []);
  assert.equal(await page.title(), "港の夜 — Quorvale");
  await expectCanvas("second-folder", steps.first);
});

test("a broken data folder's error shows in the page", async () => {
  const broken = path.join(work, "upload2", "Broken");
  fs.mkdirSync(broken, { recursive: true });
  fs.writeFileSync(path.join(broken, "scene1.txt"), "too short\n");
  const input = await page.$("#folder-input");
  await input.uploadFile(broken);
  await page.waitForFunction(() => quorvale.folder === "/data/user2/" && quorvale.errors.length > 0,
    { timeout: 30000 });
  const shown = await page.$$eval("#errors .error p", (ps) => ps.map((p) => p.textContent));
  assert.ok(shown.length > 0, "an error box shows");
  const visible = await page.$eval("#errors .error", (e) => e.getBoundingClientRect().height > 0);
  assert.ok(visible, "the error box is visible");
  assert.match(shown.join("\n"), /black\.bmp|scene1\.txt/i);
});

test("an error while playing is drawn in the picture, and after OK the game goes on", async () => {
  // The demo without the first step's background: the game says so in its
  // own dialog on the canvas (not in a box of the page), and once it is
  // closed the frame is the replay's, which records the error and goes on.
  const folder = path.join(work, "upload3", "Missing");
  fs.mkdirSync(folder, { recursive: true });
  for (const name of filesIn(demo)) {
    if (name !== "lab01.bmp" && !name.startsWith(".")) fs.copyFileSync(path.join(demo, name), path.join(folder, name));
  }
  const replayed = h.replay(folder, "wait 400\ndump first\n");
  const input = await page.$("#folder-input");
  await input.uploadFile(folder);
  await page.waitForFunction(() => quorvale.folder === "/data/user3/" && quorvale.errors.length > 0,
    { timeout: 30000 });
  await h.waitIdle(page);
  assert.match((await page.evaluate(() => quorvale.errors)).join("\n"), /lab01\.bmp: the file does not exist/);
  assert.equal(await page.$$eval("#errors .error", (boxes) => boxes.length), 0, "no box of the page");
  const withDialog = await h.canvasPixels(page);
  const { count } = h.compare(withDialog, replayed.first);
  assert.ok(count > 10000, `the dialog covers the picture (${count} pixels differ)`);
  // The dialog's OK button, at its bottom right (platform/widgets/error_dialog.cpp).
  await clickAndSettle(565, 340);
  await expectCanvas("after-error", replayed.first);
});

test("a story of PNG pictures plays as in the replay", async () => {
  // The demo with its true-colour pictures (most of them) made PNGs, under
  // the names the scenario gives: the game knows a picture by its bytes.
  const folder = path.join(work, "upload-png", "Png");
  fs.mkdirSync(folder, { recursive: true });
  for (const name of filesIn(demo)) {
    if (name.startsWith(".")) continue;
    const bytes = fs.readFileSync(path.join(demo, name));
    const trueColour = name.endsWith(".bmp") && bytes.readUInt16LE(28) >= 24;
    fs.writeFileSync(path.join(folder, name), trueColour ? h.pngBytes(h.readBmp(path.join(demo, name))) : bytes);
  }
  const replayed = h.replay(folder, kEvents);
  const input = await page.$("#folder-input");
  await input.uploadFile(folder);
  await page.waitForFunction(() => quorvale.folder === "/data/user4/", { timeout: 30000 });
  await h.waitIdle(page);
  assert.deepEqual(await page.evaluate(() => quorvale.errors), []);
  await expectCanvas("png-first", replayed.first);
  await clickAndSettle(400, 300);
  await clickAndSettle(400, 300);
  await clickAndSettle(163, 542);
  await expectCanvas("png-look", replayed.look);
});

test("a data folder dropped on the picture plays", async () => {
  // A real drop of a folder from the file system (the DevTools protocol's
  // drag events), with the data one folder down.
  const original = path.join(work, "steps");
  if (!fs.existsSync(original)) execFileSync(path.join(h.native, "quorvale-make-step-data"), [original]);
  const outer = path.join(work, "drop", "Outer");
  fs.mkdirSync(path.join(outer, "Inner"), { recursive: true });
  fs.writeFileSync(path.join(outer, "notes.txt"), "not part of the data\n");
  for (const name of filesIn(original)) {
    fs.copyFileSync(path.join(original, name), path.join(outer, "Inner", name));
  }
  const steps = h.replay(original, "wait 400\ndump first\n");
  const at = await page.$eval("#canvas", (c) => {
    const b = c.getBoundingClientRect();
    return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
  });
  const cdp = await page.createCDPSession();
  const data = { items: [], files: [outer], dragOperationsMask: 1 };
  for (const type of ["dragEnter", "dragOver", "drop"]) {
    await cdp.send("Input.dispatchDragEvent", { type, x: at.x, y: at.y, data });
  }
  await page.waitForFunction(() => quorvale.folder === "/data/user5/", { timeout: 30000 });
  await h.waitIdle(page);
  assert.deepEqual(await page.evaluate(() => quorvale.errors), []);
  await expectCanvas("dropped-folder", steps.first);
});

test("over the game menu the keys do as on the desktop: F11, F1, Page Up, Esc; H hides the panel", async () => {
  const press = async (key) => {
    await page.keyboard.press(key);
    await h.waitIdle(page);
  };
  const differs = async (than) => h.compare(await h.canvasPixels(page), than).count;
  await h.waitIdle(page);
  const before = await h.canvasPixels(page);
  await press("m");
  const menu = await h.canvasPixels(page);
  assert.ok(h.compare(menu, before).count > 1000, "the menu is drawn");
  await press("F11");
  await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 10000 });
  await h.waitIdle(page);
  assert.equal(await differs(menu), 0, "the menu stays over the full screen");
  await press("F11");
  await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 10000 });
  await h.waitIdle(page);
  for (const [key, back] of [["F1", "Space"], ["PageUp", "Escape"]]) {
    await press(key);
    assert.ok((await differs(menu)) > 1000, `${key} opens over the menu`);
    await press(back);
    assert.equal(await differs(menu), 0, `${back} goes back to the menu`);
  }
  await press("Escape");
  assert.equal(await differs(before), 0, "Esc closes the menu");
  await press("h");
  assert.ok((await differs(before)) > 1000, "H hides the panel");
  await press("Space");
  assert.equal(await differs(before), 0, "a key shows it again and does nothing else");
  assert.deepEqual(await page.evaluate(() => quorvale.errors), []);
});

test("Esc opens the game menu, whose quit ends the game; Play again plays it once more, offering to go on from the save", async () => {
  const first = await h.canvasPixels(page);
  await page.keyboard.press("Escape");
  await h.waitIdle(page);
  assert.equal(await page.evaluate(() => quorvale.running), true);
  assert.ok(h.compare(await h.canvasPixels(page), first).count > 1000, "the menu is drawn over the picture");
  // 終わる is the last choice; the confirmation's first answer is いいえ.
  for (const key of ["ArrowUp", "Enter", "ArrowLeft"]) {
    await page.keyboard.press(key);
    await h.waitIdle(page);
  }
  await page.keyboard.press("Enter");
  await page.waitForFunction(() => !document.getElementById("ended").hidden, { timeout: 20000 });
  assert.equal(await page.evaluate(() => quorvale.running), false);
  await page.click("#play-again");
  await h.waitIdle(page);
  assert.equal(await page.$eval("#ended", (e) => e.hidden), true);
  assert.deepEqual(await page.evaluate(() => quorvale.errors), []);
  // The resume menu over a black picture, not the frame it ended on.
  const { count } = h.compare(await h.canvasPixels(page), first);
  assert.ok(count > 10000, `the picture changed (${count} pixels differ)`);
});

// Ctrl held and the middle button reach the game as on the desktop: on a
// fresh page of its own, the demo's look step; Ctrl held skips to the next
// line (shown at once, as the replay's skip shows it), and a middle click
// hides the panel as H does.
test("Ctrl held skips as the replay's skip does; a middle click hides the panel", async () => {
  const events = kEvents.slice(0, kEvents.indexOf("dump look")) + `dump look
skip on
wait 2000
dump skipped
hide
dump hidden
`;
  const want = h.replay(demo, events);
  const context = await env.browser.createBrowserContext();
  const own = await h.openPage(context, env.url);
  const outer = { page, log };
  ({ page, log } = own);
  try {
    await page.waitForFunction(() => window.quorvale && quorvale.running, { timeout: 60000 });
    await h.waitIdle(page);
    await new Promise((r) => setTimeout(r, 400));
    for (const [x, y] of [[400, 300], [400, 300], [163, 542]]) await clickAndSettle(x, y);
    await expectCanvas("look", want.look);
    await page.keyboard.down("Control");
    await new Promise((r) => setTimeout(r, 1500));
    await h.waitIdle(page);
    await page.keyboard.up("Control");
    await h.waitIdle(page);
    await expectCanvas("skipped", want.skipped);
    await h.clickAt(page, 400, 300, { button: "middle" });
    await h.waitIdle(page);
    await expectCanvas("hidden", want.hidden);
    assert.deepEqual(await page.evaluate(() => quorvale.errors), []);
  } finally {
    ({ page, log } = outer);
    await context.close();
  }
});

// Only main's stack may wait on the jspi engine. A wait reached from
// anywhere else (here: the engine's main entered a second time, from the
// worker's script while the game waits for input) cannot suspend: it must
// fail at once and show why, and the game must go on.
test("a wait reached outside the game's main loop fails loudly, and the game goes on", async (t) => {
  if (h.engine !== "jspi") {
    t.skip("the jspi engine's waits");
    return;
  }
  const context = await env.browser.createBrowserContext();
  const own = await h.openPage(context, env.url);
  try {
    await h.waitIdle(own.page);
    const before = await h.canvasPixels(own.page);
    const worker = own.page.workers().find((w) => w.url().endsWith("quorvale-worker.js"));
    assert.ok(worker, "the game's worker");
    const got = await worker.evaluate(() => {
      const jspi = game.jspi();
      const was = jspi.state();
      try {
        jspi.unpromised.main(0, 0);
        return { was, thrown: null };
      } catch (e) {
        return { was, thrown: String(e && e.message), now: jspi.state() };
      }
    });
    assert.equal(got.was, "waiting");
    assert.match(got.thrown, /^the engine waited outside its main loop \(called through main: /);
    assert.equal(got.now, "waiting", "the game's own main still waits");
    await own.page.waitForFunction(() => quorvale.errors.some((e) => /outside its main loop/.test(e)),
      { timeout: 10000 });
    assert.match(await own.page.$eval("#errors .error p", (p) => p.textContent), /outside its main loop/);
    await own.page.click("#errors .error button");
    // The game still plays: the look step changes the picture.
    for (const [x, y] of [[400, 300], [400, 300], [163, 542]]) {
      await h.clickAt(own.page, x, y);
      await h.waitIdle(own.page);
    }
    assert.ok(h.compare(await h.canvasPixels(own.page), before).count > 1000, "the look step is shown");
  } finally {
    await context.close();
  }
});

after(() => {
  // Pictures of a failed comparison are kept; an empty folder goes.
  if (fs.readdirSync(work).every((n) => !n.endsWith(".bmp"))) fs.rmSync(work, { recursive: true, force: true });
});
