#!/usr/bin/python3
"""Sweep of speech candidates, judged by recognition: every voice with every encoder preset, each as
a whole speech file, then the best setting for each recording.

    sweep_speech.py WORK_DIR [--voice ENGINE:NAME:RATE:FILL ...] [--preset NAME ...] [--jobs N]

For each voice (see synthesise.sh) the 28 recordings are synthesised into WORK_DIR/<voice>/; each
preset encodes them into WORK_DIR/files/<voice>__<preset>.sez, which recognise_speech.py scores at
4 kHz and 3 kHz and speech_tool evaluate measures (band-envelope index and spectral shape, as a
second opinion). Printed: one line per candidate, then the choice per recording, which is also
written as WORK_DIR/recordings.tsv in the form tools/speech/recordings.tsv takes. A recording's
choice is the candidate heard right at the most cutoffs, then with the largest smaller margin; ties
go to the candidate that is best over the whole file.

Needs what make_speech.sh and recognise_speech.py need. Runs N jobs at a time (default 6).
"""
import argparse
import concurrent.futures
import json
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True   # no __pycache__ in the tree
import recognise_speech  # noqa: E402

DEFAULT_VOICES = [
    "espeak-ng:en-us:165:1", "espeak-ng:en-us:200:1", "espeak-ng:en-us:fit:1", "espeak-ng:en-us:fit:0.9",
    "espeak-ng:en:fit:1", "espeak-ng:en-us+m1:fit:1", "espeak-ng:en-us+m3:fit:1", "espeak-ng:en-us+f2:fit:1",
    "festival:cmu_us_slt_arctic_hts:fit:1", "festival:kal_diphone:fit:1",
    "flite:slt:fit:1", "flite:kal16:fit:1", "flite:awb:fit:1", "flite:rms:fit:1",
    "espeak-ng:en-us:140:1", "espeak-ng:en-us:180:1", "espeak-ng:en-us:220:1", "espeak-ng:en-us:250:1",
    "espeak-ng:en-us:200:0.9",
]
DEFAULT_PRESETS = [
    "shipped", "notes", "notes-target-1.0", "notes-target-1.3", "notes-leak-0.6", "notes-preemphasis-0.8-target-1.0",
    "notes-agc-40ms", "look-ahead", "hot-target-1.6", "hot-target-2.0", "hot-leak-0.6", "hot-leak-0.9",
    "hot-preemphasis-0.8", "hot-agc-30ms", "hot-gate-30", "hot-gate-50",
]
CUTOFFS_HZ = (4000, 3000)


def slug(voice):
    return re.sub(r"[^A-Za-z0-9.+-]", "_", voice)


def build_tool(work):
    tool = os.path.join(work, "speech_tool")
    sources = sorted(os.path.join(HERE, f) for f in os.listdir(HERE) if f.endswith(".cpp"))
    subprocess.run([os.environ.get("CXX", "c++"), "-std=c++20", "-O2", "-I" + REPO] + sources + ["-o", tool],
                   check=True)
    return tool


def spans(tool):
    out = subprocess.run([tool, "spans"], check=True, capture_output=True, text=True).stdout
    return [line.split(" ", 3) for line in out.splitlines()]


def synthesise(voice, number, span, text, directory):
    out_path = os.path.join(directory, number + ".raw")
    log_path = os.path.join(directory, number + ".log")
    if not os.path.exists(log_path):   # the work folder keeps what was made (it is deterministic)
        os.makedirs(os.path.join(directory, "tmp" + number), exist_ok=True)
        out = subprocess.run([os.path.join(HERE, "synthesise.sh"), voice, span, text, out_path,
                              os.path.join(directory, "tmp" + number)], check=True, capture_output=True, text=True)
        open(log_path, "w").write(out.stdout)
    return open(log_path).read().split()


def score(tool, voice_dir, preset, sez):
    result_path = sez[:-4] + ".json"
    if os.path.exists(result_path):
        return json.load(open(result_path))
    subprocess.run([tool, "encode", voice_dir, sez, preset], check=True, capture_output=True)
    with tempfile.TemporaryDirectory() as tmp:
        rows = recognise_speech.measure(open(sez, "rb").read(), CUTOFFS_HZ, tmp)
        evaluated = subprocess.run([tool, "evaluate", voice_dir, sez, tmp, preset], check=True,
                                   capture_output=True, text=True).stdout
    spectral = re.search(r"mean index ([0-9.]+), mean shape correlation ([0-9.]+)", evaluated)
    result = [[[n, phrase, {str(c): heard[c] for c in CUTOFFS_HZ}] for n, phrase, heard in rows],
              float(spectral.group(1)), float(spectral.group(2))]
    json.dump(result, open(result_path, "w"))
    return result


# Each worker of the choice keeps one recogniser, and what each candidate file plays.
_recogniser = None
_played = {}


def _played_recording(sez, index, cutoff):
    if (sez, cutoff) not in _played:
        _played[sez, cutoff] = recognise_speech.played_recordings(open(sez, "rb").read(), cutoff)
    return _played[sez, cutoff][index].tobytes()


def hear_after(sez, index, cutoff, previous):
    """(heard, margin) of recording index of a candidate file, heard right after previous
    ((file, index, cutoff) of the recording before it, or None: a recogniser that starts afresh)."""
    global _recogniser
    with tempfile.TemporaryDirectory() as tmp:
        if previous is None:
            recogniser = recognise_speech.Recogniser(recognise_speech.phrases(), tmp)
        else:
            if _recogniser is None:
                _recogniser = recognise_speech.Recogniser(recognise_speech.phrases(), tmp)
            recogniser = _recogniser
            recogniser.hear(_played_recording(*previous))
        return recogniser.choose(_played_recording(sez, index, cutoff), index)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("work")
    parser.add_argument("--voice", action="append")
    parser.add_argument("--preset", action="append")
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--candidates", type=int, default=40, help="how many of the best whole files the choice per recording draws on")
    parser.add_argument("--no-choice", action="store_true", help="only score the whole files")
    parser.add_argument("--choose-voice", action="append", help="the choice per recording takes only these voices")
    parser.add_argument("--choose-preset", action="append", help="and only these presets")
    args = parser.parse_args()
    voices = args.voice or DEFAULT_VOICES
    presets = args.preset or DEFAULT_PRESETS
    os.makedirs(os.path.join(args.work, "files"), exist_ok=True)
    tool = build_tool(args.work)
    layout = spans(tool)

    with concurrent.futures.ProcessPoolExecutor(args.jobs) as pool:
        synth = {}
        for voice in voices:
            directory = os.path.join(args.work, slug(voice))
            os.makedirs(directory, exist_ok=True)
            for number, _, span, text in layout:
                synth[voice, number] = pool.submit(synthesise, voice, number, span, text, directory)
        tempo = {key: float(job.result()[-1]) for key, job in synth.items()}
        print("synthesised %d voices" % len(voices))
        sys.stdout.flush()
        jobs = {}
        for voice in voices:
            for preset in presets:
                sez = os.path.join(args.work, "files", "%s__%s.sez" % (slug(voice), preset))
                jobs[voice, preset] = pool.submit(score, tool, os.path.join(args.work, slug(voice)), preset, sez)
        results = {key: job.result() for key, job in jobs.items()}

    def right(rows, cutoff):
        return sum(1 for _, phrase, heard in rows if heard[str(cutoff)][0] == phrase)

    print("%-40s %-34s %5s %5s %6s %6s %9s" % ("voice", "preset", "4kHz", "3kHz", "index", "shape", "max tempo"))
    ranked = sorted(results, key=lambda k: (-(right(results[k][0], 4000) + right(results[k][0], 3000)),
                                            -min(right(results[k][0], 4000), right(results[k][0], 3000))))
    for voice, preset in ranked:
        rows, index, shape = results[voice, preset]
        print("%-40s %-34s %5d %5d %6.3f %6.3f %9.2f" % (voice, preset, right(rows, 4000), right(rows, 3000), index,
                                                         shape, max(t for (v, _), t in tempo.items() if v == voice)))
    sys.stdout.flush()
    if args.no_choice:
        return
    overall_rank = {key: position for position, key in enumerate(ranked)}

    def file_of(key):
        return os.path.join(args.work, "files", "%s__%s.sez" % (slug(key[0]), key[1]))

    # The choice, recording after recording: the recogniser's state depends on the recording it heard
    # last, so each candidate is heard after the recording already chosen before it (the first one
    # through the 4 kHz speaker by a fresh recogniser, the first through the 3 kHz one after the last
    # of the best whole file through the 4 kHz one, as the measure hears them).
    print("\nchoice per recording")
    candidates = [key for key in ranked if overall_rank[key] < args.candidates
                  and (not args.choose_voice or key[0] in args.choose_voice)
                  and (not args.choose_preset or key[1] in args.choose_preset)]
    chosen = []
    with concurrent.futures.ProcessPoolExecutor(args.jobs) as pool, \
            open(os.path.join(args.work, "recordings.tsv"), "w") as table:
        for i, (number, _, _, text) in enumerate(layout):
            jobs = {}
            for key in candidates:
                for cutoff in CUTOFFS_HZ:
                    if i > 0:
                        previous = (file_of(chosen[-1]), i - 1, cutoff)
                    elif cutoff == CUTOFFS_HZ[0]:
                        previous = None
                    else:
                        previous = (file_of(ranked[0]), len(layout) - 1, CUTOFFS_HZ[0])
                    jobs[key, cutoff] = pool.submit(hear_after, file_of(key), i, cutoff, previous)
            heard = {job_key: job.result() for job_key, job in jobs.items()}
            phrase = results[ranked[0]][0][i][1]

            def merit(key):
                hits = sum(1 for c in CUTOFFS_HZ if heard[key, c][0] == phrase)
                return (hits, round(min(heard[key, c][1] for c in CUTOFFS_HZ), 1), -overall_rank[key])
            best = max(candidates, key=merit)
            chosen.append(best)
            table.write("%s\t%s\t%s\n" % (number, best[0], best[1]))
            print("%s %-34s %-40s %-34s %s" % (number, text, best[0], best[1],
                                               " ".join("%s %.1f" % heard[best, c] for c in CUTOFFS_HZ)))
            sys.stdout.flush()


if __name__ == "__main__":
    main()
