// One run of the DOSBox-X engine of the npm package "emulators", in this node process with no
// window: a drive C: made of the files of a host folder, a configuration and a batch file, keys
// typed as the engine's key events, the frames it returns as RGB, the sound it renders, and the
// files the programs left on C:. Every wait is bounded.
import fs from "node:fs";
import path from "node:path";
import { createRequire } from "node:module";
import "emulators";

const require = createRequire(import.meta.url);
const emulators = globalThis.emulators;
emulators.pathPrefix = path.dirname(require.resolve("emulators")) + "/";

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The engine's key codes for the key names the scenarios use.
const keyCodes = {
  space: 32, enter: 257, esc: 256, tab: 258, backspace: 259,
  right: 262, left: 263, down: 264, up: 265, pgup: 266, pgdn: 267, home: 268, end: 269,
  f1: 290, f2: 291, f3: 292, f4: 293, f5: 294, f6: 295, f7: 296, f8: 297, f9: 298, f10: 299,
};
for (let c = 0; c < 26; ++c) keyCodes[String.fromCharCode(97 + c)] = 65 + c;
for (let d = 0; d < 10; ++d) keyCodes[String(d)] = 48 + d;

const keyHoldMs = 50;
const keyGapMs = 80;
const screenPollMs = 100;
const filePollMs = 200;

function driveFiles(folder, prefix = "") {
  const files = [];
  for (const entry of fs.readdirSync(folder, { withFileTypes: true })) {
    const full = path.join(folder, entry.name);
    if (entry.isDirectory()) files.push(...driveFiles(full, `${prefix}${entry.name}/`));
    else if (entry.isFile()) files.push({ path: prefix + entry.name, contents: new Uint8Array(fs.readFileSync(full)) });
  }
  return files;
}

function configuration({ machine, cycles, mouse }) {
  return [
    "[sdl]", "autolock=false",
    "[dosbox]", `machine=${machine}`, "memsize=16",
    "[cpu]", "core=normal", "cputype=386", `cycles=fixed ${cycles}`,
    "[dos]", `int33=${mouse ? "true" : "false"}`,
    "[autoexec]", "mount c .", "c:", "RUN.BAT", "",
  ].join("\n");
}

export class EngineSession {
  // drive: the host folder whose files make C:; batch: the lines of C:\RUN.BAT.
  static async start({ drive, batch, machine, cycles = 30000, mouse = true, recordSound = false }) {
    const files = driveFiles(drive);
    files.push({ path: "RUN.BAT", contents: new TextEncoder().encode(batch.join("\r\n") + "\r\n") });
    const session = new EngineSession(recordSound);
    session.ci = await emulators.dosboxXNode([...files, configuration({ machine, cycles, mouse })]);
    session.soundRate = session.ci.soundFrequency();
    const events = session.ci.events();
    events.onFrameSize((width, height) => { session.size = { width, height }; });
    // The first size may have been told before these handlers were there.
    session.size = { width: session.ci.width(), height: session.ci.height() };
    events.onFrame((rgb) => {
      if (!rgb || rgb.length !== session.size.width * session.size.height * 3) return;
      session.frame = { width: session.size.width, height: session.size.height, rgb: new Uint8Array(rgb) };
      session.frameChanges.push(session.soundSeconds());
    });
    events.onSoundPush((samples) => {
      if (session.recordSound) session.sound.push(new Float32Array(samples));
      session.soundSamples += samples.length;
    });
    return session;
  }

  constructor(recordSound) {
    this.recordSound = recordSound;
    this.sound = [];
    this.soundSamples = 0;
    this.frame = null;
    this.frameChanges = [];  // the engine's time of each new frame, in seconds of its sound
  }

  // The engine's own time: the seconds of sound it has rendered.
  soundSeconds() { return this.soundRate ? this.soundSamples / this.soundRate : 0; }

  soundRecorded() {
    const all = new Float32Array(this.sound.reduce((n, s) => n + s.length, 0));
    let at = 0;
    for (const s of this.sound) { all.set(s, at); at += s.length; }
    return all;
  }

  async typeKeys(names) {
    for (const name of names) {
      const code = keyCodes[name.toLowerCase()];
      if (code === undefined) throw new Error(`no engine key code for "${name}"`);
      this.ci.sendKeyEvent(code, true);
      await sleep(keyHoldMs);
      this.ci.sendKeyEvent(code, false);
      await sleep(keyGapMs);
    }
  }

  // Waits until compare(frame) says equal ({ comparable, differing }); returns its last answer.
  async waitForScreen(compare, timeoutMs) {
    let last = { comparable: false, differing: 0, first: "no frame came" };
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
      if (this.frame) {
        last = compare(this.frame);
        if (last.comparable && last.differing === 0) break;
      }
      await sleep(screenPollMs);
    }
    return last;
  }

  // The contents of a file on C:, once it is there; null when it did not come in time. The
  // folder is listed until the file shows (a read of a missing file can leave later reads
  // unanswered).
  async waitForFile(name, timeoutMs) {
    const deadline = Date.now() + timeoutMs;
    while (Date.now() < deadline) {
      const tree = await this.ci.fsTree();
      if ((tree.nodes ?? []).some((node) => node.name === name && node.nodes === null)) return this.readFile(name);
      await sleep(filePollMs);
    }
    return null;
  }

  // A file on C: that is known to be there, or null.
  async readFile(name) {
    try {
      return await this.ci.fsReadFile(name);
    } catch {
      return null;
    }
  }

  async stop() {
    if (this.ci) await this.ci.exit();
    this.ci = null;
  }
}
