#!/usr/bin/python3
"""Recognition measure of a speech file: which of its 28 texts a speech recogniser hears in each
recording, played through a small speaker.

    recognise_speech.py FILE.sez [--cutoff HZ ...] [--tsv OUT.tsv] [--wav-dir DIR] [--quiet]

Each recording's 1-bit stream is played as +-1 through a small-speaker model (first-order 60 Hz
high-pass, fourth-order Butterworth low-pass at the cutoff: 4 kHz and 3 kHz unless --cutoff says
otherwise), resampled to the recogniser's 16 kHz, padded with 0.3 s of silence at each end, given a
fixed noise floor 70 dB down (so that no frame is exact silence) and handed to pocketsphinx (en-us
model) with a grammar whose only sentences are the 28 texts. The search beams are wide open, so
every recording gets a forced choice: with pocketsphinx's default beams a rough recording often
leaves no path to the end of the grammar and comes back empty.

The recordings are heard one after the other, as a listener hears them: all 28 through the 4 kHz
speaker, then all through the 3 kHz one, by one recogniser that starts afresh. The order matters:
the recogniser's noise tracking carries over from one utterance to the next (mostly set by the last
one), and close calls go either way with it.

Beside the choice, the margin says how sure it was: the log score of the chosen text less that of
the best other one, in thousands of pocketsphinx's log units, positive when the choice is right and
negative when it is wrong. The search is not exact even with wide beams, so a margin near 0 of
either sign is a close call. The sweep (sweep_speech.py) uses it to choose among settings.

Same input, same figures: the noise floor is seeded by the recording's number.
"""
import argparse
import os
import re
import sys
import tempfile
import wave

import numpy as np
from scipy import signal

HERE = os.path.dirname(os.path.abspath(__file__))
MODEL_DIR = os.environ.get("SPEECH_RECOGNISER_MODEL", "/usr/share/pocketsphinx/model/en-us")
PIT_CLOCK_HZ = 1193182
SOUNDKIT_DIVISOR = 72
PLAY_RATE_HZ = 16572                  # 1193182 / 72 = 16571.97, rounded
RECOGNISER_RATE_HZ = 16000            # 16000 / 16572 = 4000 / 4143
SPEAKER_HIGH_PASS_HZ = 60.0
SPEAKER_LOW_PASS_ORDER = 4
DEFAULT_CUTOFFS_HZ = (4000, 3000)
PAD_SECONDS = 0.3
NOISE_FLOOR_DB = -70.0
WIDE_BEAM = 1e-100                    # -beam and -pbeam
WIDE_WORD_BEAM = 1e-80                # -wbeam, -lpbeam, -lponlybeam
SCORE_UNIT = 1000.0                   # margins are printed in thousands of log units
WORST_MARGIN = 1000.0                 # when the recogniser found no path at all

# Pronunciations the alphabet's speakers use beside the dictionary's (ICAO style), and JULIETT,
# which the dictionary spells JULIET.
EXTRA_PRONUNCIATIONS = {
    "juliett": ["JH UW L IY EH T", "JH UW L IY AH T"],
    "kilo": ["K IY L OW"],
    "papa": ["P AH P AA"],
    "quebec": ["K EY B EH K", "K AH B EH K", "K W IH B EH K"],
}


def read_layout():
    """(length in bytes, text) of each recording, from the C++ layout the encoder uses."""
    source = open(os.path.join(HERE, "speech_layout.h")).read()
    table = source[source.index("recordings = {{"):]
    table = table[:table.index("}};")]
    entries = re.findall(r'\{(\d+),\s*"([^"]*)"\}', table)
    if len(entries) != 28:
        raise SystemExit("speech_layout.h: found %d recordings, expected 28" % len(entries))
    return [(int(length), text) for length, text in entries]


def spoken_form(text):
    """The text as the grammar says it: lower case, only letters, apostrophes and hyphens."""
    return " ".join(re.findall(r"[a-z'-]+", text.lower()))


def pronunciations():
    entries = {}
    with open(os.path.join(MODEL_DIR, "cmudict-en-us.dict")) as dictionary:
        for line in dictionary:
            word, _, phones = line.strip().partition(" ")
            entries.setdefault(re.sub(r"\(\d+\)$", "", word), []).append(phones.strip())
    return entries


def write_dictionary(phrases, path):
    known = pronunciations()
    with open(path, "w") as out:
        for word in sorted({w for p in phrases for w in p.split()}):
            variants = known.get(word, []) + EXTRA_PRONUNCIATIONS.get(word, [])
            if not variants:
                raise SystemExit("no pronunciation for %r" % word)
            for k, phones in enumerate(dict.fromkeys(variants)):
                out.write("%s %s\n" % (word if k == 0 else "%s(%d)" % (word, k + 1), phones))


def grammar(phrases):
    return "#JSGF V1.0;\ngrammar recordings;\npublic <recording> = %s;\n" % " | ".join(phrases)


class Recogniser:
    """A forced choice among the phrases, and the margin of that choice."""

    def __init__(self, phrases, work_dir):
        from pocketsphinx.pocketsphinx import Decoder
        self.phrases = phrases
        dictionary = os.path.join(work_dir, "recordings.dic")
        write_dictionary(phrases, dictionary)
        config = Decoder.default_config()
        config.set_string("-hmm", os.path.join(MODEL_DIR, "en-us"))
        config.set_string("-dict", dictionary)
        config.set_string("-logfn", "/dev/null")
        for option in ("-beam", "-pbeam"):
            config.set_float(option, WIDE_BEAM)
        for option in ("-wbeam", "-lpbeam", "-lponlybeam"):
            config.set_float(option, WIDE_WORD_BEAM)
        self.decoder = Decoder(config)
        self.decoder.set_jsgf_string("all", grammar(phrases))
        for i, phrase in enumerate(phrases):
            self.decoder.set_jsgf_string("except%d" % i, grammar(phrases[:i] + phrases[i + 1:]))

    def _decode(self, search, samples):
        self.decoder.set_search(search)
        self.decoder.start_utt()
        self.decoder.process_raw(samples, False, True)
        self.decoder.end_utt()
        hypothesis = self.decoder.hyp()
        if hypothesis is None:
            return "", None
        return re.sub(r"\(\d+\)", "", hypothesis.hypstr).strip(), hypothesis.best_score

    def choose(self, samples, expected):
        """(what it heard, margin) for a recording that says phrase number expected: the margin is
        how far the choice beat the best other phrase, positive when the choice is right and
        negative when it is wrong. Afterwards the recogniser is in the state that hearing this
        recording leaves it in."""
        heard, best = self._decode("all", samples)
        if heard not in self.phrases:
            return heard, -WORST_MARGIN
        _, other = self._decode("except%d" % self.phrases.index(heard), samples)
        # The recogniser's noise tracking carries over from one utterance to the next, set mostly
        # by the last one: hearing the recording once more leaves it as after the first time.
        self._decode("all", samples)
        margin = WORST_MARGIN if other is None else (best - other) / SCORE_UNIT
        return heard, margin if heard == self.phrases[expected] else -margin

    def hear(self, samples):
        """Only let the recogniser hear a recording (the state it leaves for the next one)."""
        self._decode("all", samples)


def unpack_levels(chunk):
    bits = np.unpackbits(np.frombuffer(chunk, dtype=np.uint8))
    return bits.astype(np.float64) * 2.0 - 1.0


def small_speaker(levels, cutoff_hz):
    high_pass = signal.butter(1, SPEAKER_HIGH_PASS_HZ, "highpass", fs=PLAY_RATE_HZ, output="sos")
    low_pass = signal.butter(SPEAKER_LOW_PASS_ORDER, cutoff_hz, "lowpass", fs=PLAY_RATE_HZ, output="sos")
    played = signal.sosfilt(low_pass, signal.sosfilt(high_pass, levels))
    return signal.resample_poly(played, 4000, 4143)


def recogniser_input(played, seed):
    pad = np.zeros(int(PAD_SECONDS * RECOGNISER_RATE_HZ))
    padded = np.concatenate([pad, played * 0.5, pad])
    noise = np.random.RandomState(seed).randn(len(padded)) * 10 ** (NOISE_FLOOR_DB / 20.0)
    return np.clip(np.round((padded + noise) * 32767), -32768, 32767).astype("<i2")


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RECOGNISER_RATE_HZ)
        out.writeframes(samples.tobytes())


def played_recordings(data, cutoff_hz):
    """What the recogniser is given for each recording of a speech file, at one speaker cutoff."""
    layout = read_layout()
    need = sum(length for length, _ in layout)
    if len(data) < need:
        raise SystemExit("speech file has %d bytes, the recordings need %d" % (len(data), need))
    played, offset = [], 0
    for i, (length, _) in enumerate(layout):
        played.append(recogniser_input(small_speaker(unpack_levels(data[offset:offset + length]), cutoff_hz), seed=i + 1))
        offset += length
    return played


def phrases():
    return [spoken_form(text) for _, text in read_layout()]


def measure(data, cutoffs, work_dir, wav_dir=None):
    """Rows of (number, phrase, {cutoff: (heard, margin)}). The recordings are heard one after the
    other, as a listener hears the file: all of them through the first speaker, then all through
    the next, by one recogniser that starts afresh."""
    texts = phrases()
    recogniser = Recogniser(texts, work_dir)
    heard = [dict() for _ in texts]
    for cutoff in cutoffs:
        for i, samples in enumerate(played_recordings(data, cutoff)):
            if wav_dir:
                os.makedirs(wav_dir, exist_ok=True)
                write_wav(os.path.join(wav_dir, "%02d_%d.wav" % (i + 1, cutoff)), samples)
            heard[i][cutoff] = recogniser.choose(samples.tobytes(), i)
    return [(i + 1, texts[i], heard[i]) for i in range(len(texts))]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("speech_file")
    parser.add_argument("--cutoff", type=int, action="append", help="speaker low-pass in Hz (repeatable)")
    parser.add_argument("--tsv", help="also write number, cutoff, right, margin, heard per line here")
    parser.add_argument("--wav-dir", help="write what the recogniser is given as NN_CUTOFF.wav here")
    parser.add_argument("--quiet", action="store_true", help="print only the totals")
    args = parser.parse_args()
    cutoffs = args.cutoff or list(DEFAULT_CUTOFFS_HZ)
    with tempfile.TemporaryDirectory() as work_dir:
        rows = measure(open(args.speech_file, "rb").read(), cutoffs, work_dir, args.wav_dir)
    right = {c: sum(1 for _, phrase, heard in rows if heard[c][0] == phrase) for c in cutoffs}
    if not args.quiet:
        print("%-3s %-34s " % ("n", "text") + " ".join("%-26s %7s" % ("heard at %d Hz" % c, "margin") for c in cutoffs))
        for number, phrase, heard in rows:
            cells = []
            for c in cutoffs:
                text, margin = heard[c]
                cells.append("%-26s %7.1f" % (("" if text == phrase else "x ") + (text or "(nothing)"), margin))
            print("%-3d %-34s " % (number, phrase) + " ".join(cells))
    if args.tsv:
        with open(args.tsv, "w") as out:
            for number, phrase, heard in rows:
                for c in cutoffs:
                    text, margin = heard[c]
                    out.write("%d\t%d\t%d\t%.3f\t%s\n" % (number, c, int(text == phrase), margin, text))
    print("recognised: " + ", ".join("%d/28 at %d Hz" % (right[c], c) for c in cutoffs))


if __name__ == "__main__":
    sys.exit(main())
