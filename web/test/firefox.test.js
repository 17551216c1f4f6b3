// The demo in Debian's Firefox ESR, driven by puppeteer-core through
// WebDriver BiDi: the engine the page chooses for it by itself, the first
// frame and a look step as the replay tool draws them. Run by scripts/web.sh
// test (skipped where Firefox ESR is not installed).
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");
const { serve } = require("../serve.js");
const h = require("./harness.js");

const firefox = process.env.FIREFOX || "/usr/lib/firefox-esr/firefox-esr";

test("the demo plays in Firefox ESR on the engine the page chose, as in the replay", async (t) => {
  if (!fs.existsSync(firefox)) {
    t.skip(`no Firefox ESR at ${firefox}`);
    return;
  }
  const events = "wait 400\ndump first\nmove 400 300\nclick 400 300\nmove 400 300\nclick 400 300\n" +
    "move 163 542\nclick 163 542\ndump look\n";
  const want = h.replay(path.join(h.native, "data"), events);
  const server = await serve(h.site, 0);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quorvale-firefox-"));
  const browser = await puppeteer.launch({
    browser: "firefox",
    executablePath: firefox,
    headless: true,
    userDataDir: profile,
    defaultViewport: { width: 1280, height: 960 },
    // The network is closed: nothing in the background may try it.
    extraPrefsFirefox: { "network.connectivity-service.enabled": false, "app.update.enabled": false },
  });
  const log = [];
  try {
    const page = await browser.newPage();
    page.on("console", (m) => log.push(`${m.type()}: ${m.text()}`));
    page.on("pageerror", (e) => log.push(`page error: ${e.message}`));
    // No ?engine=: the page decides, as for a player.
    await page.goto(`http://127.0.0.1:${server.address().port}/`, { waitUntil: "load" });
    await h.waitIdle(page, 120000);
    const features = await page.evaluate(() => QuorvaleEngine.features());
    const engine = await page.evaluate(() => quorvale.engine);
    assert.equal(engine, features.jspi && features.legacyEh ? "jspi" : "asyncify", JSON.stringify(features));
    await new Promise((r) => setTimeout(r, 400));
    const same = async (name) => {
      const { count, first } = h.compare(await h.canvasPixels(page), want[name]);
      assert.equal(count, 0, `${name}: ${count} pixels differ, the first at ${first}\n${log.join("\n")}`);
    };
    await same("first");
    for (const [x, y] of [[400, 300], [400, 300], [163, 542]]) {
      await h.clickAt(page, x, y);
      await h.waitIdle(page);
    }
    await same("look");
    assert.deepEqual(await page.evaluate(() => quorvale.errors), []);
    t.diagnostic(`Firefox ${await browser.version()}: the ${engine} engine (${JSON.stringify(features)})`);
  } finally {
    await browser.close();
    server.close();
    server.closeAllConnections();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});
