#!/usr/bin/env bash
# Remakes game/data/qav.sez, the game's 28 speech recordings, and reports how each survives the 1-bit
# encoding through a small-speaker model.
#
#   tools/speech/make_speech.sh [--preview DIR] [--compare] [--check-only] [--work DIR] [--recognise]
#
# Needs espeak-ng, festival (with festvox-us-slt-hts, festvox-kallpc16k), flite and sox, and a C++20
# compiler; --recognise also needs pocketsphinx, pocketsphinx-en-us, python3-pocketsphinx,
# python3-numpy and python3-scipy. setup_speech.sh installs them (as root) when they are missing.
# Steps, for each recording: the voice that recordings.tsv gives it says the text, fitted to the span
# the recording's length leaves for speech (synthesise.sh); speech_tool fits it into its exact length
# and encodes it with the encoder preset recordings.tsv gives it (see encoder_presets.h), then
# measures the result.
#   --preview DIR  where the decoded and reference WAV files go (default build/preview/speech)
#   --compare      also print the figures of every encoder preset (on the chosen voices)
#   --check-only   write the file to the work folder and compare it with the committed one
#   --work DIR     keep the intermediate files there (default: a temporary folder, removed)
#   --recognise    run recognition_check.sh on the file made (which of the 28 texts a recogniser hears)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
repo=$(cd "$here/../.." && pwd)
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

if [ "$recognise" = 1 ]; then "$here/setup_speech.sh" --recognise; else "$here/setup_speech.sh"; fi

if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work/stretched" "$preview_dir"

"${CXX:-c++}" -std=c++20 -O2 -I"$repo" "$repo"/tools/speech/*.cpp -o "$work/speech_tool"

# recordings.tsv: number, voice, encoder preset of each recording (comment lines start with #).
declare -A voice_of preset_of
while IFS=$'\t' read -r number voice preset; do
  case "$number" in ''|'#'*) continue ;; esac
  voice_of[$number]=$voice
  preset_of[$number]=$preset
done < "$here/recordings.tsv"

# speech_tool spans lists each recording: number, samples, samples of its speech span, text.
presets=()
printf '%-3s %-34s %-38s %6s %8s %8s %7s\n' n text voice rate natural target tempo
while read -r number total span text; do
  voice=${voice_of[$number]:?recordings.tsv has no line for recording $number}
  presets+=("${preset_of[$number]}")
  read -r _ rate natural target tempo < <("$here/synthesise.sh" "$voice" "$span" "$text" "$work/stretched/$number.raw" "$work")
  printf '%-3s %-34s %-38s %6s %8d %8d %7.3f\n' "$number" "$text" "$voice" "$rate" "$natural" "$target" "$tempo"
done < <("$work/speech_tool" spans)

if [ "$compare" = 1 ]; then "$work/speech_tool" compare "$work/stretched"; fi

target="$repo/game/data/qav.sez"
[ "$check_only" = 1 ] && target="$work/qav.sez"
mkdir -p "$(dirname "$target")"
"$work/speech_tool" encode "$work/stretched" "$target" "${presets[@]}"
"$work/speech_tool" evaluate "$work/stretched" "$target" "$preview_dir" "${presets[@]}"
echo "previews: $preview_dir/NN_decoded.wav and NN_reference.wav (through the speaker model)"

if [ "$recognise" = 1 ]; then
  "$here/recognition_check.sh" "$target"
fi

if [ "$check_only" = 1 ]; then
  if cmp -s "$target" "$repo/game/data/qav.sez"; then
    echo "qav.sez: same as committed"
  else
    echo "qav.sez: DIFFERS from its generator's output" >&2
    exit 1
  fi
fi
