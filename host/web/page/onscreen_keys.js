// The on-screen keys: a real button for each key the programs use, named (aria-label) as the
// headless scripts name keys. Pressing one sends the page's keyboard handler on the canvas the very
// events a physical key gives (keydown with the browser's key and code, keyup on release), so the
// program receives exactly the key word of that key. Shown at once on touch screens, and on request
// (the Keys button, or `keys=1` in the address) elsewhere.
"use strict";

// One key: the script's name (its accessible name), what its face shows, the browser's
// KeyboardEvent.key and .code, and a class that widens it.
function namedKey(name, face, key, code, size) {
  return { name, face, key, code, size: size || "" };
}
function letterKey(c) {
  return namedKey(c, c.toUpperCase(), c, "Key" + c.toUpperCase());
}
function digitKey(d) {
  return namedKey(d, d, d, "Digit" + d);
}

const onscreenKeyRows = [
  [namedKey("esc", "Esc", "Escape", "Escape", "wide"), ...Array.from({ length: 10 }, (_, i) =>
    namedKey("f" + (i + 1), "F" + (i + 1), "F" + (i + 1), "F" + (i + 1)))],
  [..."1234567890".split("").map(digitKey), namedKey("-", "-", "-", "Minus"), namedKey("+", "+", "+", "Equal"),
    namedKey("backspace", "\u232b", "Backspace", "Backspace", "wide")],
  [namedKey("tab", "Tab", "Tab", "Tab", "wide"), ..."qwertyuiop".split("").map(letterKey)],
  [..."asdfghjkl".split("").map(letterKey), namedKey(".", ".", ".", "Period"), namedKey("enter", "Enter", "Enter", "Enter", "wide")],
  [..."zxcvbnm".split("").map(letterKey), namedKey("home", "Home", "Home", "Home"), namedKey("up", "\u2191", "ArrowUp", "ArrowUp"),
    namedKey("end", "End", "End", "End")],
  [namedKey("pgup", "PgUp", "PageUp", "PageUp"), namedKey("pgdn", "PgDn", "PageDown", "PageDown"),
    namedKey("space", "Space", " ", "Space", "space"), namedKey("left", "\u2190", "ArrowLeft", "ArrowLeft"),
    namedKey("down", "\u2193", "ArrowDown", "ArrowDown"), namedKey("right", "\u2192", "ArrowRight", "ArrowRight")],
];

// Builds the keys into `panel`; their events go to `target` (the canvas). `toggle` shows and hides
// them; `onShown` is told after each change (the picture's room changed).
function startOnscreenKeys(panel, target, toggle, query, onShown) {
  const send = (type, key) => target.dispatchEvent(new KeyboardEvent(type, { key: key.key, code: key.code, bubbles: true, cancelable: true }));
  for (const row of onscreenKeyRows) {
    const line = document.createElement("div");
    line.className = "row";
    for (const key of row) {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = key.face;
      button.setAttribute("aria-label", key.name);
      if (key.size) button.className = key.size;
      let held = null;  // the pointer holding the key down
      const release = () => {
        if (held === null) return;
        held = null;
        button.classList.remove("held");
        send("keyup", key);
      };
      button.addEventListener("pointerdown", (e) => {
        e.preventDefault();  // keeps the focus on the canvas and makes no mouse events
        if (held !== null) return;
        held = e.pointerId;
        button.setPointerCapture(e.pointerId);
        button.classList.add("held");
        send("keydown", key);
      });
      button.addEventListener("pointerup", release);
      button.addEventListener("pointercancel", release);
      button.addEventListener("lostpointercapture", release);
      // Pressed from the keyboard or by assistive technology: a click that no pointer made.
      button.addEventListener("click", (e) => {
        if (e.detail !== 0 || held !== null) return;
        send("keydown", key);
        send("keyup", key);
      });
      line.append(button);
    }
    panel.append(line);
  }
  panel.addEventListener("contextmenu", (e) => e.preventDefault());
  panel.addEventListener("mousedown", (e) => e.preventDefault());

  const play = panel.parentElement;
  function show(shown) {
    panel.hidden = !shown;
    play.classList.toggle("with-keys", shown);
    toggle.setAttribute("aria-pressed", String(shown));
    onShown();
  }
  toggle.addEventListener("click", () => show(panel.hidden));
  const asked = query.get("keys");
  const touch = window.matchMedia("(pointer: coarse)").matches || navigator.maxTouchPoints > 0;
  show(asked === null ? touch : asked !== "0");
}
