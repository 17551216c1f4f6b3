// A story's saves and settings as one text, to keep or move them where the
// browser's storage cannot lose them, and back; the desktop writes and reads
// the same text. Lines end in "\n":
//
//     quorvale-saves 1
//     file NAME BASE64
//     ...
//     end
//
// NAME is a file of the story's save folder (as the game names them: its
// save and settings.ini); BASE64 the standard alphabet with padding. Anything
// else is refused whole, with what is wrong, before a file is written; each
// file is then written under a new name and renamed over the old.
// Runs where the module's file system is (the worker or the page), and under
// node for the tests.
"use strict";

const QuorvaleSaves = (() => {
  const kHeader = "quorvale-saves 1";
  const kMaxText = 16 << 20;
  const knownName = (name) => name === "settings.ini" || /^save-[0-9a-f]{16}\.txt$/.test(name);

  function toBase64(bytes) {
    let s = "";
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }

  function fromBase64(text) {
    const s = atob(text);
    const out = new Uint8Array(s.length);
    for (let i = 0; i < s.length; i++) out[i] = s.charCodeAt(i);
    return out;
  }

  // [[name, bytes]] to the text.
  function format(files) {
    const lines = [kHeader];
    for (const [name, bytes] of [...files].sort(([a], [b]) => (a < b ? -1 : a > b ? 1 : 0))) {
      lines.push(`file ${name} ${toBase64(bytes)}`);
    }
    lines.push("end", "");
    return lines.join("\n");
  }

  // The text to [[name, bytes]]; throws an Error saying what is wrong.
  function parse(text) {
    if (text.length > kMaxText) throw new Error("the saves' text is too long to be ours");
    // Pasted text may have gained a carriage return or lost the last newline.
    const lines = text.replace(/\r\n/g, "\n").replace(/\n+$/, "").split("\n");
    if (lines[0] !== kHeader) throw new Error(`this is no saves' text: its first line is not "${kHeader}"`);
    if (lines[lines.length - 1] !== "end") throw new Error("the saves' text is cut short: its last line is not \"end\"");
    const files = [];
    const seen = new Set();
    for (let i = 1; i < lines.length - 1; i++) {
      const m = /^file (\S+) ([A-Za-z0-9+/]*={0,2})$/.exec(lines[i]);
      if (!m) throw new Error(`line ${i + 1} of the saves' text is not "file NAME BASE64"`);
      const [, name, data] = m;
      if (!knownName(name)) throw new Error(`line ${i + 1}: "${name}" is not a file the game saves`);
      if (seen.has(name)) throw new Error(`line ${i + 1}: ${name} is there twice`);
      seen.add(name);
      let bytes;
      try {
        if (data.length % 4 !== 0) throw new Error("length");
        bytes = fromBase64(data);
      } catch (e) {
        throw new Error(`line ${i + 1}: the contents of ${name} are not base64`);
      }
      files.push([name, bytes]);
    }
    return files;
  }

  // The save folder `dir` of the module's file system as the text.
  function exportFolder(FS, dir) {
    let names = [];
    try {
      names = FS.readdir(dir);
    } catch (e) {
      /* nothing saved yet */
    }
    const files = names.filter(knownName).map((name) => [name, FS.readFile(`${dir}/${name}`)]);
    return format(files);
  }

  // Writes the text's files into `dir`; returns how many.
  function importFolder(FS, dir, text) {
    const files = parse(text);
    FS.mkdirTree(dir);
    for (const [name, bytes] of files) {
      const temp = `${dir}/.${name}.new`;
      FS.writeFile(temp, bytes);
      FS.rename(temp, `${dir}/${name}`);
    }
    return files.length;
  }

  return { format, parse, exportFolder, importFolder, knownName };
})();

if (typeof module === "object" && module.exports) module.exports = QuorvaleSaves;
