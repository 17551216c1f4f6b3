// Zips a story must not be read from, each with the message the page gives:
// shared by the zip reader's own test (under node) and the browser test,
// which opens each through the page.
"use strict";
const { zip } = require("../make-zip.js");

const scene = Buffer.from("scene\n");
const ok = { name: "scene1.txt", bytes: scene };

function cases() {
  const good = zip([ok, { name: "back.bmp", bytes: Buffer.alloc(5000, 7) }]);
  // A file that declares 1000 bytes and unpacks to a million.
  const bomb = zip([ok, { name: "bomb.bmp", bytes: Buffer.alloc(1 << 20), size: 1000 }]);
  // A corrupted check sum.
  const damaged = zip([ok, { name: "back.bmp", bytes: Buffer.alloc(100, 1), crc: 1234 }]);
  return [
    { what: "not a zip", bytes: Buffer.from("BM not a zip at all, but a picture"), message: /story\.zip: the file is not a zip file/ },
    { what: "truncated", bytes: good.subarray(0, good.length - 30), message: /story\.zip: the zip file is truncated/ },
    { what: "zip bomb", bytes: bomb, message: /bomb\.bmp: unpacks to more than the 1000 bytes it declares/ },
    { what: "huge declared size", bytes: zip([ok, { name: "big.bmp", bytes: Buffer.alloc(10), size: 0xfffffff0 }]),
      message: /big\.bmp: unpacks to 4294967280 bytes, more than the 128 MB/ },
    { what: "absolute name", bytes: zip([ok, { name: "/etc/passwd", bytes: scene }]), message: /\/etc\/passwd: not read: an absolute name/ },
    { what: ".. name", bytes: zip([ok, { name: "../../evil.bmp", bytes: scene }]), message: /evil\.bmp: not read: a name that climbs out/ },
    { what: ".. behind backslashes", bytes: zip([ok, { name: "data\\..\\..\\x.bmp", bytes: scene }]), message: /not read: a name that climbs out/ },
    { what: "drive letter", bytes: zip([ok, { name: "C:\\x.bmp", bytes: scene }]), message: /not read: a name with a drive letter/ },
    { what: "link", bytes: zip([ok, { name: "back.bmp", bytes: Buffer.from("/etc/passwd"), link: true }]), message: /back\.bmp: not read: a link/ },
    { what: "bad check sum", bytes: damaged, message: /back\.bmp: its contents are damaged/ },
    { what: "name twice", bytes: zip([ok, { name: "SCENE1.TXT", bytes: scene }]), message: /the name is there twice/ },
  ];
}

module.exports = { cases, good: () => zip([ok, { name: "back.bmp", bytes: Buffer.alloc(5000, 7) }]) };
