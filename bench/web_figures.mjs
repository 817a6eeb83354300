// Figures of the browser build, printed (never a pass or a fail): the time from navigation to the
// game's first picture (its title) on 127.0.0.1, the CPU the tab costs while the game waits in Type
// mode, and what each program's page moves (.wasm, .js, .data and the page's own files, plain and
// gzip). Needs build/web (bash scripts/build-web.sh)
// and tests/web/node_modules (npm ci --prefix tests/web):
//   node bench/web_figures.mjs [build/web]
import fs from "node:fs";
import path from "node:path";

import { launchBrowser, serveDirectory } from "../tests/web/browser.mjs";

const webDir = path.resolve(process.argv[2] || "build/web");
const loads = 5;
const idleWarmUpMs = 2000;
const idleMeasureMs = 10000;

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function firstPictureMs(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.hostPage && window.hostPage.firstPictureMs !== null, { timeout: 30000 });
  const ms = await page.evaluate(() => window.hostPage.firstPictureMs);
  await page.close();
  return ms;
}

// CPU seconds so far of each of chromium's processes, by process id, and the renderer's ids.
async function processCpu(systemInfo) {
  const { processInfo } = await systemInfo.send("SystemInfo.getProcessInfo");
  return processInfo;
}

async function typeModeIdle(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.hostPage && window.hostPage.firstPictureMs !== null, { timeout: 30000 });
  await sleep(3500);  // the title's motto
  await page.keyboard.press("Space");
  await sleep(500);
  await page.keyboard.press("F4");
  await sleep(300);
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("Enter");
  await sleep(idleWarmUpMs);
  const tab = await page.createCDPSession();
  await tab.send("Performance.enable");
  const systemInfo = await browser.target().createCDPSession();
  const metric = async () => (await tab.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const sleeps = () => page.evaluate(() => window.hostPage.module.hostSleeps || 0);
  const frames = () => page.evaluate(() => window.hostPage.frames);
  const frames0 = await frames();
  const sleeps0 = await sleeps();
  const tasks0 = await metric();
  const cpu0 = await processCpu(systemInfo);
  const t0 = performance.now();
  await sleep(idleMeasureMs);
  const tasks1 = await metric();
  const cpu1 = await processCpu(systemInfo);
  const wallS = (performance.now() - t0) / 1000;
  const wakesPerS = ((await sleeps()) - sleeps0) / wallS;
  const framesPerS = ((await frames()) - frames0) / wallS;
  const byType = {};
  for (const p of cpu1) {
    const before = cpu0.find((q) => q.id === p.id);
    byType[p.type] = (byType[p.type] || 0) + (p.cpuTime - (before ? before.cpuTime : 0));
  }
  await page.close();
  return { wakesPerS, framesPerS, tabMainThread: (tasks1 - tasks0) / wallS, byType: Object.fromEntries(Object.entries(byType).map(([k, v]) => [k, v / wallS])) };
}

const server = await serveDirectory(webDir);
const browser = await launchBrowser();
try {
  const url = `${server.url}/hoistel.html`;
  const times = [];
  for (let i = 0; i < loads; ++i) times.push(await firstPictureMs(browser, url));
  console.log(`load to the title's first picture: first ${times[0].toFixed(0)} ms, median of ${loads} ${median(times).toFixed(0)} ms` +
    ` (all: ${times.map((t) => t.toFixed(0)).join(" ")})`);

  const idle = await typeModeIdle(browser, url);
  console.log(`CPU while the game waits in Type mode, over ${idleMeasureMs / 1000} s: the tab's main thread ` +
    `${(idle.tabMainThread * 100).toFixed(2)} % of a core; chromium's processes: ` +
    Object.entries(idle.byType).map(([type, share]) => `${type} ${(share * 100).toFixed(2)} %`).join(", ") +
    `; the program slept and woke ${idle.wakesPerS.toFixed(1)} times a second and drew ${idle.framesPerS.toFixed(1)} frames a second`);

  // What each page moves: its .wasm, .js and .data and the page's own files, as built and as the
  // gzip copies beside them (which scripts/serve-web.sh sends).
  const pageOwnFiles = ["web_page.js", "onscreen_keys.js", "user_files.js", "style.css"];
  for (const program of ["hoistel", "psdisplay"]) {
    const files = [`${program}.wasm`, `${program}.js`, `${program}.data`, `${program}.html`, ...pageOwnFiles];
    const size = (name) => (fs.existsSync(path.join(webDir, name)) ? fs.statSync(path.join(webDir, name)).size : 0);
    const packed = (name) => (fs.existsSync(path.join(webDir, name + ".gz")) ? size(name + ".gz") : size(name));
    const total = files.reduce((sum, f) => sum + size(f), 0);
    const totalPacked = files.reduce((sum, f) => sum + packed(f), 0);
    const page = pageOwnFiles.reduce((sum, f) => sum + size(f), size(`${program}.html`));
    const pagePacked = pageOwnFiles.reduce((sum, f) => sum + packed(f), packed(`${program}.html`));
    console.log(`${program}: .wasm ${size(program + ".wasm")} (gzip ${packed(program + ".wasm")}) + .js ${size(program + ".js")}` +
      ` (gzip ${packed(program + ".js")}) + .data ${size(program + ".data")} (gzip ${packed(program + ".data")}) + page ${page}` +
      ` (gzip ${pagePacked}) = ${total} bytes (${(total / 1024).toFixed(0)} KiB), gzip ${totalPacked} bytes (${(totalPacked / 1024).toFixed(0)} KiB)`);
  }
} finally {
  await browser.close();
  server.close();
}
