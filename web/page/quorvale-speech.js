// The game read aloud in the browser: what the game says (each line once,
// the place entered, the command bar, the menus, the errors) comes from its
// worker and goes into a visually hidden live region, which the player's own
// screen reader speaks; on the player's word, the browser's voice speaks it
// too, a Japanese one where the browser has one. The page's switch turns the
// game's reading on and off as its own key does.
"use strict";

const QuorvaleSpeech = (() => {
  // Utterances kept in the region: enough for a screen reader's review of
  // what was just said, without the region growing through a whole story.
  const kKept = 20;
  // ... and in the page's record of it, for the tests.
  const kRecorded = 500;
  const kVoiceKey = "quorvale.voice";

  let region = null;
  let speechBox = null;
  let voiceBox = null;
  let q = null; // the page's state (quorvale-page.js)
  let toggle = null; // asks the game to turn its reading on or off
  let voice = null; // the browser's Japanese voice, once its voices are known

  const synthesis = () => (typeof speechSynthesis === "object" ? speechSynthesis : null);

  function pickVoice() {
    const s = synthesis();
    if (!s) return;
    const voices = s.getVoices();
    voice = voices.find((v) => /^ja([-_]|$)/i.test(v.lang)) || null;
  }

  function voiceOn() {
    return voiceBox.checked && synthesis() !== null;
  }

  function record(what) {
    q.spoken.push(what);
    if (q.spoken.length > kRecorded) q.spoken.splice(0, q.spoken.length - kRecorded);
  }

  function speak(text) {
    record(text);
    const p = document.createElement("p");
    p.lang = "ja";
    p.textContent = text;
    region.append(p);
    while (region.childElementCount > kKept) region.firstElementChild.remove();
    if (!voiceOn()) return;
    const u = new SpeechSynthesisUtterance(text);
    // Without a Japanese voice the browser still reads it as Japanese as
    // best it can, rather than spelling it out in another language.
    u.lang = voice ? voice.lang : "ja-JP";
    if (voice) u.voice = voice;
    synthesis().speak(u);
  }

  // The player went on: what was being said gives way, in the region too,
  // so that a screen reader reviewing it finds only what now shows.
  function cancel() {
    record("[cancel]");
    region.replaceChildren();
    if (synthesis()) synthesis().cancel();
  }

  // The game says whether it reads aloud; the page's switch follows.
  function state(on) {
    q.speechOn = on;
    speechBox.checked = on;
    if (!on && synthesis()) synthesis().cancel();
  }

  // page: { state, toggle(): asks the game to turn reading aloud on or off }
  function start({ state: pageState, toggle: asked }) {
    q = pageState;
    q.spoken = [];
    q.speechOn = false;
    region = document.getElementById("speech");
    speechBox = document.getElementById("speech-on");
    voiceBox = document.getElementById("speech-voice");
    toggle = asked;
    try {
      voiceBox.checked = localStorage.getItem(kVoiceKey) === "on";
    } catch (e) {
      /* no storage: the voice starts off */
    }
    const s = synthesis();
    if (s) {
      pickVoice();
      s.addEventListener("voiceschanged", pickVoice);
    } else {
      voiceBox.disabled = true;
    }
    speechBox.addEventListener("change", () => {
      // The game answers with its state, which sets the switch.
      const wanted = speechBox.checked;
      speechBox.checked = q.speechOn;
      if (wanted !== q.speechOn && q.running) toggle();
    });
    voiceBox.addEventListener("change", () => {
      try {
        localStorage.setItem(kVoiceKey, voiceBox.checked ? "on" : "off");
      } catch (e) {
        /* kept for this visit only */
      }
      if (!voiceBox.checked && synthesis()) synthesis().cancel();
      // Asking for the voice asks for the reading.
      if (voiceBox.checked && !q.speechOn && q.running) toggle();
    });
  }

  return { start, speak, cancel, state };
})();
