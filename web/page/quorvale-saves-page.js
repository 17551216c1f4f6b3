// The page's export and import of the story's saves and settings: a dialog
// with the text to copy (or paste), and the same text as a file
// (comfort/saves_transfer.hpp says what it holds; the game's module makes
// and reads it).
"use strict";

const QuorvaleSavesPage = (() => {
  const T = (name, arg) => QuorvaleTexts.text(name, arg);

  function start(q, link, showError, restart) {
    const $ = (id) => document.getElementById(id);
    const dialog = $("saves");
    const area = $("saves-text");
    const setMode = (exporting) => {
      dialog.dataset.mode = exporting ? "export" : "import";
      $("saves-note").textContent = T(exporting ? "savesExportNote" : "savesImportNote");
      area.readOnly = exporting;
      $("saves-done").textContent = "";
      dialog.hidden = false;
    };

    $("export-saves").addEventListener("click", async () => {
      if (!link()) return;
      try {
        const text = await link().exportSaves();
        if (text === null) return;
        q.exported = text;
        area.value = text;
        setMode(true);
        area.select();
      } catch (e) {
        showError("Quorvale", `The saves could not be exported: ${e.message}`);
      }
    });
    $("import-saves").addEventListener("click", () => {
      if (!link()) return;
      area.value = "";
      setMode(false);
      area.focus();
    });
    $("saves-close").addEventListener("click", () => {
      dialog.hidden = true;
    });
    $("saves-copy").addEventListener("click", () => {
      area.select();
      if (navigator.clipboard) navigator.clipboard.writeText(area.value).catch(() => document.execCommand("copy"));
      else document.execCommand("copy");
    });
    $("saves-download").addEventListener("click", () => {
      const a = document.createElement("a");
      a.href = URL.createObjectURL(new Blob([area.value], { type: "text/plain" }));
      a.download = `${(document.title.split(" — ")[0] || "quorvale").replace(/[\\/:*?"<>|]/g, "_")}-saves.txt`;
      a.click();
      setTimeout(() => URL.revokeObjectURL(a.href), 1000);
    });
    $("saves-file").addEventListener("change", async (e) => {
      const file = e.target.files[0];
      e.target.value = "";
      if (file) area.value = await file.text();
    });
    $("saves-import").addEventListener("click", async () => {
      try {
        const count = await link().importSaves(area.value);
        $("saves-done").textContent = T("imported", count);
        q.imported = count;
        restart();
      } catch (e) {
        $("saves-done").textContent = e.message;
      }
    });
  }

  return { start };
})();
