// Writes a zip of a story's files, the same bytes for the same files: the
// entries sorted by name, every time the zip format's first day, deflated at
// the highest level. The browser build packs the demo with it; the tests make
// their hostile zips with zip() and its options.
//
//   node web/make-zip.js OUT.zip DIR [NAME...]   (no NAME: every file of DIR)
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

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
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

// entries: [{ name, bytes, stored?, link?, size? (declared), crc? }] as they
// stand (the tests give odd ones on purpose).
function zip(entries, { sort = true } = {}) {
  const list = sort ? [...entries].sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0)) : entries;
  const locals = [];
  const central = [];
  let offset = 0;
  for (const e of list) {
    const name = Buffer.from(e.name, "utf8");
    const bytes = Buffer.from(e.bytes);
    const data = e.stored ? bytes : zlib.deflateRawSync(bytes, { level: 9 });
    const crc = e.crc !== undefined ? e.crc : crc32(bytes);
    const size = e.size !== undefined ? e.size : bytes.length;
    const utf8 = /[^\x00-\x7f]/.test(e.name) ? 0x800 : 0;
    const local = Buffer.alloc(30);
    local.writeUInt32LE(0x04034b50, 0);
    local.writeUInt16LE(20, 4);
    local.writeUInt16LE(utf8, 6);
    local.writeUInt16LE(e.stored ? 0 : 8, 8);
    local.writeUInt16LE(0, 10); // 00:00:00
    local.writeUInt16LE(0x21, 12); // 1980-01-01
    local.writeUInt32LE(crc, 14);
    local.writeUInt32LE(data.length, 18);
    local.writeUInt32LE(size, 22);
    local.writeUInt16LE(name.length, 26);
    const dir = Buffer.alloc(46);
    dir.writeUInt32LE(0x02014b50, 0);
    dir.writeUInt16LE((3 << 8) | 20, 4); // made on Unix: the mode is in the attributes
    dir.writeUInt16LE(20, 6);
    dir.writeUInt16LE(utf8, 8);
    dir.writeUInt16LE(e.stored ? 0 : 8, 10);
    dir.writeUInt16LE(0x21, 14);
    dir.writeUInt32LE(crc, 16);
    dir.writeUInt32LE(data.length, 20);
    dir.writeUInt32LE(size, 24);
    dir.writeUInt16LE(name.length, 28);
    const mode = e.link ? 0o120777 : e.name.endsWith("/") ? 0o40755 : 0o100644;
    dir.writeUInt32LE((mode << 16) >>> 0, 38);
    dir.writeUInt32LE(offset, 42);
    locals.push(local, name, data);
    central.push(dir, name);
    offset += local.length + name.length + data.length;
  }
  const dirBytes = Buffer.concat(central);
  const end = Buffer.alloc(22);
  end.writeUInt32LE(0x06054b50, 0);
  end.writeUInt16LE(list.length, 8);
  end.writeUInt16LE(list.length, 10);
  end.writeUInt32LE(dirBytes.length, 12);
  end.writeUInt32LE(offset, 16);
  return Buffer.concat([...locals, dirBytes, end]);
}

// The files below `dir` (its translations' folder lang/ too), each by its
// path from `dir` with "/" between folders, hidden ones left out.
function filesBelow(dir, prefix = "") {
  const out = [];
  for (const e of fs.readdirSync(path.join(dir, prefix), { withFileTypes: true })) {
    if (e.name.startsWith(".")) continue;
    const name = prefix ? `${prefix}/${e.name}` : e.name;
    if (e.isDirectory()) out.push(...filesBelow(dir, name));
    else if (e.isFile()) out.push(name);
  }
  return out.sort();
}

function zipFolder(dir, names) {
  const chosen = names && names.length ? names : filesBelow(dir);
  return zip(chosen.map((name) => ({ name, bytes: fs.readFileSync(path.join(dir, name)) })));
}

module.exports = { zip, zipFolder, filesBelow, crc32 };

if (require.main === module) {
  const [out, dir, ...names] = process.argv.slice(2);
  if (!out || !dir) {
    console.error("usage: node web/make-zip.js OUT.zip DIR [NAME...]");
    process.exit(2);
  }
  fs.writeFileSync(out, zipFolder(dir, names));
}
