// The page around a program: starts the program's module on a canvas of the display's own
// resolution, shows it in a second canvas scaled to 4:3 (sharp: by whole numbers to an intermediate
// size, then smoothly to the page), passes the page's keys and mouse on that canvas to the browser
// host (host/web/web_host.cpp) as queued events,
// starts sound on the first click or key, and puts the user's files into the folder the program
// starts in (keeping them in the browser's storage, user_files.js). The on-screen keys
// (onscreen_keys.js) feed the same keyboard handler; a service worker (sw.js) keeps every file of
// both pages for use offline. A query `script=TEXT` runs the program on the headless host's
// virtual clock with that script instead (its snapshots are drawn into the canvas and saved in
// /run/out); with `realtime` as well, the program runs live and plays the script against the real
// clock (see scriptArguments). `pc=OPTION` (repeatable) adds a machine option. window.hostPage
// tells tests and benchmarks what happened.
"use strict";

const HostEvent = { keyDown: 1, keyUp: 2, mouseMove: 3, buttonDown: 4, buttonUp: 5, focusLost: 6, showAgain: 7 };
const programFolder = "/files";
const runFolder = "/run";
const audioRateHz = 48000;

// The keys whose browser meaning (help, search, focus moves, scrolling, going back) is held back
// while the canvas has the focus, because the programs use them.
function keyForProgram(e) {
  if (e.metaKey) return false;
  if (e.key === "F11" || e.key === "F12") return false;
  if (e.ctrlKey && !e.altKey && e.key.length === 1 && !/[a-z]/i.test(e.key)) return false;
  return true;
}

// The machine options that run `script` (null: none): written into /run, its snapshots into
// /run/out; on the headless host's virtual clock, or, with `realtime` in the query, live on the
// page against the real clock, the page's own keys and mouse still reaching the program.
function scriptArguments(FS, query, script) {
  if (script === null) return [];
  FS.mkdir(runFolder);
  FS.mkdir(runFolder + "/out");
  FS.writeFile(runFolder + "/script.txt", script);
  const args = ["--pc-script=" + runFolder + "/script.txt", "--pc-out=" + runFolder + "/out"];
  return query.has("realtime") ? args : ["--pc-headless", ...args];
}

// The largest 4:3 rectangle in `room` device pixels.
function shownSize(roomW, roomH) {
  const w = Math.max(1, Math.floor(Math.min(roomW, (roomH * 4) / 3)));
  return [w, Math.max(1, Math.floor((w * 3) / 4))];
}

// The intermediate size of a `width` x `height` picture shown at `shown`: scaled by whole numbers
// across and down, each the smallest that reaches the shown size, so that the smooth scaling that
// follows only ever shrinks a little.
const maxIntermediateSide = 8192;
function intermediateSize(width, height, [shownW, shownH]) {
  const kx = Math.max(1, Math.ceil(shownW / width));
  const ky = Math.max(1, Math.ceil(shownH / height));
  return [Math.min(maxIntermediateSide, kx * width), Math.min(maxIntermediateSide, ky * height)];
}

function startPage(factory, programName, restartOnFiles) {
  const picture = document.getElementById("picture");  // the program's own (tests read it)
  const canvas = document.getElementById("screen");     // what the user sees, types and clicks on
  const stage = document.getElementById("stage");
  const status = document.getElementById("status");
  const query = new URLSearchParams(location.search);
  const script = query.get("script");
  const virtualClock = script !== null && !query.has("realtime");
  const page = (window.hostPage = { frames: 0, firstPictureMs: null, exitStatus: null, runs: 0, module: null });
  const userFiles = new Map();  // name -> bytes, kept for every run of the program
  const keptFiles = openUserFiles(programName);  // the files the user added, in the browser's storage
  const addedNames = new Set();  // their names
  let audio = null;

  function layout() {
    const dpr = window.devicePixelRatio || 1;
    const shown = shownSize(stage.clientWidth * dpr, stage.clientHeight * dpr);
    canvas.style.width = shown[0] / dpr + "px";
    canvas.style.height = shown[1] / dpr + "px";
    const [w, h] = intermediateSize(picture.width, picture.height, shown);
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    show();
  }
  function show() {
    const view = canvas.getContext("2d");
    view.imageSmoothingEnabled = false;
    view.drawImage(picture, 0, 0, canvas.width, canvas.height);
  }
  new ResizeObserver(layout).observe(stage);

  function send(kind, numbers, code, key) {
    const m = page.module;
    if (!m || virtualClock) return;
    m.hostEvents.push({ kind, numbers, code, key });
    if (m.wakeHost) m.wakeHost();
  }

  function startAudio() {
    if (audio || virtualClock) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context({ sampleRate: audioRateHz });
    if (page.module) page.module.hostAudio = { context: audio, origin_s: undefined };
  }

  canvas.addEventListener("keydown", (e) => {
    startAudio();
    if (!keyForProgram(e)) return;
    e.preventDefault();
    send(HostEvent.keyDown, [e.ctrlKey ? 1 : 0, e.altKey && !e.getModifierState("AltGraph") ? 1 : 0, e.repeat ? 1 : 0, 0], e.code, e.key);
  });
  canvas.addEventListener("keyup", (e) => {
    if (keyForProgram(e)) e.preventDefault();
    send(HostEvent.keyUp, [0, 0, 0, 0], e.code, e.key);
  });
  canvas.addEventListener("blur", () => send(HostEvent.focusLost, [0, 0, 0, 0]));

  // The mouse driver's coordinates (0-639 across, 0-199 down in every mode) of a page point.
  function driverPoint(e) {
    const r = canvas.getBoundingClientRect();
    const x = Math.floor(((e.clientX - r.left) / r.width) * 640);
    const y = Math.floor(((e.clientY - r.top) / r.height) * 200);
    return [Math.min(639, Math.max(0, x)), Math.min(199, Math.max(0, y))];
  }
  canvas.addEventListener("mousemove", (e) => send(HostEvent.mouseMove, [...driverPoint(e), 0, 0]));
  canvas.addEventListener("mousedown", (e) => {
    canvas.focus();
    startAudio();
    e.preventDefault();
    send(HostEvent.buttonDown, [...driverPoint(e), e.button, 0]);
  });
  window.addEventListener("mouseup", (e) => send(HostEvent.buttonUp, [...driverPoint(e), e.button, 0]));
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());

  document.getElementById("fullscreen").addEventListener("click", () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else stage.requestFullscreen().then(() => canvas.focus());
  });

  // The user's files: kept by name and written into the program's folder of every run.
  async function addFiles(files) {
    for (const file of files) {
      const name = file.name.replace(/[\\/]/g, "_");
      if (name === "" || name === "." || name === "..") continue;
      const bytes = new Uint8Array(await file.arrayBuffer());
      userFiles.set(name, bytes);
      addedNames.add(name);
      await keptFiles.put(name, bytes);
    }
    if (page.module && page.module.FS) {
      for (const [name, bytes] of userFiles) page.module.FS.writeFile(programFolder + "/" + name, bytes);
    }
    page.filesAdded = (page.filesAdded || 0) + files.length;
    if (restartOnFiles) run();
    if (!fileList.hidden) listFiles();
    canvas.focus();
  }

  // Takes a file the user added away: from the browser's storage, from the program's folder and
  // from every later run.
  async function removeFile(name) {
    addedNames.delete(name);
    userFiles.delete(name);
    await keptFiles.remove(name);
    const FS = page.module && page.module.FS;
    if (FS) {
      try {
        FS.unlink(programFolder + "/" + name);
      } catch {
        // the program removed it itself
      }
    }
    if (restartOnFiles) run();
    listFiles();
  }
  const picker = document.getElementById("open-files");
  document.getElementById("open").addEventListener("click", () => picker.click());
  picker.addEventListener("change", () => addFiles([...picker.files]));
  document.addEventListener("dragover", (e) => e.preventDefault());
  document.addEventListener("drop", (e) => {
    e.preventDefault();
    if (e.dataTransfer && e.dataTransfer.files.length > 0) addFiles([...e.dataTransfer.files]);
  });

  // Every file in the program's folder, to download (the program may have written some); each file
  // the user added has a button that removes it.
  const fileList = document.getElementById("file-list");
  function listFiles() {
    const list = fileList;
    list.replaceChildren();
    const FS = page.module && page.module.FS;
    if (!FS) return;
    for (const name of FS.readdir(programFolder).filter((n) => n !== "." && n !== "..").sort()) {
      const path = programFolder + "/" + name;
      if (!FS.isFile(FS.stat(path).mode)) continue;
      const a = document.createElement("a");
      a.href = URL.createObjectURL(new Blob([FS.readFile(path)]));
      a.download = name;
      a.textContent = name;
      const item = document.createElement("li");
      item.append(a);
      if (addedNames.has(name)) {
        const remove = document.createElement("button");
        remove.textContent = "Remove";
        remove.setAttribute("aria-label", "Remove " + name);
        remove.addEventListener("click", () => removeFile(name));
        item.append(remove);
      }
      list.append(item);
    }
  }
  document.getElementById("files").addEventListener("click", () => {
    fileList.hidden = !fileList.hidden;
    if (!fileList.hidden) listFiles();
  });

  // Starts a fresh run of the program; the one before it, if any, is left asleep for good.
  async function run() {
    const before = page.module;
    if (before) {
      // What the program's folder holds now (the program may have written in it) goes on.
      for (const name of before.FS.readdir(programFolder)) {
        const path = programFolder + "/" + name;
        if (before.FS.isFile(before.FS.stat(path).mode)) userFiles.set(name, before.FS.readFile(path));
      }
      for (const name of userFiles.keys()) {
        if (!before.FS.analyzePath(programFolder + "/" + name).exists) userFiles.delete(name);
      }
      before.hostEvents = [];
      before.retired = true;
    }
    const runNumber = ++page.runs;
    page.exitStatus = null;
    status.textContent = "";
    const m = await factory({
      canvas: picture,
      pointerCanvas: canvas,
      hostEvents: [],
      hostAudio: audio ? { context: audio, origin_s: undefined } : null,
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onCanvasResized: layout,
      onFrameShown: () => {
        if (m.retired) return;
        show();
        ++page.frames;
        if (page.firstPictureMs === null && !canvasIsBlank()) page.firstPictureMs = performance.now();
      },
      onExit: (code) => {
        if (page.runs !== runNumber) return;
        page.exitStatus = code;
        status.textContent = programName + " ended (status " + code + "). ";
        const again = document.createElement("button");
        again.textContent = "Run again";
        again.addEventListener("click", () => { run(); canvas.focus(); });
        status.append(again);
      },
    });
    if (page.runs !== runNumber) return;
    page.module = m;
    for (const [name, bytes] of userFiles) m.FS.writeFile(programFolder + "/" + name, bytes);
    const args = [...query.getAll("pc"), "--pc-dir=" + programFolder, ...scriptArguments(m.FS, query, script)];
    args.push(...query.getAll("arg"));
    canvas.focus();
    m.callMain(args);
  }

  function canvasIsBlank() {
    const pixels = picture.getContext("2d").getImageData(0, 0, picture.width, picture.height).data;
    for (let i = 4; i < pixels.length; i += 4) {
      if (pixels[i] !== pixels[0] || pixels[i + 1] !== pixels[1] || pixels[i + 2] !== pixels[2]) return false;
    }
    return true;
  }

  page.addFiles = addFiles;
  page.removeFile = removeFile;
  page.run = run;
  startOnscreenKeys(document.getElementById("keys"), canvas, document.getElementById("keys-toggle"), query, () => {
    layout();
    canvas.focus();
  });
  keepPagesOffline();
  layout();
  return keptFiles.all().then((kept) => {
    for (const [name, bytes] of kept) {
      userFiles.set(name, bytes);
      addedNames.add(name);
    }
    page.keptFiles = kept.length;
    return run();
  });
}

// Registers the service worker that keeps both pages' files (not for pages opened from files,
// where browsers allow none).
function keepPagesOffline() {
  if (!("serviceWorker" in navigator) || location.protocol === "file:") return;
  navigator.serviceWorker.register("sw.js").catch((e) => console.warn("no offline copy: " + e.message));
}
