// The game read aloud in a real browser (Debian's Chromium, headless): V and
// the page's switch turn reading on and off, each line reaches the page's live
// region as it is shown (the same utterances the replay tool records), going
// on mid-line cancels, the browser's voice speaks on request in Japanese, and
// the page's controls carry names for screen readers. Run by scripts/web.sh test.
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const path = require("path");
const h = require("./harness.js");

let env;
let page;
let log;
const demo = path.join(h.native, "data");

// The browser's voice, as the page sees it: a recorder in place of the
// browser's speech synthesis (headless Chromium has no voice to hear), with
// a Japanese voice among others.
function fakeSynthesis() {
  const said = [];
  const voices = [{ name: "English", lang: "en-US" }, { name: "日本語", lang: "ja-JP" }, { name: "Deutsch", lang: "de" }];
  window.voiceLog = said;
  const fake = {
    getVoices: () => voices,
    speak: (u) => said.push({ text: u.text, lang: u.lang, voice: u.voice ? u.voice.name : null }),
    cancel: () => said.push("[cancel]"),
    addEventListener: () => {},
  };
  Object.defineProperty(window, "speechSynthesis", { value: fake, configurable: true });
  // The browser's own utterance takes only the browser's own voices.
  window.SpeechSynthesisUtterance = class {
    constructor(text) {
      this.text = text;
    }
  };
}

// The region's utterances, as a screen reader finds them.
const region = () => page.$$eval("#speech p", (ps) => ps.map((p) => ({ text: p.textContent, lang: p.lang })));
const spoken = () => page.evaluate(() => quorvale.spoken.slice());

async function clickAndSettle(x, y) {
  await h.clickAt(page, x, y);
  await h.waitIdle(page);
}

before(async () => {
  env = await h.start();
  page = await env.browser.newPage();
  log = [];
  page.on("console", (m) => log.push(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => log.push(`page error: ${e.message}`));
  await page.evaluateOnNewDocument(fakeSynthesis);
  await page.goto(h.at(env.url), { waitUntil: "load" });
  await h.waitIdle(page);
});

after(async () => {
  if (env) await env.close();
});

test("with V each line reaches the live region as it is shown; going on mid-line cancels", async () => {
  // The replay of the same moments: V after the first frame, a click, and
  // a second click at once, while the line is still being said.
  const states = h.replayStates(demo, `wait 400
key V
dump on
move 400 300
click 400 300
dump line
move 400 300
click 400 300
dump next
`);
  const said = (name) => states[name].spoken;
  assert.equal(await page.evaluate(() => quorvale.speechOn), false, "reading starts off");
  await page.focus("#canvas");
  await page.keyboard.press("KeyV");
  await page.waitForFunction(() => quorvale.speechOn, { timeout: 10000 });
  await h.waitIdle(page);
  assert.equal(await page.$eval("#speech-on", (b) => b.checked), true, "the page's switch follows V");
  assert.deepEqual(await spoken(), said("on"));

  await clickAndSettle(400, 300);
  const line = said("line");
  assert.ok(line.length > 0 && !line.includes("[cancel]"), `the replay says the line: ${line}`);
  assert.deepEqual(await spoken(), [...said("on"), ...line], log.join("\n"));
  assert.deepEqual(await region(), line.map((text) => ({ text, lang: "ja" })));

  await clickAndSettle(400, 300);
  const next = said("next");
  assert.equal(next[0], "[cancel]", `the replay cancels the line going on: ${next}`);
  assert.deepEqual(await spoken(), [...said("on"), ...line, ...next]);
  // The region holds what was said since the cancel: the new line, and the
  // command bar that became live with it.
  assert.deepEqual((await region()).map((p) => p.text), next.slice(1));
  assert.ok(next.includes("見る、話す、移動"), `the command bar is said: ${next}`);
});

test("the page's switch turns reading off and on; the browser's voice speaks in Japanese on request", async () => {
  await page.click("#speech-on");
  await page.waitForFunction(() => !quorvale.speechOn, { timeout: 10000 });
  assert.equal(await page.$eval("#speech-on", (b) => b.checked), false);
  assert.equal((await spoken()).at(-1), "[cancel]", "turning it off silences what was being said");
  assert.deepEqual(await region(), []);

  // Asking for the voice asks for the reading too.
  await page.click("#speech-voice");
  await page.waitForFunction(() => quorvale.speechOn, { timeout: 10000 });
  await h.waitIdle(page);
  await page.focus("#canvas");
  // The look command: its step's line, said by the page's voice.
  await clickAndSettle(163, 542);
  const voiced = await page.evaluate(() => window.voiceLog.filter((v) => v !== "[cancel]"));
  assert.ok(voiced.length > 0, "the voice spoke");
  const lines = (await spoken()).slice(-voiced.length);
  assert.deepEqual(voiced, lines.map((text) => ({ text, lang: "ja-JP", voice: "日本語" })));
  assert.equal(await page.evaluate(() => localStorage.getItem("quorvale.voice")), "on", "the choice is kept");
});

test("the page's controls carry names for screen readers", async () => {
  const tree = await page.accessibility.snapshot({ interestingOnly: false });
  const nodes = [];
  const walk = (n) => {
    nodes.push(n);
    for (const c of n.children || []) walk(c);
  };
  walk(tree);
  const named = (role, name) => nodes.some((n) => n.role === role && n.name === name);
  // In the page's language, the story's (Japanese, for the demo).
  const texts = await page.evaluate(() => Object.fromEntries(["canvas", "speechRegion", "openZip", "openFolder",
    "playDemo", "fullScreen", "exportSaves", "importSaves", "speech", "voice"].map((t) => [t, QuorvaleTexts.text(t)])));
  for (const [role, name] of [
    ["application", texts.canvas],
    ["log", texts.speechRegion],
    // The file inputs, named by the buttons that show them.
    ["button", texts.openZip],
    ["button", texts.openFolder],
    ["button", texts.playDemo],
    ["button", texts.fullScreen],
    ["button", texts.exportSaves],
    ["button", texts.importSaves],
    ["checkbox", texts.speech],
    ["checkbox", texts.voice],
  ]) {
    assert.ok(named(role, name), `a ${role} named "${name}" among:\n` +
      nodes.filter((n) => n.name).map((n) => `${n.role} "${n.name}"`).join("\n"));
  }
  // Every control has a name.
  const unnamed = nodes.filter((n) => ["button", "checkbox", "textbox"].includes(n.role) && !n.name && !n.disabled);
  assert.deepEqual(unnamed.map((n) => n.role), []);
});
