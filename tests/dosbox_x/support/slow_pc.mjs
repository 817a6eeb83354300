// The slow PC: the game at 500 instructions a millisecond, where drawing a Look card takes
// seconds. What a PC's speed must not change is checked on the engine's own clock, the seconds
// of sound it rendered: each recording's length and its speaker transitions, the Look mode's
// waits between its drawings, and, after the game, the BIOS clock's pace (TICKRATE.COM sounds a
// tone 91 ticks long).
import fs from "node:fs";
import path from "node:path";
import { sleep } from "./engine_session.mjs";

export const slowCycles = 500;
const slowScreenTimeoutMs = 180000;
const quietBeforeAnswerMs = 3000;
const moreLettersHeard = 3;
const sampleRateHz = 1193182 / 72;         // the sound kit's rate
// On an idle host the engine's sound gives each recording its span to a millisecond and its
// transitions exactly; on a busy one it now and then renders some 20 to 40 ms of sound twice,
// or holds the speaker's level as long, which adds, never takes away. So a recording may come
// out a little longer, with a few more transitions, never shorter or with fewer: a sound kit
// that loses samples, or a PC too slow for its interrupts, which stretches every sample, fails.
const spanShorterS = 0.005;
const spanLonger = 0.03;                   // of the recorded span, or spanLongerS
const spanLongerS = 0.045;
const fewerTransitions = 0.002;            // of the recorded transitions
const moreTransitions = 0.03;
// The engine's sound has a rare click of a few samples; the shortest recording lasts 0.3 s.
const shortestSpeechS = 0.05;
// The Look mode's waits between its drawings, against the hosted machine's: all there (a wait
// cut short, or passes counted without their waits, come out shorter), and not stretched by
// the slow processor beyond its own work between the drawings (windows saved, the pointer
// hidden and shown), which at 500 cycles adds about a second a flag; waits counted in processor
// loops would come out many times longer.
const lookWaitAtLeast = 0.95;
const lookWaitAtMost = 2;
const drawingGapS = 0.1;                   // frames closer than this belong to one drawing
const tickToneTicks = 91;
const biosTicksPerS = 1193182 / 65536;
const tickRateTolerance = 0.1;             // ticks a second

// The stretches of the sound in which the speaker moves, with no still gap of 20 ms inside:
// { first, last } (in samples) and the speaker's transitions, the crossings of the level
// halfway between its two positions.
export function speakerSegments(sound, rate) {
  const stillGap = Math.round(rate * 0.02);
  let low = Infinity, high = -Infinity;
  for (const v of sound) { low = Math.min(low, v); high = Math.max(high, v); }
  const middle = (low + high) / 2;
  const segments = [];
  let current = null;
  for (let i = 1; i < sound.length; ++i) {
    if (sound[i] === sound[i - 1]) continue;
    if (current && i - current.last > stillGap) { segments.push(current); current = null; }
    if (!current) current = { first: i, last: i, transitions: 0 };
    current.last = i;
    if ((sound[i] > middle) !== (sound[i - 1] > middle)) ++current.transitions;
  }
  if (current) segments.push(current);
  return segments.map((s) => ({ ...s, startS: s.first / rate, spanS: (s.last - s.first) / rate }));
}

// The game's recordings as the speech file holds them: the lengths come from the game's own
// table, each recording's span (first to last change of the speaker bit) and transitions from
// its bits, the speaker at rest before and after.
export function recordings(sourceDir, speech) {
  const table = fs.readFileSync(path.join(sourceDir, "game", "sound", "speech.cpp"), "latin1");
  const body = table.slice(table.indexOf("speech_lengths{") + 15, table.indexOf("};", table.indexOf("speech_lengths{")));
  const lengths = body.replace(/\/\/.*$/gm, "").match(/\d+/g).map(Number).filter((n) => n > 0);
  const result = [];
  let offset = 0;
  for (const length of lengths) {
    let level = 0, transitions = 0, first = -1, last = -1;
    for (let i = 0; i <= length * 8; ++i) {
      const bit = i < length * 8 ? (speech[offset + (i >> 3)] >> (7 - (i & 7))) & 1 : 0;
      if (bit === level) continue;
      level = bit;
      ++transitions;
      if (first < 0) first = i;
      last = i;
    }
    result.push({ length, transitions, spanS: (last - first) / sampleRateHz });
    offset += length;
  }
  return result;
}

function speechCount(engine) {
  return speakerSegments(engine.soundRecorded(), engine.soundRate).filter((s) => s.spanS >= shortestSpeechS).length;
}

export const slowPcSteps = [
  { headless: "wait 3500", keys: [], screen: "title", timeoutMs: slowScreenTimeoutMs },
  {
    headless: "key space\nwait 1900", keys: ["space"], screen: "look_card", timeoutMs: slowScreenTimeoutMs,
    // Three more flags, then the quit dialog once its drawing is done, and Y.
    then: async (engine) => {
      const heard = speechCount(engine);
      const deadline = Date.now() + slowScreenTimeoutMs;
      while (speechCount(engine) < heard + moreLettersHeard && Date.now() < deadline) await sleep(500);
      await engine.typeKeys(["esc"]);
      await sleep(1000);
      while (Date.now() < deadline) {
        const changes = engine.frameChanges;
        if (changes.length && engine.soundSeconds() - changes[changes.length - 1] > quietBeforeAnswerMs / 1000) break;
        await sleep(250);
      }
      await engine.typeKeys(["y"]);
    },
  },
  // The hosted run stays in Look longer than the slow PC, so that its trace has every flag.
  { headless: "wait 20000\nkey esc\nwait 500\nkey y\nwait 4000", keys: [], screen: "" },
];

// The time between the starts of two speeches in which the engine neither drew nor spoke:
// frames closer together than drawingGapS are one drawing.
function quietTime(engine, segments, fromS, toS) {
  const busy = engine.frameChanges.filter((t) => t >= fromS && t <= toS).map((t) => [t, t]);
  for (const s of segments) {
    if (s.startS < toS && s.startS + s.spanS > fromS) busy.push([Math.max(s.startS, fromS), Math.min(s.startS + s.spanS, toS)]);
  }
  busy.push([toS, toS]);
  busy.sort((a, b) => a[0] - b[0]);
  let quiet = 0, end = fromS;
  for (const [start, stop] of busy) {
    if (start - end > drawingGapS) quiet += start - end;
    end = Math.max(end, stop);
  }
  return quiet;
}

export function checkSlowPc({ engine, trace, sourceDir, speech }) {
  const problems = [];
  const segments = speakerSegments(engine.soundRecorded(), engine.soundRate);
  const played = trace.split("\n").map((line) => line.trim().split(" "))
    .filter((f) => f[1] === "samples").map((f) => ({ atMs: Number(f[0]), length: Number(f[2]) }));
  const known = recordings(sourceDir, speech);
  console.log(`heard: ${segments.map((s) => `${s.startS.toFixed(3)} s +${s.spanS.toFixed(3)} s ${s.transitions}`).join(", ")}`);
  // The tone after the game is the last sound; the speeches before it are the title, the
  // letters in the hosted run's order (the same seed), and the farewell.
  const tone = segments.pop();
  const speeches = segments.filter((s) => s.spanS >= shortestSpeechS);
  if (!tone || speeches.length < 3) return [`too few sounds heard: ${speeches.length} speeches`];
  const expected = [played[0], ...played.slice(1, speeches.length - 1), played[played.length - 1]];
  speeches.forEach((heard, i) => {
    const want = expected[i];
    const candidates = known.filter((r) => r.length === want.length);
    const rate = (r) => r.transitions / r.spanS;
    const match = candidates.find((r) => heard.spanS >= r.spanS - spanShorterS &&
                                         heard.spanS <= r.spanS + Math.max(spanLongerS, spanLonger * r.spanS) &&
                                         heard.transitions >= r.transitions * (1 - fewerTransitions) &&
                                         heard.transitions <= r.transitions * (1 + moreTransitions));
    console.log(`speech ${i + 1}: ${want.length} bytes, heard ${heard.spanS.toFixed(3)} s with ${heard.transitions} transitions ` +
                `(${(heard.transitions / heard.spanS).toFixed(0)} a second); recorded ` +
                candidates.map((r) => `${r.spanS.toFixed(3)} s with ${r.transitions} (${rate(r).toFixed(0)} a second)`).join(" or "));
    if (!match) problems.push(`speech ${i + 1} (${want.length} bytes) is not played as recorded`);
  });
  // Look: from one letter's speech to the next, the time without drawing or speech is the
  // mode's waiting, counted in hundredths against the clock; on the hosted machine it is the
  // time between the two speeches less the first one.
  for (let i = 1; i + 1 < speeches.length - 1; ++i) {
    const hostedWaitS = (expected[i + 1].atMs - expected[i].atMs) / 1000 - speeches[i].spanS;
    const quietS = quietTime(engine, speeches, speeches[i].startS, speeches[i + 1].startS);
    console.log(`look flag ${i}: waited ${quietS.toFixed(3)} s of ${(speeches[i + 1].startS - speeches[i].startS).toFixed(3)} s; hosted ${hostedWaitS.toFixed(3)} s`);
    if (quietS < lookWaitAtLeast * hostedWaitS || quietS > lookWaitAtMost * hostedWaitS) {
      problems.push(`look flag ${i}: waited ${quietS.toFixed(3)} s, hosted ${hostedWaitS.toFixed(3)} s`);
    }
  }
  const tickRate = tickToneTicks / tone.spanS;
  console.log(`BIOS clock after the game: ${tickToneTicks} ticks in ${tone.spanS.toFixed(3)} s, ${tickRate.toFixed(2)} a second`);
  if (Math.abs(tickRate - biosTicksPerS) > tickRateTolerance) problems.push(`the BIOS clock ticks ${tickRate.toFixed(2)} times a second after the game`);
  return problems;
}
