// The page's readers under node: the demo's zip unpacks to the demo's files,
// the pack step gives the same bytes twice, each hostile zip is refused with
// its message; the packed fonts unpack to the cut ones. Run by
// scripts/web.sh test.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("fs");
const path = require("path");
const QuorvaleZip = require("../page/quorvale-zip.js");
const { zipFolder, filesBelow } = require("../make-zip.js");
const hostile = require("./hostile-zips.js");

const demo = path.join(process.env.QUORVALE_NATIVE || path.resolve(__dirname, "../../build"), "data");

test("the demo packs to the same bytes twice and unpacks to its files", async (t) => {
  if (!fs.existsSync(demo)) return t.skip("no native build with the demo");
  const a = zipFolder(demo);
  assert.ok(a.equals(zipFolder(demo)), "the same bytes");
  const files = await QuorvaleZip.unzip(a, "demo.zip");
  const names = filesBelow(demo);
  assert.deepEqual(files.map((f) => f.path), names);
  for (const f of files) assert.ok(Buffer.from(f.bytes).equals(fs.readFileSync(path.join(demo, f.path))), f.path);
});

test("names: folders kept, backslashes as separators, dot parts dropped", async () => {
  const { zip } = require("../make-zip.js");
  const bytes = zip([
    { name: "Story/", bytes: Buffer.alloc(0) },
    { name: "Story\\scene1.txt", bytes: Buffer.from("x") },
    { name: "Story/./pics/a.bmp", bytes: Buffer.from("y"), stored: true },
    { name: "Story/港.bmp", bytes: Buffer.from("z") },
  ]);
  const files = await QuorvaleZip.unzip(bytes, "story.zip");
  assert.deepEqual(files.map((f) => f.path).sort(), ["Story/pics/a.bmp", "Story/scene1.txt", "Story/港.bmp"]);
});

test("hostile zips are refused, each with its message", async () => {
  for (const c of hostile.cases()) {
    await assert.rejects(QuorvaleZip.unzip(c.bytes, "story.zip"), (e) => {
      assert.ok(e instanceof QuorvaleZip.ZipError, `${c.what}: ${e.stack}`);
      assert.match(e.message, c.message, c.what);
      return true;
    });
  }
});

test("the limits hold before anything is unpacked", async () => {
  const good = hostile.good();
  const limits = { ...QuorvaleZip.kLimits };
  await assert.rejects(QuorvaleZip.unzip(good, "s.zip", { ...limits, entries: 1 }), /2 entries, more than the 1/);
  await assert.rejects(QuorvaleZip.unzip(good, "s.zip", { ...limits, totalBytes: 4000 }), /more than the 0 MB a story/);
  await assert.rejects(QuorvaleZip.unzip(good, "s.zip", { ...limits, zipBytes: 10 }), /larger than the 0 MB/);
});

test("the packed fonts unpack to the cut fonts; a packed font cut short is refused", async (t) => {
  const QuorvaleLzma = require("../page/quorvale-lzma.js");
  const cut = path.join(path.dirname(process.env.QUORVALE_SITE || path.resolve(__dirname, "../../build-web/site")),
    "fonts-cut");
  if (!fs.existsSync(path.join(cut, "stamp"))) return t.skip("no browser build with its fonts");
  for (const name of ["unifont_jp.otf", "ipagp.ttf"]) {
    const packed = fs.readFileSync(path.join(cut, `${name}.lzma`));
    assert.ok(Buffer.from(QuorvaleLzma.unpackFont(packed)).equals(fs.readFileSync(path.join(cut, name))), name);
    assert.throws(() => QuorvaleLzma.unpackFont(packed.subarray(0, packed.length >> 1)), /cut short|damaged/, name);
  }
});
