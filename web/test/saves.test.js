// The saves' text under node: what is written reads back the same, and each
// kind of text that is not ours is refused whole, saying why. Run by
// scripts/web.sh test.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert/strict");
const S = require("../page/quorvale-saves.js");

const save = Uint8Array.from([113, 0, 255, 10, 130, 160]);
const settings = new TextEncoder().encode("[window]\nfull_screen = 0\n");

test("the text holds every file, sorted, and reads back byte for byte", () => {
  const text = S.format([["settings.ini", settings], ["save-0123456789abcdef.txt", save]]);
  assert.equal(text, "quorvale-saves 1\nfile save-0123456789abcdef.txt cQD/CoKg\n" +
    `file settings.ini ${Buffer.from(settings).toString("base64")}\nend\n`);
  const back = S.parse(text);
  assert.deepEqual(back.map(([n, b]) => [n, Buffer.from(b)]),
    [["save-0123456789abcdef.txt", Buffer.from(save)], ["settings.ini", Buffer.from(settings)]]);
  // Pasted through a mail or a chat: carriage returns, no last newline.
  assert.equal(S.parse(text.replace(/\n/g, "\r\n").trimEnd()).length, 2);
  assert.deepEqual(S.parse("quorvale-saves 1\nend\n"), []);
});

test("texts that are not ours are refused, each with its reason", () => {
  const cases = [
    ["", /first line is not "quorvale-saves 1"/],
    ["quorvale-saves 2\nend\n", /first line is not/],
    ["quorvale-saves 1\nfile settings.ini AAAA\n", /cut short/],
    ["quorvale-saves 1\nfile ../settings.ini AAAA\nend\n", /"\.\.\/settings\.ini" is not a file the game saves/],
    ["quorvale-saves 1\nfile passwd AAAA\nend\n", /"passwd" is not a file the game saves/],
    ["quorvale-saves 1\nfile settings.ini AAA\nend\n", /contents of settings\.ini are not base64/],
    ["quorvale-saves 1\nfile settings.ini AAAA\nfile settings.ini AAAA\nend\n", /there twice/],
    ["quorvale-saves 1\nfile settings.ini\nend\n", /line 2 .* not "file NAME BASE64"/],
  ];
  for (const [text, message] of cases) assert.throws(() => S.parse(text), message, JSON.stringify(text));
});
