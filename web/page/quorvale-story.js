// A story as one zip: from the address (?story=URL), picked, dropped or
// opened from the desktop (file handlers). Its files are handed to the game
// as a picked folder's are; its saves are keyed as the same folder's would be,
// so a story moved from a folder into a zip of the same name keeps its saves.
// Used by quorvale-page.js.
"use strict";

const QuorvaleStory = (() => {
  const F = QuorvaleFiles;

  const isZipName = (name) => /\.zip$/i.test(name);

  // The story in a zip: { files: [[path inside the story, bytes]], key,
  // name, japanese }. Throws an Error naming `shown` and what is wrong.
  async function fromZip(bytes, shown) {
    const all = await QuorvaleZip.unzip(bytes, shown);
    if (!all.length) throw new QuorvaleZip.ZipError(`${shown}: the zip holds no files`);
    const listed = all.map((f) => ({ path: f.path, size: f.bytes.length, bytes: f.bytes }));
    const { root, chosen, name } = F.dataFolder(listed);
    // Files at the top of the zip: the story is named as its zip.
    const storyName = root ? name : shown.split("/").pop().replace(/\.zip$/i, "") || "story";
    const files = chosen.map((f) => [f.path.slice(root.length), f.bytes]);
    const key = F.folderKey(storyName, files.map(([p, b]) => ({ path: `${storyName}/${p}`, size: b.length })));
    return { files, key, name: storyName, japanese: isJapanese(files) };
  }

  // A story is Japanese when its scenario holds Shift-JIS characters of two
  // bytes (the original's always do).
  function isJapanese(files) {
    const scene = files.find(([p]) => p.toLowerCase() === "scene1.txt");
    if (!scene) return false;
    const bytes = scene[1];
    for (let i = 0; i + 1 < bytes.length; i++) {
      const b = bytes[i];
      if ((b >= 0x81 && b <= 0x9f) || (b >= 0xe0 && b <= 0xfc)) return true;
    }
    return false;
  }

  // The story named in the page's address, as an absolute URL; null when none.
  function addressStory(search) {
    const wanted = new URLSearchParams(search).get("story");
    if (!wanted) return null;
    return new URL(wanted, location.href).href;
  }

  // Reads a story from a URL, telling how many bytes came. The message of a
  // failure says what to do about it.
  async function fetchStory(url, onBytes) {
    try {
      return await F.fetchBytes(url, onBytes);
    } catch (e) {
      const why = e instanceof TypeError ?
        "the address cannot be reached, or its server does not let other sites read it (CORS)" : e.message;
      throw new Error(`The story at ${url} could not be loaded: ${why}`);
    }
  }

  return { fromZip, isJapanese, isZipName, addressStory, fetchStory };
})();
