#!/usr/bin/env bash
# Remakes game/data/qav.sez, the game's 28 speech recordings, and reports how intelligible each
# survives the 1-bit encoding through a small-speaker model.
#
#   tools/speech/make_speech.sh [--preview DIR] [--compare] [--check-only]
#
# Needs espeak-ng and sox (Debian packages) and a C++20 compiler; --recognise also needs
# pocketsphinx and pocketsphinx-en-us.
# Steps, for each recording: espeak-ng says the text (en-us, 165 words a minute); sox trims the
# silence around it, resamples it to the sound kit's rate and stretches it without changing its
# pitch (tempo -s) to the span the recording's length leaves for speech; speech_tool fits it into
# its exact length and encodes it (see one_bit_encoder.h), then measures the result.
#   --preview DIR  where the decoded and reference WAV files go (default build/preview/speech)
#   --compare      also print the figures of every encoder preset
#   --check-only   write the file to the work folder and compare it with the committed one
#   --work DIR     keep the intermediate files there (default: a temporary folder, removed)
#   --recognise    run recognition_check.sh on the previews (a coarse word-recognition check)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
preview_dir="$repo/build/preview/speech"
compare=0
check_only=0
recognise=0
work=
while [ $# -gt 0 ]; do
  case "$1" in
    --preview) preview_dir=$2; shift 2 ;;
    --compare) compare=1; shift ;;
    --check-only) check_only=1; shift ;;
    --work) work=$2; shift 2 ;;
    --recognise) recognise=1; shift ;;
    *) echo "usage: $0 [--preview DIR] [--compare] [--check-only] [--work DIR] [--recognise]" >&2; exit 2 ;;
  esac
done

for tool in espeak-ng sox soxi "${CXX:-c++}"; do
  command -v "$tool" >/dev/null || { echo "missing: $tool (apt-get install espeak-ng sox g++)" >&2; exit 1; }
done

if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/stretched" "$preview_dir"

voice=en-us
words_per_minute=165
rate_hz=16572                 # 1193182 / 72, rounded for sox
silence_threshold=0.3%        # what counts as silence when trimming the synthesiser's output

"${CXX:-c++}" -std=c++20 -O2 -I"$repo" "$repo"/tools/speech/*.cpp -o "$work/speech_tool"

# speech_tool spans lists each recording: number, samples, samples of its speech span, text.
printf '%-3s %-34s %8s %8s %7s\n' n text natural span tempo
while read -r number total span text; do
  espeak-ng -v "$voice" -s "$words_per_minute" -w "$work/$number.wav" "$text"
  sox -D "$work/$number.wav" "$work/$number-trim.wav" \
    silence 1 0.002 "$silence_threshold" reverse silence 1 0.002 "$silence_threshold" reverse rate -v "$rate_hz"
  natural=$(soxi -s "$work/$number-trim.wav")
  tempo=$(awk -v a="$natural" -v b="$span" 'BEGIN { printf "%.6f", a / b }')
  sox -D "$work/$number-trim.wav" -t raw -e signed -b 16 "$work/stretched/$number.raw" tempo -s "$tempo"
  printf '%-3s %-34s %8d %8d %7.3f\n' "$number" "$text" "$natural" "$span" "$tempo"
done < <("$work/speech_tool" spans)

if [ "$compare" = 1 ]; then "$work/speech_tool" compare "$work/stretched"; fi

target="$repo/game/data/qav.sez"
[ "$check_only" = 1 ] && target="$work/qav.sez"
mkdir -p "$(dirname "$target")"
"$work/speech_tool" encode "$work/stretched" "$target"
"$work/speech_tool" evaluate "$work/stretched" "$target" "$preview_dir"
echo "previews: $preview_dir/NN_decoded.wav and NN_reference.wav (through the speaker model)"

if [ "$recognise" = 1 ]; then
  "$repo/tools/speech/recognition_check.sh" "$preview_dir"
fi

if [ "$check_only" = 1 ]; then
  if cmp -s "$target" "$repo/game/data/qav.sez"; then
    echo "same as the committed file"
  else
    echo "differs from the committed file" >&2
    exit 1
  fi
fi
