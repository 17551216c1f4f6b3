// The page's own words, in the story's language: Japanese when the story
// played is (its scenario holds Japanese text), English otherwise. Elements
// carry their text's name in data-t; the messages the page makes itself are
// asked for by name.
"use strict";

const QuorvaleTexts = (() => {
  const kTexts = {
    en: {
      openFolder: "Open a data folder…",
      openZip: "Open a story (.zip)…",
      playDemo: "Play the demo",
      fullScreen: "Full screen (F4)",
      exportSaves: "Export saves…",
      importSaves: "Import saves…",
      privacy: "Your stories are read by this page in your browser: none of them leaves your machine. " +
        "You can also drop a folder or a zip on the picture.",
      footer: "Click the picture to go on; 見る look, 話す talk, 移動 move. Esc quits, F4 switches to full screen " +
        "and back. On a phone: a tap is a click, a long press the right button, a swipe down the backlog. " +
        "Saves and settings are kept in this browser, for each story: export them to keep them safe.",
      ended: "The game has ended.",
      playAgain: "Play again",
      loading: "Loading…",
      starting: "Starting…",
      reading: "Reading $1…",
      emptyFolder: "The folder chosen holds no files.",
      savesTitle: "Saves and settings of this story",
      savesExportNote: "Keep this text, or the file, to bring the saves back here or to another browser or " +
        "computer (quorvale --import-saves FILE).",
      savesImportNote: "Paste a saves' text, or choose a file; the story starts again from the saves.",
      download: "Download the file",
      copy: "Copy the text",
      chooseFile: "Choose a file…",
      doImport: "Import",
      close: "Close",
      imported: "$1 files imported.",
      speech: "Read aloud (V)",
      voice: "With the browser's voice",
      canvas: "The game",
      speechNote: "Click the picture or press Enter to go on; V reads the game aloud, into this page for your " +
        "screen reader, and with the browser's voice when asked; F1 lists the keys.",
      speechRegion: "What the game says",
    },
    ja: {
      openFolder: "データフォルダを開く…",
      openZip: "物語を開く (.zip)…",
      playDemo: "デモを遊ぶ",
      fullScreen: "全画面 (F4)",
      exportSaves: "セーブを書き出す…",
      importSaves: "セーブを読み込む…",
      privacy: "物語はこのページがブラウザの中で読みます。外へは送られません。" +
        "フォルダや zip を絵の上に落としても開けます。",
      footer: "絵をクリックすると進みます。見る・話す・移動。Esc で終了、F4 で全画面の切り替え。" +
        "スマートフォンでは、タップがクリック、長押しが右クリック、下へのスワイプが履歴です。" +
        "セーブと設定はこのブラウザに物語ごとに保存されます。失わないよう書き出しておけます。",
      ended: "ゲームは終わりました。",
      playAgain: "もう一度遊ぶ",
      loading: "読み込み中…",
      starting: "起動中…",
      reading: "$1 を読み込み中…",
      emptyFolder: "選んだフォルダにはファイルがありません。",
      savesTitle: "この物語のセーブと設定",
      savesExportNote: "このテキストかファイルを取っておけば、ここや別のブラウザ、パソコン" +
        " (quorvale --import-saves FILE) にセーブを戻せます。",
      savesImportNote: "セーブのテキストを貼り付けるか、ファイルを選んでください。物語はセーブから始まり直します。",
      download: "ファイルを保存",
      copy: "テキストをコピー",
      chooseFile: "ファイルを選ぶ…",
      doImport: "読み込む",
      close: "閉じる",
      imported: "$1 個のファイルを読み込みました。",
      speech: "読み上げ (V)",
      voice: "ブラウザの声で",
      canvas: "ゲーム",
      speechNote: "絵をクリックするか Enter で進みます。V で読み上げ: このページからスクリーンリーダーへ、" +
        "望めばブラウザの声でも読みます。F1 でキーの一覧。",
      speechRegion: "ゲームの言葉",
    },
  };
  let lang = "en";

  function text(name, arg) {
    const t = kTexts[lang][name] || kTexts.en[name] || name;
    return arg === undefined ? t : t.replace("$1", arg);
  }

  function apply() {
    document.documentElement.lang = lang;
    for (const e of document.querySelectorAll("[data-t]")) e.textContent = text(e.dataset.t);
    for (const e of document.querySelectorAll("[data-t-label]")) e.setAttribute("aria-label", text(e.dataset.tLabel));
  }

  // The page follows the story played.
  function follow(japanese) {
    const wanted = japanese ? "ja" : "en";
    if (wanted === lang) return;
    lang = wanted;
    apply();
  }

  function start() {
    apply();
  }

  return { text, follow, start, language: () => lang };
})();
