// Every file the game keeps travels, both ways: the twelve slots, the quick
// save, the auto-save, the read marks and the settings, exported and
// imported on the page by the module's own code, the desktop's
// --export-saves and --import-saves. Run by scripts/web.sh test.
"use strict";
const { test, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const h = require("./harness.js");

const work = fs.mkdtempSync(path.join(os.tmpdir(), "quorvale-saves-test-"));
after(() => fs.rmSync(work, { recursive: true, force: true }));

const fileNames = (text) => text.split("\n").filter((l) => l.startsWith("file ")).map((l) => l.split(" ")[1]);
// The names of the files a story's saves hold, its own ID taken out.
const kinds = (text) => fileNames(text).map((n) => n.replace(/[0-9a-f]{16}/, "ID")).sort();
const kAll = ["read-ID.txt", "save-ID-1.txt", "save-ID-2.txt", "save-ID-quick.txt", "save-ID.txt", "settings.ini"];

async function keys(page, ...names) {
  for (const name of names) {
    await page.keyboard.press(name);
    await h.waitIdle(page);
  }
}

async function clickPicture(page) {
  await h.clickAt(page, 400, 300);
  await h.waitIdle(page);
}

async function exportText(page) {
  await page.click("#export-saves");
  await page.waitForFunction(() => !document.getElementById("saves").hidden);
  const text = await page.$eval("#saves-text", (t) => t.value);
  await page.click("#saves-close");
  return text;
}

// Imports the text; the story starts again from what it holds.
async function importText(page, text) {
  await page.evaluate(() => { quorvale.imported = 0; });
  await page.click("#import-saves");
  await page.$eval("#saves-text", (t, v) => { t.value = v; }, text);
  await page.click("#saves-import");
  await page.waitForFunction(() => quorvale.imported > 0, { timeout: 10000 });
  await page.click("#saves-close");
  await h.waitIdle(page);
}

// The game's menu: its choices from the top (0: go on, 1: save, 2: load).
async function menuChoice(page, index) {
  await keys(page, "m", ...Array(index).fill("ArrowDown"), "Enter");
}

const differing = async (page, picture) => h.compare(await h.canvasPixels(page), picture).count;

test("slots, the quick save, the auto-save, the read marks and the settings go to a fresh browser and load there",
  async () => {
    const a = await h.start();
    let text;
    const shown = {};
    try {
      const { page } = await h.openPage(a.browser, a.url);
      await h.waitIdle(page);
      await clickPicture(page);
      await clickPicture(page);
      shown.slot1 = await h.canvasPixels(page);
      await menuChoice(page, 1);
      await keys(page, "Enter"); // slot 1
      await keys(page, "ArrowRight", "Enter", "Escape", "Escape"); // slot 2
      await clickPicture(page);
      shown.quick = await h.canvasPixels(page);
      await keys(page, "F6");
      // Played on: more lines read, and the auto-save further on.
      await clickPicture(page);
      await h.clickAt(page, 163, 542);
      await h.waitIdle(page);
      // Ended by the menu's last choice, as a player quits: the settings are
      // written as the game closes.
      await keys(page, "Escape", "ArrowUp", "Enter", "ArrowLeft");
      await page.keyboard.press("Enter");
      await page.waitForFunction(() => !document.getElementById("ended").hidden, { timeout: 20000 });
      await page.click("#play-again");
      await h.waitIdle(page);
      text = await exportText(page);
    } finally {
      await a.close();
    }
    assert.deepEqual(kinds(text), kAll, text.slice(0, 300));

    const b = await h.start();
    try {
      const { page } = await h.openPage(b.browser, b.url);
      await h.waitIdle(page);
      await importText(page, text);
      // Nothing played yet in this browser: what it exports now is what came.
      assert.equal(await exportText(page), text);
      // Gone on from the auto-save, then each slot loaded shows its step.
      await keys(page, "Enter");
      await menuChoice(page, 2);
      await keys(page, "Enter");
      assert.equal(await differing(page, shown.slot1), 0, "slot 1 loads");
      await keys(page, "F9");
      assert.equal(await differing(page, shown.quick), 0, "the quick save loads");
      assert.deepEqual(await page.evaluate(() => quorvale.errors), []);
    } finally {
      await b.close();
    }
  });

test("a desktop export with slots imports into the page and back, byte for byte", async () => {
  // The desktop's files, made by the replay tool in the folder the desktop
  // game keeps them in, and exported by the game's command line.
  const home = path.join(work, "desktop");
  const folder = path.join(home, "quorvale");
  fs.mkdirSync(folder, { recursive: true });
  const events = path.join(work, "saves.events");
  fs.writeFileSync(events, "wait 400\nclick 400 300\nclick 400 300\nkey 77\nkey 40\nkey 13\nkey 13\nkey 39\n" +
    "key 13\nkey 27\nkey 27\nclick 400 300\nkey 117\nclick 400 300\nclose\n");
  execFileSync(path.join(h.native, "quorvale-replay"), ["--data", path.join(h.native, "data"), "--out", work,
    "--save-dir", folder, events], { stdio: "pipe" });
  const env = { ...process.env, XDG_DATA_HOME: home, XDG_CONFIG_HOME: home };
  const desktopFile = path.join(work, "desktop.txt");
  execFileSync(path.join(h.native, "quorvale"), ["--export-saves", desktopFile], { env, stdio: "pipe" });
  const desktop = fs.readFileSync(desktopFile, "utf8");
  assert.deepEqual(kinds(desktop), kAll);

  const b = await h.start();
  let back;
  try {
    const { page } = await h.openPage(b.browser, b.url);
    await h.waitIdle(page);
    await importText(page, desktop);
    back = await exportText(page);
  } finally {
    await b.close();
  }
  assert.equal(back, desktop);
  // ... and into a desktop of its own, the same files.
  const other = path.join(work, "other");
  const backFile = path.join(work, "back.txt");
  fs.writeFileSync(backFile, back);
  execFileSync(path.join(h.native, "quorvale"), ["--import-saves", backFile],
    { env: { ...process.env, XDG_DATA_HOME: other, XDG_CONFIG_HOME: other }, stdio: "pipe" });
  for (const name of fileNames(desktop)) {
    assert.ok(fs.readFileSync(path.join(other, "quorvale", name)).equals(fs.readFileSync(path.join(folder, name))), name);
  }
});

test("a text that is not an export is refused, saying why, and nothing changes", async () => {
  const env = await h.start();
  try {
    const { page } = await h.openPage(env.browser, env.url);
    await h.waitIdle(page);
    const before = await exportText(page);
    for (const [text, why] of [
      ["quorvale-saves 1\nfile ../evil AAAA\nend\n", /"\.\.\/evil" is not the name of a save or settings file/],
      ["quorvale-saves 1\nfile settings.ini AAAA\n", /cut short/],
      ["hello", /not an export of saves/],
    ]) {
      await page.click("#import-saves");
      await page.$eval("#saves-text", (t, v) => { t.value = v; }, text);
      await page.click("#saves-import");
      await page.waitForFunction(() => document.getElementById("saves-done").textContent.length > 0);
      assert.match(await page.$eval("#saves-done", (e) => e.textContent), why);
      await page.click("#saves-close");
    }
    assert.equal(await exportText(page), before);
  } finally {
    await env.close();
  }
});
