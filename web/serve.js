// A static server for build-web/site/ on 127.0.0.1, at a free port unless
// one is named: node web/serve.js SITE_DIR [PORT]. It prints the address.
// The browser tests and the benchmark start it the same way (serve()).
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const kTypes = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".json": "application/json",
  ".txt": "text/plain",
  ".bmp": "image/bmp",
  ".otf": "font/otf",
  ".ttf": "font/ttf",
  ".png": "image/png",
  ".zip": "application/zip",
  ".lzma": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
};

// `mounts`: { "/prefix/": folder } served beside the site (the tests' stories).
function serve(root, port = 0, mounts = {}) {
  root = path.resolve(root);
  const server = http.createServer((req, res) => {
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, "http://localhost").pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith("/")) name += "index.html";
    let base = root;
    for (const [prefix, folder] of Object.entries(mounts)) {
      if (name.startsWith(prefix)) {
        base = path.resolve(folder);
        name = name.slice(prefix.length - 1);
      }
    }
    const file = path.join(base, path.normalize(name));
    if (!file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.stat(file, (err, stat) => {
      if (err || !stat.isFile()) {
        res.writeHead(404, { "Content-Type": "text/plain" }).end("not found\n");
        return;
      }
      res.writeHead(200, {
        "Content-Type": kTypes[path.extname(file).toLowerCase()] || "application/octet-stream",
        "Content-Length": stat.size,
        "Cache-Control": "no-cache",
      });
      if (req.method === "HEAD") res.end();
      else fs.createReadStream(file).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once("error", reject);
    server.listen(port, "127.0.0.1", () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [root, port] = process.argv.slice(2);
  if (!root) {
    console.error("usage: node web/serve.js SITE_DIR [PORT]");
    process.exit(2);
  }
  serve(root, Number(port || 0)).then((server) => {
    console.log(`Quorvale is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops it)`);
  });
}
