// What the browser tests and the benchmark share: the site served on
// 127.0.0.1, Debian's Chromium driven by puppeteer-core, the game's state
// read from the page, its canvas read as pixels, and the replay tool's BMP
// dumps.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const puppeteer = require("puppeteer-core");
const { serve } = require("../serve.js");

const root = path.resolve(__dirname, "../..");
const site = process.env.QUORVALE_SITE || path.join(root, "build-web/site");
const native = process.env.QUORVALE_NATIVE || path.join(root, "build");
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
// The engine every page opens on (?engine=, web/page/quorvale-engine.js):
// QUORVALE_ENGINE=asyncify runs the tests again on the other one.
const engine = process.env.QUORVALE_ENGINE || "jspi";

// `url` with the engine the tests run on.
function at(url) {
  return /[?&]engine=/.test(url) ? url : `${url}${url.includes("?") ? "&" : "?"}engine=${engine}`;
}

// The network is closed: nothing in the background may try it.
const kChromiumFlags = [
  "--no-sandbox",
  "--disable-gpu",
  "--disable-quic",
  "--no-first-run",
  "--disable-background-networking",
  "--disable-component-update",
  "--disable-sync",
  "--disable-dev-shm-usage",
];

// The browser window: VIEWPORT=WxH, else one that shows the picture scaled up.
function viewport() {
  const [width, height] = (process.env.VIEWPORT || "1280x960").split("x").map(Number);
  return { width, height };
}

// A browser on a new profile, and the site served (with `mounts`, serve.js).
// viewport: the browser window's size, or a device to emulate.
// flags: more of Chromium's flags.
async function start({ mounts = {}, viewport: view = viewport(), flags = [] } = {}) {
  const server = await serve(site, 0, mounts);
  // The paths the browser asked for, in order.
  const requests = [];
  server.on("request", (req) => requests.push(req.url.split("?")[0]));
  const url = `http://127.0.0.1:${server.address().port}/`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "quorvale-chromium-"));
  const browser = await puppeteer.launch({
    executablePath: chromium,
    headless: true,
    userDataDir: profile,
    // EXTRA_FLAGS: more of Chromium's flags, for a measurement (space-separated).
    args: [...kChromiumFlags, `--user-data-dir=${profile}`, ...flags,
      ...(process.env.EXTRA_FLAGS || "").split(" ").filter(Boolean)],
    defaultViewport: view,
  });
  const close = async () => {
    await browser.close();
    server.close();
    server.closeAllConnections();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return { server, url, browser, close, requests };
}

async function openPage(browser, url) {
  const page = await browser.newPage();
  const log = [];
  page.on("console", (m) => log.push(`${m.type()}: ${m.text()}`));
  page.on("pageerror", (e) => log.push(`page error: ${e.message}`));
  await page.goto(at(url), { waitUntil: "load" });
  return { page, log };
}

// Until the game has shown something and waits for input, with all the
// input sent taken.
async function waitIdle(page, timeout = 60000) {
  await page.waitForFunction(() => window.quorvale && quorvale.settled(), { timeout, polling: 50 });
}

// A click at the game's pixel (x, y), wherever the canvas is shown and at
// whatever scale; `options` as puppeteer's (the button).
async function clickAt(page, x, y, options = {}) {
  const r = await page.$eval("#canvas", (c) => {
    const b = c.getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  await page.mouse.click(r.left + ((x + 0.5) * r.width) / 800, r.top + ((y + 0.5) * r.height) / 600, options);
}

// The canvas's pixels, RGBA, as the game drew them (read where it draws: in
// its worker, or on the page).
async function canvasPixels(page) {
  const { width, height, b64 } = await page.evaluate(async () => {
    const { width, height, rgba } = await quorvale.pixels();
    let s = "";
    for (let i = 0; i < rgba.length; i += 0x8000) s += String.fromCharCode.apply(null, rgba.subarray(i, i + 0x8000));
    return { width, height, b64: btoa(s) };
  });
  return { width, height, rgba: Buffer.from(b64, "base64") };
}

// An uncompressed BMP (24 or 32 bits, either row order) as RGBA.
function readBmp(file) {
  const b = fs.readFileSync(file);
  const offset = b.readUInt32LE(10);
  const width = b.readInt32LE(18);
  const rawHeight = b.readInt32LE(22);
  const bits = b.readUInt16LE(28);
  if (bits !== 24 && bits !== 32) throw new Error(`${file}: ${bits}-bit BMP`);
  const height = Math.abs(rawHeight);
  const stride = Math.floor((width * bits + 31) / 32) * 4;
  const rgba = Buffer.alloc(width * height * 4);
  for (let y = 0; y < height; y++) {
    const row = offset + stride * (rawHeight > 0 ? height - 1 - y : y);
    for (let x = 0; x < width; x++) {
      const p = row + (x * bits) / 8;
      const o = (y * width + x) * 4;
      rgba[o] = b[p + 2];
      rgba[o + 1] = b[p + 1];
      rgba[o + 2] = b[p];
      rgba[o + 3] = 255;
    }
  }
  return { width, height, rgba };
}

function writeBmp(file, { width, height, rgba }) {
  const stride = width * 3 + ((4 - ((width * 3) % 4)) % 4);
  const b = Buffer.alloc(54 + stride * height);
  b.write("BM", 0);
  b.writeUInt32LE(b.length, 2);
  b.writeUInt32LE(54, 10);
  b.writeUInt32LE(40, 14);
  b.writeInt32LE(width, 18);
  b.writeInt32LE(height, 22);
  b.writeUInt16LE(1, 26);
  b.writeUInt16LE(24, 28);
  b.writeUInt32LE(stride * height, 34);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const o = (y * width + x) * 4;
      const p = 54 + stride * (height - 1 - y) + x * 3;
      b[p] = rgba[o + 2];
      b[p + 1] = rgba[o + 1];
      b[p + 2] = rgba[o];
    }
  }
  fs.writeFileSync(file, b);
}

// A PNG of the picture (8-bit RGB, no filter), for stories of PNG pictures.
const kCrcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = kCrcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function pngBytes({ width, height, rgba }) {
  const chunk = (type, data) => {
    const out = Buffer.alloc(12 + data.length);
    out.writeUInt32BE(data.length, 0);
    out.write(type, 4, "latin1");
    data.copy(out, 8);
    out.writeUInt32BE(crc32(out.subarray(4, 8 + data.length)), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bits per channel
  header[9] = 2; // true colour
  const raw = Buffer.alloc((width * 3 + 1) * height);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      rgba.copy(raw, y * (width * 3 + 1) + 1 + x * 3, (y * width + x) * 4, (y * width + x) * 4 + 3);
    }
  }
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return Buffer.concat([signature, chunk("IHDR", header), chunk("IDAT", require("zlib").deflateSync(raw)),
    chunk("IEND", Buffer.alloc(0))]);
}

// How many pixels differ, and the first that does.
function compare(a, b) {
  if (a.width !== b.width || a.height !== b.height) return { count: -1, first: "sizes differ" };
  let count = 0;
  let first = null;
  for (let i = 0; i < a.width * a.height; i++) {
    const o = i * 4;
    if (a.rgba[o] !== b.rgba[o] || a.rgba[o + 1] !== b.rgba[o + 1] || a.rgba[o + 2] !== b.rgba[o + 2]) {
      if (!first) first = `(${i % a.width}, ${Math.floor(i / a.width)})`;
      count++;
    }
  }
  return { count, first };
}

// Runs the replay tool on `data` with `events` (and more of its arguments),
// and reads each dump's file ending in `ext` with `read`: { name: what read }.
function replayDumps(data, events, ext, read, args = []) {
  const out = fs.mkdtempSync(path.join(os.tmpdir(), "quorvale-replay-"));
  const file = path.join(out, "events.txt");
  fs.writeFileSync(file, events);
  execFileSync(path.join(native, "quorvale-replay"), ["--data", data, "--out", out, ...args, file], { stdio: "pipe" });
  const dumps = {};
  for (const name of fs.readdirSync(out)) {
    if (name.endsWith(ext) && name !== "events.txt") dumps[name.slice(0, -ext.length)] = read(path.join(out, name));
  }
  fs.rmSync(out, { recursive: true, force: true });
  return dumps;
}

// The replay tool's dumps of `events` played on `data`: { name: picture }.
function replay(data, events) {
  return replayDumps(data, events, ".bmp", readBmp);
}

// ... and the game's state at each dump (the tool's JSON): { name: state }.
function replayStates(data, events, args = []) {
  return replayDumps(data, events, ".json", (f) => JSON.parse(fs.readFileSync(f, "utf8")), args);
}

module.exports = {
  root, site, native, engine, at, start, openPage, waitIdle, clickAt, canvasPixels, readBmp, writeBmp, compare, replay,
  replayStates, pngBytes,
};
