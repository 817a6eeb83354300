#!/usr/bin/env bash
# Word-recognition check of the speech previews: a speech recogniser (pocketsphinx, en-us model,
# Debian packages pocketsphinx and pocketsphinx-en-us) picks which of the 28 texts each decoded
# recording and each synthesiser reference says. Closed choice, like a learner who knows the names.
#   tools/speech/recognition_check.sh PREVIEW_DIR
set -euo pipefail
preview_dir=${1:?usage: $0 PREVIEW_DIR}
model=/usr/share/pocketsphinx/model/en-us
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The recogniser's spellings: its dictionary writes JULIETT as "juliet".
choices=("let's all learn to read the flags" "keep those flags flying"
  alpha bravo charlie delta echo foxtrot golf hotel india juliet kilo lima mike november oscar
  papa quebec romeo sierra tango uniform victor whisky x-ray yankee zulu)
{
  echo "#JSGF V1.0;"
  echo "grammar recordings;"
  printf 'public <recording> = %s' "${choices[0]}"
  for choice in "${choices[@]:1}"; do printf ' | %s' "$choice"; done
  echo ";"
} > "$work/recordings.gram"

recognise() {
  sox -V1 -D "$1" -r 16000 -b 16 "$work/in.wav" gain -n -3 pad 0.3 0.3
  pocketsphinx_continuous -infile "$work/in.wav" -hmm "$model/en-us" -dict "$model/cmudict-en-us.dict" \
    -jsgf "$work/recordings.gram" -logfn /dev/null 2>/dev/null | tr '\n' ' ' | sed 's/ *$//'
}

reference_right=0
decoded_right=0
printf '%-3s %-34s %-34s %s\n' n expected "heard (reference)" "heard (decoded)"
for i in $(seq 1 28); do
  number=$(printf '%02d' "$i")
  expected=${choices[$((i - 1))]}
  heard_reference=$(recognise "$preview_dir/${number}_reference.wav")
  heard_decoded=$(recognise "$preview_dir/${number}_decoded.wav")
  [ "$heard_reference" = "$expected" ] && reference_right=$((reference_right + 1))
  [ "$heard_decoded" = "$expected" ] && decoded_right=$((decoded_right + 1))
  printf '%-3s %-34s %-34s %s\n' "$number" "$expected" "$heard_reference" "$heard_decoded"
done
echo "recognised: reference $reference_right/28, decoded $decoded_right/28"
