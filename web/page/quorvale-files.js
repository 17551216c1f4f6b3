// The page's files: data downloaded with a count of its bytes, the player's
// folders (picked or dropped) and where their data folder is, and the
// module's file system (MEMFS) they are written into. Used by
// quorvale-page.js.
"use strict";

const QuorvaleFiles = (() => {
  // Reads a URL whole, telling how many bytes came.
  async function fetchBytes(url, onBytes) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(`${url}: ${response.status} ${response.statusText}`);
    if (!response.body) {
      const whole = new Uint8Array(await response.arrayBuffer());
      onBytes(whole.length);
      return whole;
    }
    const reader = response.body.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      length += value.length;
      onBytes(value.length);
    }
    const whole = new Uint8Array(length);
    let offset = 0;
    for (const p of parts) {
      whole.set(p, offset);
      offset += p.length;
    }
    return whole;
  }

  function writeFile(FS, path, bytes) {
    FS.mkdirTree(path.slice(0, path.lastIndexOf("/")));
    FS.writeFile(path, bytes);
  }

  function removeTree(FS, path) {
    let stat;
    try {
      stat = FS.stat(path);
    } catch (e) {
      return;
    }
    if (!FS.isDir(stat.mode)) {
      FS.unlink(path);
      return;
    }
    for (const name of FS.readdir(path)) {
      if (name !== "." && name !== "..") removeTree(FS, `${path}/${name}`);
    }
    FS.rmdir(path);
  }

  // A short name for a folder's saves: its name, file count and size.
  function folderKey(name, files) {
    let h = 2166136261;
    const text = `${name}|${files.length}|${files.reduce((n, f) => n + f.size, 0)}|` +
      files.map((f) => f.path.toLowerCase()).sort().join("|");
    for (let i = 0; i < text.length; i++) h = Math.imul(h ^ text.charCodeAt(i), 16777619) >>> 0;
    const safe = name.replace(/[^A-Za-z0-9_-]/g, "_").slice(0, 32) || "folder";
    return `${safe}-${h.toString(16)}`;
  }

  // The player's files: [{ path: "Folder/sub/name.bmp", size, read() }]. The
  // data folder is the shallowest folder holding scene1.txt (in any case);
  // without one, the folder chosen.
  function dataFolder(files) {
    const dirOf = (p) => (p.includes("/") ? p.slice(0, p.lastIndexOf("/") + 1) : "");
    let root = null;
    for (const f of files) {
      const base = f.path.slice(f.path.lastIndexOf("/") + 1).toLowerCase();
      if (base !== "scene1.txt") continue;
      const dir = dirOf(f.path);
      if (root === null || dir.split("/").length < root.split("/").length) root = dir;
    }
    if (root === null) {
      const first = files[0].path;
      root = first.includes("/") ? first.slice(0, first.indexOf("/") + 1) : "";
    }
    const chosen = files.filter((f) => f.path.startsWith(root));
    const name = root.replace(/\/$/, "").split("/").pop() || "folder";
    return { root, chosen, name };
  }

  // Dropped folders, walked through the browser's entries.
  async function droppedFiles(entry, prefix, out) {
    if (entry.isFile) {
      const file = await new Promise((resolve, reject) => entry.file(resolve, reject));
      out.push({ path: prefix + entry.name, size: file.size, read: () => file.arrayBuffer() });
      return;
    }
    const reader = entry.createReader();
    for (;;) {
      const batch = await new Promise((resolve, reject) => reader.readEntries(resolve, reject));
      if (!batch.length) break;
      for (const child of batch) await droppedFiles(child, `${prefix}${entry.name}/`, out);
    }
  }
  return { fetchBytes, writeFile, removeTree, folderKey, dataFolder, droppedFiles };
})();
