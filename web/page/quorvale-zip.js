// A story packed as one zip file, unpacked by the page alone. A zip from the
// web is outside input: every name must stay inside the story (no absolute
// name, no drive letter, no ".." part; a backslash counts as a separator),
// links and encrypted entries are refused, and no entry may unpack to more
// than it declares or past the limits below (a zip bomb is refused before
// it fills the memory). Each refusal names the zip and what is wrong.
// Used by quorvale-page.js; runs in a page or a worker (and under node, for
// the tests): it needs DecompressionStream("deflate-raw").
"use strict";

const QuorvaleZip = (() => {
  const MB = 1 << 20;
  const kLimits = {
    zipBytes: 512 * MB, // the zip itself
    entries: 4096,
    fileBytes: 128 * MB, // one file, unpacked (a 4096 x 4096 picture is 64 MB)
    totalBytes: 512 * MB, // every file, unpacked
  };

  class ZipError extends Error {}

  let crcTable = null;
  function crc32(bytes) {
    if (!crcTable) {
      crcTable = new Uint32Array(256);
      for (let n = 0; n < 256; n++) {
        let c = n;
        for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
        crcTable[n] = c >>> 0;
      }
    }
    let c = 0xffffffff;
    for (let i = 0; i < bytes.length; i++) c = crcTable[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  }

  const mb = (n) => `${Math.round(n / MB)} MB`;

  // Why a name (its separators already "/") would leave the story; "" when
  // it stays inside.
  function whyNameLeaves(name) {
    if (name.startsWith("/")) return "an absolute name";
    if (/^[A-Za-z]:/.test(name)) return "a name with a drive letter";
    if (name.split("/").includes("..")) return "a name that climbs out of the story with ..";
    if (/[\u0000-\u001f]/.test(name)) return "a name with a control character";
    return "";
  }

  // Entry names: UTF-8 when the zip says so, else plain ASCII or, from a
  // Japanese Windows, Shift-JIS.
  function decodeName(raw, utf8) {
    if (utf8 || raw.every((b) => b < 0x80)) return new TextDecoder("utf-8", { fatal: true }).decode(raw);
    return new TextDecoder("shift_jis", { fatal: true }).decode(raw);
  }

  // Inflates `data` into exactly `size` bytes, stopping as soon as it would
  // give more.
  async function inflate(data, size, fail) {
    const out = new Uint8Array(size);
    let length = 0;
    const stream = new Blob([data]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
    const reader = stream.getReader();
    try {
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        if (length + value.length > size) {
          reader.cancel().catch(() => {});
          fail(`unpacks to more than the ${size} bytes it declares (a zip bomb?)`);
        }
        out.set(value, length);
        length += value.length;
      }
    } catch (e) {
      if (e instanceof ZipError) throw e;
      fail(`its packed data is damaged (${e.message})`);
    }
    if (length !== size) fail(`unpacks to ${length} bytes, not the ${size} it declares`);
    return out;
  }

  // The files of a zip: [{ path, bytes }], folders left out. `shown` names
  // the zip in messages.
  async function unzip(bytes, shown, limits = kLimits) {
    const fail = (what) => {
      throw new ZipError(`${shown}: ${what}`);
    };
    if (bytes.length > limits.zipBytes) fail(`the file is larger than the ${mb(limits.zipBytes)} a story may be`);
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    const u16 = (at) => view.getUint16(at, true);
    const u32 = (at) => view.getUint32(at, true);
    const startsAsZip = bytes.length >= 4 && u32(0) === 0x04034b50;

    // The end of the central directory: the last record, in the last 64 kB.
    let end = -1;
    for (let at = bytes.length - 22; at >= Math.max(0, bytes.length - 22 - 0xffff); at--) {
      if (u32(at) === 0x06054b50 && at + 22 + u16(at + 20) <= bytes.length) {
        end = at;
        break;
      }
    }
    if (end < 0) fail(startsAsZip ? "the zip file is truncated (its directory is missing)" : "the file is not a zip file");
    const count = u16(end + 10);
    const dirSize = u32(end + 12);
    const dirStart = u32(end + 16);
    if (u16(end + 4) !== 0 || u16(end + 6) !== 0 || u16(end + 8) !== count) fail("a zip split over several files is not read");
    if (count === 0xffff || dirStart === 0xffffffff || dirSize === 0xffffffff) fail("a zip64 file is not read");
    if (dirStart + dirSize > end) fail("the zip file is truncated (its directory lies beyond its end)");
    if (count > limits.entries) fail(`it has ${count} entries, more than the ${limits.entries} a story may have`);

    const entries = [];
    const seen = new Set();
    let total = 0;
    let at = dirStart;
    for (let i = 0; i < count; i++) {
      if (at + 46 > end || u32(at) !== 0x02014b50) fail("the zip file is damaged (its directory is cut short)");
      const madeBy = u16(at + 4) >> 8;
      const flags = u16(at + 8);
      const method = u16(at + 10);
      const crc = u32(at + 16);
      const packed = u32(at + 20);
      const size = u32(at + 24);
      const nameLength = u16(at + 28);
      const next = at + 46 + nameLength + u16(at + 30) + u16(at + 32);
      const mode = u32(at + 38) >>> 16;
      const local = u32(at + 42);
      if (next > end) fail("the zip file is damaged (its directory is cut short)");
      let name;
      try {
        name = decodeName(bytes.subarray(at + 46, at + 46 + nameLength), (flags & 0x800) !== 0);
      } catch (e) {
        fail(`entry ${i + 1} has a name that is neither UTF-8 nor Shift-JIS`);
      }
      at = next;
      const path = name.replace(/\\/g, "/");
      const why = whyNameLeaves(path);
      if (why) fail(`${name}: not read: ${why}`);
      if (madeBy === 3 && (mode & 0xf000) === 0xa000) fail(`${name}: not read: a link`);
      if (path.endsWith("/")) continue;
      if (flags & 1) fail(`${name}: the entry is encrypted`);
      if (method !== 0 && method !== 8) fail(`${name}: packed by method ${method}; only stored and deflated entries are read`);
      const clean = path.split("/").filter((p) => p !== "" && p !== ".").join("/");
      if (!clean) continue;
      if (seen.has(clean.toLowerCase())) fail(`${name}: the name is there twice`);
      seen.add(clean.toLowerCase());
      if (size > limits.fileBytes) {
        fail(`${name}: unpacks to ${size} bytes, more than the ${mb(limits.fileBytes)} a file of a story may have`);
      }
      total += size;
      if (total > limits.totalBytes) fail(`its files unpack to more than the ${mb(limits.totalBytes)} a story may have`);
      if (method === 0 && packed !== size) fail(`${name}: the entry is stored, yet its sizes differ`);
      entries.push({ name, path: clean, method, crc, packed, size, local });
    }

    const files = [];
    for (const e of entries) {
      const failEntry = (what) => fail(`${e.name}: ${what}`);
      if (e.local + 30 > bytes.length) fail("the zip file is truncated");
      if (u32(e.local) !== 0x04034b50) failEntry("its header is missing (the zip is damaged)");
      const start = e.local + 30 + u16(e.local + 26) + u16(e.local + 28);
      if (start + e.packed > bytes.length) fail("the zip file is truncated");
      const data = bytes.subarray(start, start + e.packed);
      const out = e.method === 0 ? data.slice() : await inflate(data, e.size, failEntry);
      if (crc32(out) !== e.crc) failEntry("its contents are damaged (their check sum differs)");
      files.push({ path: e.path, bytes: out });
    }
    return files;
  }

  return { unzip, crc32, whyNameLeaves, ZipError, kLimits };
})();

if (typeof module === "object" && module.exports) module.exports = QuorvaleZip;
