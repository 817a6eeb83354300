// Both programs' pages in a real browser: the system's chromium, headless, driven by puppeteer-core,
// on pages served from build/web on 127.0.0.1. Scripted runs on the virtual clock must leave the
// canvas equal, pixel for pixel, to the native headless host's snapshots of the same script; live
// runs must take typed keys, a click on the status bar and a dropped library.
//
// node page_tests.mjs WEB_DIR NATIVE_BUILD_DIR SOURCE_DIR
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { test, before, after } from "node:test";

import { launchBrowser, serveDirectory } from "./browser.mjs";
import { definePhoneTests } from "./phone_tests.mjs";

const [webDir, nativeDir, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
const gameData = path.join(sourceDir, "game/data");
const samples = path.join(sourceDir, "viewer/samples");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "web-page-tests-"));

let server;
let browser;

before(async () => {
  // Without the page build every page would wait for a program that never comes.
  for (const page of ["hoistel.html", "psdisplay.html"]) {
    assert.ok(fs.existsSync(path.join(webDir, page)), `${path.join(webDir, page)} is missing: run scripts/build-web.sh first`);
  }
  server = await serveDirectory(webDir);
  browser = await launchBrowser();
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  fs.rmSync(work, { recursive: true, force: true });
});

// Runs the native program on the headless host with `script` in a copy of the folder `dir` that the
// machine sees as C:\FILES, where the page starts the program; returns its output folder.
function nativeRun(name, program, dir, script, timeoutS) {
  const out = path.join(work, name);
  const root = path.join(work, name + "-c");
  fs.mkdirSync(out, { recursive: true });
  fs.cpSync(dir, path.join(root, "files"), { recursive: true });
  fs.writeFileSync(path.join(out, "script.txt"), script);
  const exe = path.join(nativeDir, program === "hoistel" ? "launch/hoistel" : "launch/psdisplay");
  try {
    execFileSync(exe, ["--pc-headless", `--pc-script=${out}/script.txt`, `--pc-out=${out}`,
      `--pc-timeout=${timeoutS}`, `--pc-drive=C:${root}`, `--pc-dir=${root}/files`], { stdio: "ignore" });
  } catch (e) {
    if (e.status !== 124) throw e;  // the scripts end on the time limit
  }
  return out;
}

function pngDataUrl(file) {
  return "data:image/png;base64," + fs.readFileSync(file).toString("base64");
}

// In the page: the pixels of an image given as a data URL, as [width, height, RGBA bytes].
async function definePageHelpers(page) {
  await page.evaluate(() => {
    window.decodePng = async (url) => {
      const blob = await (await fetch(url)).blob();
      const bitmap = await createImageBitmap(blob, { colorSpaceConversion: "none", premultiplyAlpha: "none" });
      const c = new OffscreenCanvas(bitmap.width, bitmap.height);
      const ctx = c.getContext("2d");
      ctx.drawImage(bitmap, 0, 0);
      return { width: bitmap.width, height: bitmap.height, data: ctx.getImageData(0, 0, bitmap.width, bitmap.height).data };
    };
    // The first pixels where two pictures differ inside `area` ([x1, y1, x2, y2], inclusive), or
    // a word on their sizes.
    window.differences = (a, b, area) => {
      if (a.width !== b.width || a.height !== b.height) return [`size ${a.width}x${a.height} vs ${b.width}x${b.height}`];
      const [x1, y1, x2, y2] = area || [0, 0, a.width - 1, a.height - 1];
      const found = [];
      for (let y = y1; y <= Math.min(y2, a.height - 1) && found.length < 5; ++y) {
        for (let x = x1; x <= Math.min(x2, a.width - 1) && found.length < 5; ++x) {
          const i = (y * a.width + x) * 4;
          if (a.data[i] !== b.data[i] || a.data[i + 1] !== b.data[i + 1] || a.data[i + 2] !== b.data[i + 2]) found.push(`(${x},${y})`);
        }
      }
      return found;
    };
    // The canvas the user sees, at the centre of each picture pixel's block (it holds the picture
    // scaled by whole numbers; the browser scales it smoothly to the page).
    window.viewPicture = () => {
      const p = document.getElementById("picture");
      const v = document.getElementById("screen");
      const all = v.getContext("2d").getImageData(0, 0, v.width, v.height).data;
      const kx = v.width / p.width;
      const ky = v.height / p.height;
      const data = new Uint8ClampedArray(p.width * p.height * 4);
      for (let y = 0; y < p.height; ++y) {
        for (let x = 0; x < p.width; ++x) {
          const from = (Math.floor((y + 0.5) * ky) * v.width + Math.floor((x + 0.5) * kx)) * 4;
          data.set(all.subarray(from, from + 4), (y * p.width + x) * 4);
        }
      }
      return { width: p.width, height: p.height, data, scale: [kx, ky] };
    };
    window.canvasPicture = () => {
      const c = document.getElementById("picture");
      return { width: c.width, height: c.height, data: c.getContext("2d").getImageData(0, 0, c.width, c.height).data };
    };
  });
}

// Opens the program's page running `script` on the virtual clock and waits for the run's end.
async function scriptedPage(program, script, timeoutS) {
  const page = await browser.newPage();
  const query = new URLSearchParams();
  query.set("script", script);
  query.append("pc", `--pc-timeout=${timeoutS}`);
  await page.goto(`${server.url}/${program}.html?${query}`);
  await page.waitForFunction(() => window.hostPage && window.hostPage.exitStatus !== null, { timeout: 60000 });
  await definePageHelpers(page);
  return page;
}

// The page's snapshot `name` (saved from its canvas) against the native one.
async function expectSameSnapshot(page, nativeOut, name) {
  const diff = await page.evaluate(async (name, expectedUrl) => {
    const bytes = window.hostPage.module.FS.readFile(`/run/out/${name}.png`);
    const url = URL.createObjectURL(new Blob([bytes], { type: "image/png" }));
    return window.differences(await window.decodePng(url), await window.decodePng(expectedUrl));
  }, name, pngDataUrl(path.join(nativeOut, `${name}.png`)));
  assert.deepEqual(diff, [], `${name} differs from the native snapshot at ${diff.join(" ")}`);
}

async function traceOf(page) {
  return page.evaluate(() => new TextDecoder().decode(window.hostPage.module.FS.readFile("/run/out/trace.txt")));
}

// From the title through Look mode and the mode menu to Type mode, then b typed and help opened.
const toTypeScript = `wait 3500
snap title
key space
wait 1900
snap look_card
key f4
wait 300
snap mode_menu
key down
wait 100
key enter
wait 800
snap type_ready
`;
const gameScript = `${toTypeScript}type b
wait 3000
snap type_b
key f1
wait 300
snap help
`;

test("the game's page on the virtual clock shows what the native headless host snaps", async () => {
  const native = nativeRun("game", "hoistel", gameData, gameScript, 12);
  const page = await scriptedPage("hoistel", gameScript, 12);
  for (const name of ["title", "look_card", "mode_menu", "type_ready", "type_b", "help"]) await expectSameSnapshot(page, native, name);
  assert.equal(await traceOf(page), fs.readFileSync(path.join(native, "trace.txt"), "utf8"));
  assert.equal(await page.evaluate(() => window.hostPage.exitStatus), 124);
  await page.close();
});

const viewerScript = `wait 200
snap selector
key down enter
wait 200
snap library_page
`;

test("the viewer's page on the virtual clock shows what the native headless host snaps", async () => {
  const native = nativeRun("viewer", "psdisplay", samples, viewerScript, 5);
  const page = await scriptedPage("psdisplay", viewerScript, 5);
  for (const name of ["selector", "library_page"]) await expectSameSnapshot(page, native, name);
  assert.equal(await traceOf(page), fs.readFileSync(path.join(native, "trace.txt"), "utf8"));
  await page.close();
});

// Opens the program's page live (real time, the page's own keys and mouse).
async function livePage(program) {
  const page = await browser.newPage();
  await page.goto(`${server.url}/${program}.html`);
  await page.waitForFunction(() => window.hostPage && window.hostPage.module, { timeout: 30000 });
  await definePageHelpers(page);
  return page;
}

// Waits until the canvas shows the native snapshot (inside `area` if given); fails with the
// differences of the last look when it does not within `timeoutMs`.
async function waitForPicture(page, nativeOut, name, area, timeoutMs = 15000) {
  await page.evaluate(async (name, url) => {
    window.expected = window.expected || {};
    window.expected[name] = await window.decodePng(url);
  }, name, pngDataUrl(path.join(nativeOut, `${name}.png`)));
  try {
    await page.waitForFunction((name, area) => window.differences(window.canvasPicture(), window.expected[name], area).length === 0,
      { timeout: timeoutMs, polling: 100 }, name, area);
  } catch {
    const diff = await page.evaluate((name, area) => window.differences(window.canvasPicture(), window.expected[name], area), name, area);
    assert.fail(`the canvas does not show ${name}: it differs at ${diff.join(" ")}`);
  }
}

// The page point over the mouse driver's position (x, y) on the canvas.
async function pagePoint(page, x, y) {
  return page.evaluate((x, y) => {
    const r = document.getElementById("screen").getBoundingClientRect();
    return [r.left + ((x + 0.5) / 640) * r.width, r.top + ((y + 0.5) / 200) * r.height];
  }, x, y);
}

// Parts of the screen that do not depend on the flag the Look mode shows (it comes at random):
// the mode's line at the bottom, the mode menu and the help window.
const lookBarArea = [0, 176, 639, 199];
const modeMenuArea = [256, 8, 432, 80];
const helpArea = [2, 8, 470, 120];

// The keyboard's names of the keys the script names.
const keyboardNames = { space: "Space", f4: "F4", down: "ArrowDown", enter: "Enter" };
const typeOnKeyboard = (page) => async (name) => page.keyboard.press(keyboardNames[name] || name);

// Goes from the title to Type mode as toTypeScript does, each key once the screen shows it is due;
// `press` presses a key by its script name.
async function liveToTypeMode(page, native, press = typeOnKeyboard(page)) {
  await waitForPicture(page, native, "title");
  await press("space");
  await waitForPicture(page, native, "look_card", lookBarArea);
  await press("f4");
  await waitForPicture(page, native, "mode_menu", modeMenuArea);
  await press("down");
  await press("enter");
  await waitForPicture(page, native, "type_ready");
}

test("keys typed in the game's page reach the game: in Type mode b shows BRAVO", async () => {
  const native = nativeRun("live_type", "hoistel", gameData, gameScript, 12);
  const page = await livePage("hoistel");
  await liveToTypeMode(page, native);
  await page.keyboard.type("b");
  await waitForPicture(page, native, "type_b");
  // The keys started the sound, and the flag's spoken name went out through Web Audio (only
  // blocks that are not silent are played, and the first one places the sound on its clock).
  await page.waitForFunction(() => {
    const audio = window.hostPage.module.hostAudio;
    return audio && audio.origin_s !== undefined;
  }, { timeout: 5000 });
  await page.close();
});

test("a click on the game's status bar opens help", async () => {
  // In Type mode the game only waits for keys and the mouse, so the click cannot fall on a
  // moment when it looks at neither (as while it speaks a flag's name in Look mode).
  const native = nativeRun("live_help", "hoistel", gameData, `${toTypeScript}click left 40 5\nwait 500\nsnap help_by_mouse\n`, 9);
  const page = await livePage("hoistel");
  await liveToTypeMode(page, native);
  const [x, y] = await pagePoint(page, 40, 5);
  await page.mouse.click(x, y);
  await waitForPicture(page, native, "help_by_mouse");
  await page.close();
});

test("a library dropped on the viewer's page opens in the viewer", async () => {
  const withAdded = path.join(work, "with_added");
  fs.cpSync(samples, withAdded, { recursive: true });
  fs.copyFileSync(path.join(samples, "HARBOUR.DAT"), path.join(withAdded, "ADDED.DAT"));
  fs.copyFileSync(path.join(samples, "HARBOUR.NAM"), path.join(withAdded, "ADDED.NAM"));
  const before = nativeRun("live_selector", "psdisplay", samples, "wait 200\nsnap selector\n", 2);
  // ADDED comes first in the list, where the bar starts.
  const native = nativeRun("live_drop", "psdisplay", withAdded, "wait 200\nsnap selector_added\nkey enter\nwait 300\nsnap added_page\n", 3);
  const page = await livePage("psdisplay");
  await waitForPicture(page, before, "selector");
  // The page shows the picture 4:3 through whole-number scaling.
  const shown = await page.evaluate(() => {
    const view = window.viewPicture();
    return { diff: window.differences(view, window.canvasPicture()), scale: view.scale };
  });
  assert.deepEqual(shown.diff, [], "the canvas on the page does not show the picture");
  assert.ok(Number.isInteger(shown.scale[0]) && Number.isInteger(shown.scale[1]), `scaled by ${shown.scale}`);
  await page.evaluate(async (files) => {
    const transfer = new DataTransfer();
    for (const [name, base64] of files) {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      transfer.items.add(new File([bytes], name));
    }
    document.getElementById("screen").dispatchEvent(new DragEvent("drop", { dataTransfer: transfer, bubbles: true, cancelable: true }));
  }, ["ADDED.DAT", "ADDED.NAM"].map((n) => [n, fs.readFileSync(path.join(withAdded, n)).toString("base64")]));
  await waitForPicture(page, native, "selector_added");
  await page.keyboard.press("Enter");
  await waitForPicture(page, native, "added_page");
  await page.close();
});

test("a live program's end is told as a scripted run's is: its exit status, and the page offers to run it again", async () => {
  const page = await livePage("psdisplay");
  const errors = [];
  page.on("pageerror", (e) => errors.push(String(e)));
  // The selector (which lists what earlier tests added to the page's folder) is up, and has slept.
  await page.waitForFunction(() => window.hostPage.firstPictureMs !== null && window.hostPage.module.hostSleeps > 0,
    { timeout: 15000 });
  assert.equal(await page.evaluate(() => window.hostPage.exitStatus), null, "the program has not ended yet");
  await page.keyboard.press("Escape");
  await page.waitForFunction(() => window.hostPage.exitStatus !== null, { timeout: 10000 });
  assert.equal(await page.evaluate(() => window.hostPage.exitStatus), 0);
  assert.match(await page.evaluate(() => document.getElementById("status").textContent), /psdisplay ended \(status 0\)/);
  await new Promise((r) => setTimeout(r, 200));
  assert.deepEqual(errors, [], "errors on the page");
  await page.close();
});

definePhoneTests({
  browser: () => browser,
  server: () => server,
  webDir,
  sourceDir,
  gameData,
  samples,
  work,
  nativeRun,
  definePageHelpers,
  waitForPicture,
  liveToTypeMode,
  toTypeScript,
  gameScript,
  viewerScript,
  lookBarArea,
  modeMenuArea,
});
