// Which engine a browser gets (web/page/quorvale-engine.js): the choice
// itself under node, with and without JSPI; and a Chromium whose
// WebAssembly lacks the exception opcodes the jspi engine uses, which must
// choose the asyncify engine by itself and play. Run by scripts/web.sh test.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const path = require("path");
const h = require("./harness.js");

const E = require(path.join(__dirname, "../page/quorvale-engine.js"));

test("the engine chosen, with and without JSPI, forced or not", (t) => {
  t.mock.method(console, "warn", () => {});
  const had = { Suspending: WebAssembly.Suspending, promising: WebAssembly.promising };
  const set = (jspi) => {
    WebAssembly.Suspending = jspi ? function Suspending() {} : undefined;
    WebAssembly.promising = jspi ? () => {} : undefined;
  };
  try {
    const eh = E.features().legacyEh;
    assert.equal(eh, true, "node validates the legacy exception opcodes");
    const cases = [
      // [JSPI there, the query, the engine]
      [true, "", "jspi"],
      [true, "?engine=asyncify", "asyncify"],
      [true, "?engine=jspi", "jspi"],
      [true, "?engine=other", "jspi"],
      [false, "", "asyncify"],
      [false, "?engine=jspi", "asyncify"],
      [false, "?story=a.zip&engine=asyncify", "asyncify"],
    ];
    for (const [jspi, query, want] of cases) {
      set(jspi);
      assert.equal(E.choose(query).name, want, `JSPI ${jspi}, "${query}"`);
    }
    assert.equal(console.warn.mock.callCount(), 1, "a forced engine the browser cannot run is told");
  } finally {
    WebAssembly.Suspending = had.Suspending;
    WebAssembly.promising = had.promising;
  }
});

test("a Chromium without the legacy exception opcodes gets the asyncify engine and plays", async () => {
  const env = await h.start({ flags: ["--js-flags=--no-wasm-legacy-eh"] });
  try {
    const page = await env.browser.newPage();
    await page.goto(env.url, { waitUntil: "load" });
    await h.waitIdle(page);
    assert.equal(await page.evaluate(() => QuorvaleEngine.features().legacyEh), false);
    assert.equal(await page.evaluate(() => quorvale.engine), "asyncify");
    assert.deepEqual(await page.evaluate(() => quorvale.errors), []);
    assert.ok(!env.requests.some((r) => r.includes("jspi.wasm")), "the jspi engine is not fetched");
    const before = await h.canvasPixels(page);
    for (const [x, y] of [[400, 300], [400, 300], [163, 542]]) {
      await h.clickAt(page, x, y);
      await h.waitIdle(page);
    }
    assert.ok(h.compare(await h.canvasPixels(page), before).count > 1000, "the look step is shown");
  } finally {
    await env.close();
  }
});
