// Plays a script in real time in a program's page in the system's chromium (headless), for the
// realtime tests: serves build/web, opens PROGRAM.html with the script and `realtime`, waits
// until the page has written every snapshot named in SNAPS (comma-separated) into /run/out and
// the program has ended, and copies the snapshots into OUT_DIR. Prints "snapped" and then
// "exit STATUS" on the last lines when all came within TIMEOUT_S.
//   node tests/realtime/page_run.mjs WEB_DIR PROGRAM SCRIPT_FILE OUT_DIR TIMEOUT_S SNAPS [MACHINE OPTION...]
import fs from "node:fs";
import path from "node:path";

import { launchBrowser, serveDirectory } from "../web/browser.mjs";

const [webDir, program, scriptFile, outDir, timeoutS, snaps, ...machineOptions] = process.argv.slice(2);
const snapFiles = snaps.split(",").map((name) => name + ".png");
const script = fs.readFileSync(scriptFile, "utf8");
const query = new URLSearchParams({ script, realtime: "" });
for (const option of machineOptions) query.append("pc", option);

const server = await serveDirectory(path.resolve(webDir));
const browser = await launchBrowser();
let snapped = false;
let exitStatus = null;
try {
  const page = await browser.newPage();
  page.on("console", (m) => console.error("page: " + m.text()));
  page.on("pageerror", (e) => console.error("page error: " + e));
  await page.goto(`${server.url}/${program}.html?${query}`);
  // The page's clock is the tab's; a tab in the background would be slowed, so it is kept in front.
  await page.bringToFront();
  await page.waitForFunction((files) => {
    const m = window.hostPage && window.hostPage.module;
    if (!m || !m.FS.analyzePath("/run/out").exists) return false;
    const written = m.FS.readdir("/run/out");
    return files.every((f) => written.includes(f));
  }, { timeout: Number(timeoutS) * 1000, polling: 200 }, snapFiles);
  snapped = true;
  await page.waitForFunction(() => window.hostPage.exitStatus !== null, { timeout: Number(timeoutS) * 1000, polling: 200 });
  exitStatus = await page.evaluate(() => window.hostPage.exitStatus);
  const files = await page.evaluate(() => {
    const FS = window.hostPage.module.FS;
    const out = {};
    for (const name of FS.readdir("/run/out")) {
      if (name.endsWith(".png")) out[name] = Array.from(FS.readFile("/run/out/" + name));
    }
    return out;
  });
  fs.mkdirSync(outDir, { recursive: true });
  for (const [name, bytes] of Object.entries(files)) fs.writeFileSync(path.join(outDir, name), Buffer.from(bytes));
} catch (e) {
  console.error(String(e));
} finally {
  await browser.close();
  server.close();
}
console.log(snapped ? "snapped" : "not snapped");
console.log(exitStatus === null ? "not ended" : `exit ${exitStatus}`);
