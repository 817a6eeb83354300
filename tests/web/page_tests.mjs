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

const [webDir, nativeDir, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
const gameData = path.join(sourceDir, "game/data");
const samples = path.join(sourceDir, "viewer/samples");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "web-page-tests-"));

let server;
let browser;

before(async () => {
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
  const exe = path.join(nativeDir, program === "hoistel" ? "game/hoistel" : "viewer/psdisplay");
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
    window.canvasPicture = () => {
      const c = document.getElementById("screen");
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

const gameScript = `wait 3500
snap title
key space
wait 1900
snap look_card
key f4
wait 300
key down
wait 100
key enter
wait 800
type b
wait 3000
snap type_b
key f1
wait 300
snap help
`;

test("the game's page on the virtual clock shows what the native headless host snaps", async () => {
  const native = nativeRun("game", "hoistel", gameData, gameScript, 12);
  const page = await scriptedPage("hoistel", gameScript, 12);
  for (const name of ["title", "look_card", "type_b", "help"]) await expectSameSnapshot(page, native, name);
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
