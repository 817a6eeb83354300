// Both DOS executables on a second PC nobody here wrote: the DOSBox-X engine of the npm package
// "emulators", run in node with no window. As in the DOSBox test, each scenario runs on the
// headless host with snapshots first, then in the engine, where the same keys are typed once the
// screen before them is there, and every frame must equal its snapshot pixel for pixel
// (TESTAID.COM gives the graphics text the machine's own font and fixes the clock that seeds the
// game's random letters); the text screen the program left (SCREEN.COM) and its exit code follow.
// Two more PCs: one without a mouse driver (the engine's int 33h is a stub that answers no
// reset), where the game must offer no mouse and its menus work by keys; and a slow one.
//   node engine_tests.mjs SCENARIO BINARY_DIR SOURCE_DIR DOS_EXECUTABLES_DIR HELPERS_DIR HOISTEL PSDISPLAY
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import path from "node:path";
import { EngineSession } from "./support/engine_session.mjs";
import { compareFrame, readPng, writePng } from "./support/png.mjs";
import { checkSlowPc, slowCycles, slowPcSteps } from "./support/slow_pc.mjs";

const [scenarioName, binaryDir, sourceDir, executablesDir, helpersDir, hoistelProgram, psdisplayProgram] = process.argv.slice(2);

const fixedMoment = "2026-12-25T10:00:00";  // the moment TESTAID.COM answers with
const headlessTimeoutMs = 120000;
const screenTimeoutMs = 60000;
const endTimeoutMs = 60000;

// One input and the screen it leads to: the headless script's lines, the same keys for the
// engine, and the snapshot's name (none for the input that ends the program).
const gameSteps = [
  { headless: "wait 3500", keys: [], screen: "title" },
  { headless: "key space\nwait 1900", keys: ["space"], screen: "look_card" },
  { headless: "key f1\nwait 500", keys: ["f1"], screen: "help" },
  { headless: "key esc\nwait 100\nkey f4\nwait 500", keys: ["esc", "f4"], screen: "mode_menu" },
  { headless: "key down down down enter\nwait 1500", keys: ["down", "down", "down", "enter"], screen: "messages" },
  { headless: "key esc\nwait 500", keys: ["esc"], screen: "quit_dialog" },
  { headless: "key y\nwait 4000", keys: ["y"], screen: "" },
];

// From the title straight to the quit dialog and Y, for a start from another screen.
const shortGameSteps = [
  gameSteps[0], gameSteps[1],
  { headless: "key esc\nwait 500", keys: ["esc"], screen: "quit_dialog" },
  gameSteps[gameSteps.length - 1],
];

const viewerSteps = [
  { headless: "wait 500", keys: [], screen: "selector" },
  { headless: "key down enter\nwait 500", keys: ["down", "enter"], screen: "library_page" },
  { headless: "key esc\nwait 500", keys: ["esc"], screen: "selector_again" },
  { headless: "key up enter\nwait 500", keys: ["up", "enter"], screen: "font_page" },
  { headless: "key esc\nwait 500", keys: ["esc"], screen: "selector_after_font" },
  { headless: "key esc\nwait 1000", keys: ["esc"], screen: "" },
];

const scenarios = {
  game_vga: { game: true, machine: "svga_s3", adapter: "vga" },
  game_ega: { game: true, machine: "ega", adapter: "ega" },
  game_cga: { game: true, machine: "cga", adapter: "cga" },
  viewer_vga: { game: false, machine: "svga_s3", adapter: "vga" },
  viewer_ega: { game: false, machine: "ega", adapter: "ega" },
  viewer_cga: { game: false, machine: "cga", adapter: "cga" },
  // The engine's mouse switched off: its int 33h vector leads to a stub that answers no reset.
  game_no_mouse_driver: { game: true, machine: "svga_s3", adapter: "vga", mouse: false },
  viewer_no_mouse_driver: { game: false, machine: "svga_s3", adapter: "vga", mouse: false },
  // Started from the 40-column text mode, to which the game goes back for its farewell.
  game_from_40_columns: { game: true, machine: "svga_s3", adapter: "vga", startMode: "MODE40", columns: 40, steps: shortGameSteps },
  // A Hercules card, text only: the viewer says so on its text screen and ends.
  viewer_text_only: { game: false, machine: "hercules", adapter: "hercules", steps: [{ headless: "wait 1000", keys: [], screen: "" }] },
  // 500 instructions a millisecond: the drawing crawls, the speech and the clock must not.
  game_slow_pc: { game: true, machine: "svga_s3", adapter: "vga", cycles: slowCycles, slow: true },
};

// Kept here, not in process.exitCode, which the engine sets when it ends.
let failed = false;
let stopping = false;  // every check is made; the engine is being ended

function fail(message) {
  console.error(`FAIL ${scenarioName}: ${message}`);
  failed = true;
}

function nonBlankLines(text) {
  return text.split("\n").map((l) => l.replace(/[ \r\0]+$/, "")).filter((l) => l.length > 0);
}

function copyFolderFiles(from, to) {
  fs.mkdirSync(to, { recursive: true });
  for (const entry of fs.readdirSync(from, { withFileTypes: true })) {
    if (entry.isFile()) fs.copyFileSync(path.join(from, entry.name), path.join(to, entry.name));
  }
}

async function main() {
  const scenario = scenarios[scenarioName];
  if (!scenario) throw new Error(`no scenario "${scenarioName}"; there are ${Object.keys(scenarios).join(", ")}`);
  const steps = scenario.steps ?? (scenario.slow ? slowPcSteps : scenario.game ? gameSteps : viewerSteps);
  const work = path.join(binaryDir, "tests", "dosbox_x", "runs", scenarioName);
  fs.rmSync(work, { recursive: true, force: true });
  const drive = path.join(work, "c");
  fs.mkdirSync(path.join(work, "headless"), { recursive: true });

  // C:\ holds the executable and the helpers; the game's data beside it, the viewer's samples
  // in C:\SAMPLES, where it starts.
  const exe = scenario.game ? "HOISTEL.EXE" : "PSDISP.EXE";
  fs.mkdirSync(drive, { recursive: true });
  fs.copyFileSync(path.join(executablesDir, exe), path.join(drive, exe));
  for (const helper of ["TESTAID.COM", "SCREEN.COM", "TICKRATE.COM", "MODE40.COM"]) fs.copyFileSync(path.join(helpersDir, helper), path.join(drive, helper));
  const startDir = scenario.game ? drive : path.join(drive, "SAMPLES");
  copyFolderFiles(scenario.game ? path.join(sourceDir, "game", "data") : path.join(sourceDir, "viewer", "samples"), startDir);

  // The headless run, whose snapshots (and trace) are what the engine must show.
  const script = steps.map((s) => s.headless + "\n" + (s.screen ? `snap ${s.screen}\n` : "")).join("");
  fs.writeFileSync(path.join(work, "script.txt"), script);
  const headless = spawnSync(scenario.game ? hoistelProgram : psdisplayProgram,
    ["--pc-headless", `--pc-script=${path.join(work, "script.txt")}`, `--pc-out=${path.join(work, "headless")}`,
     `--pc-adapter=${scenario.adapter}`, `--pc-mouse=${scenario.mouse === false ? "no" : "yes"}`,
     `--pc-drive=C:${drive}`, `--pc-dir=${startDir}`, `--pc-date=${fixedMoment}`, "--pc-timeout=200"],
    { encoding: "latin1", timeout: headlessTimeoutMs });
  if (headless.status !== 0) return fail(`headless run: status ${headless.status} ${headless.stderr}`);
  fs.rmSync(path.join(drive, "trace.txt"), { force: true });

  const start = scenario.game ? "HOISTEL" : "C:\\PSDISP";
  const batch = ["@echo off", "cls", scenario.startMode ?? "", "TESTAID", scenario.game ? "" : "cd SAMPLES", start,
                 "if errorlevel 1 goto failed", "echo 0 > C:\\EXIT.TXT", "goto done", ":failed",
                 "echo failed > C:\\EXIT.TXT", ":done", "cd \\", "SCREEN"];
  if (scenario.slow) batch.push("TICKRATE");
  batch.push("echo end > C:\\END.TXT");
  const engine = await EngineSession.start({ drive, batch, machine: scenario.machine, cycles: scenario.cycles,
                                             mouse: scenario.mouse !== false, recordSound: scenario.slow });
  try {
    for (const step of steps) {
      await engine.typeKeys(step.keys);
      if (!step.screen) continue;
      console.log(`${engine.soundSeconds().toFixed(1)} s of the engine: waiting for ${step.screen}`);
      const snapshot = readPng(path.join(work, "headless", `${step.screen}.png`));
      if (!snapshot) return fail(`no headless snapshot ${step.screen}`);
      const difference = await engine.waitForScreen((frame) => compareFrame(frame, snapshot), step.timeoutMs ?? screenTimeoutMs);
      if (engine.frame) writePng(path.join(work, `${step.screen}_engine.png`), engine.frame);
      if (!difference.comparable || difference.differing !== 0) {
        return fail(`${step.screen}: ${difference.differing} pixels differ, first ${difference.first}; compare ` +
                    `${path.join(work, `${step.screen}_engine.png`)} with ${path.join(work, "headless", `${step.screen}.png`)}`);
      }
      if (step.then) await step.then(engine);
    }
    console.log(`${engine.soundSeconds().toFixed(1)} s of the engine: waiting for the batch to end`);
    if (!(await engine.waitForFile("END.TXT", scenario.slow ? 4 * endTimeoutMs : endTimeoutMs))) {
      if (engine.frame) writePng(path.join(work, "last_engine.png"), engine.frame);
      return fail(`the batch did not end after the program; the last frame is ${path.join(work, "last_engine.png")}`);
    }
    const names = ((await engine.ci.fsTree()).nodes ?? []).map((node) => node.name);
    const text = async (name) => new TextDecoder("latin1").decode((names.includes(name) && (await engine.readFile(name))) || new Uint8Array());
    const exitLines = nonBlankLines(await text("EXIT.TXT"));
    if (JSON.stringify(exitLines) !== JSON.stringify(["0"])) fail(`the exit code: ${JSON.stringify(exitLines)}`);
    const screenLines = nonBlankLines(await text("SCREEN.TXT"));
    // The headless machine starts on 80 columns; on 40 the same lines are centred on 40.
    const centred = (line) => " ".repeat(Math.max(0, (scenario.columns - line.trim().length) >> 1)) + line.trim();
    const headlessLines = nonBlankLines(headless.stdout).map((line) => (scenario.columns ? centred(line) : line));
    if (JSON.stringify(screenLines) !== JSON.stringify(headlessLines)) {
      fail(`the text screen the program left: ${JSON.stringify(screenLines)}, headless ${JSON.stringify(headlessLines)}`);
    }
    if (scenario.slow) {
      const trace = fs.readFileSync(path.join(work, "headless", "trace.txt"), "latin1");
      for (const problem of checkSlowPc({ engine, trace, sourceDir, speech: fs.readFileSync(path.join(startDir, "qav.sez")) })) {
        fail(problem);
      }
    }
  } finally {
    stopping = true;
    await engine.stop();
  }
  if (!failed) console.log(`ok ${scenarioName}`);
}

// Now and then, on a busy host, the engine stops with a WebAssembly trap of its own, whatever
// it runs; the scenario is then run again from the start in a fresh process, up to three times.
const engineTrapStatus = 3;
const attempts = 3;

if (process.env.ENGINE_TEST_ATTEMPT) {
  process.on("uncaughtException", (error) => {
    // A trap while the engine is ended, on a busy host, changes nothing that was seen.
    if (stopping && error instanceof WebAssembly.RuntimeError) process.exit(failed ? 1 : 0);
    const trap = error instanceof WebAssembly.RuntimeError;
    console.error(`${trap ? "engine trap" : "FAIL"} ${scenarioName}: ${error.stack ?? error}`);
    process.exit(trap ? engineTrapStatus : 1);
  });
  main().then(() => process.exit(failed ? 1 : 0), (error) => {
    console.error(`FAIL ${scenarioName}: ${error.stack ?? error}`);
    process.exit(error instanceof WebAssembly.RuntimeError ? engineTrapStatus : 1);
  });
} else {
  let status = engineTrapStatus;
  for (let attempt = 1; attempt <= attempts && status === engineTrapStatus; ++attempt) {
    status = spawnSync(process.execPath, process.argv.slice(1), {
      stdio: "inherit", env: { ...process.env, ENGINE_TEST_ATTEMPT: String(attempt) },
    }).status ?? 1;
  }
  process.exit(status);
}
