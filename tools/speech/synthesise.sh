#!/usr/bin/env bash
# Says one recording's text with a given synthesiser voice and fits it to the recording's speech span:
# trims the silence around it, resamples it to the sound kit's rate and stretches it (without changing
# its pitch) to the length it is to fill.
#
#   tools/speech/synthesise.sh VOICE SPAN_SAMPLES TEXT OUT.raw [WORK_DIR]
#
# VOICE is ENGINE:NAME:RATE:FILL
#   ENGINE  espeak-ng, festival or flite (Debian packages espeak-ng, festival with festvox-us-slt-hts
#           or festvox-kallpc16k, flite)
#   NAME    the engine's voice: an espeak-ng voice such as en-us or en-us+m3; a festival voice such
#           as cmu_us_slt_arctic_hts or kal_diphone; a flite voice such as slt, kal16, awb, rms
#   RATE    espeak-ng: words a minute; festival, flite: duration factor (1 = the voice's own pace);
#           "fit": the voice's own pace scaled so that the word comes out at the length it is to
#           fill (then only what the engine cannot reach is left to the stretch)
#   FILL    the fraction of the span the speech fills (1 = all of it); the rest stays silent
# OUT.raw gets 16-bit signed mono PCM at the sound kit's rate. Deterministic: sox runs without dither.
set -euo pipefail
voice=${1:?usage: $0 VOICE SPAN_SAMPLES TEXT OUT.raw [WORK_DIR]}
span=${2:?}
text=${3:?}
out=${4:?}
work=${5:-}
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
IFS=: read -r engine name rate fill <<<"$voice"
rate_hz=16572                 # 1193182 / 72, rounded for sox
silence_threshold=0.3%        # what counts as silence when trimming the synthesiser's output
espeak_base_wpm=165
espeak_fastest_wpm=450
espeak_slowest_wpm=80
stem="$work/$(basename "$out" .raw)"

# say RATE WAV: the text at that rate (words a minute or duration factor).
say() {
  case "$engine" in
    espeak-ng) espeak-ng -v "$name" -s "$1" -w "$2" "$text" ;;
    festival)
      # The statistical (HTS) voices take a speed instead of the duration factor.
      local pace="(Parameter.set 'Duration_Stretch $1)"
      case "$name" in *_hts) pace="(set! hts_engine_params (append hts_engine_params (list (list \"-r\" $(awk -v f="$1" 'BEGIN { printf "%.4f", 1 / f }')))))" ;; esac
      printf '%s\n' "$text" | text2wave -eval "(voice_$name)" -eval "$pace" -o "$2" ;;
    flite) flite -voice "$name" --setf duration_stretch="$1" -t "$text" -o "$2" ;;
    *) echo "unknown engine $engine" >&2; exit 2 ;;
  esac
}

# trim WAV OUT: silence removed at both ends, at the sound kit's rate; prints its length in samples.
trim() {
  sox -D "$1" -c 1 "$2" silence 1 0.002 "$silence_threshold" reverse silence 1 0.002 "$silence_threshold" reverse \
    rate -v "$rate_hz"
  soxi -s "$2"
}

target=$(awk -v s="$span" -v f="$fill" 'BEGIN { printf "%d", s * f }')
if [ "$rate" = fit ]; then
  if [ "$engine" = espeak-ng ]; then base=$espeak_base_wpm; else base=1; fi
  say "$base" "$stem-base.wav"
  natural=$(trim "$stem-base.wav" "$stem-base-trim.wav")
  if [ "$engine" = espeak-ng ]; then
    rate=$(awk -v b="$base" -v n="$natural" -v t="$target" -v hi="$espeak_fastest_wpm" -v lo="$espeak_slowest_wpm" \
      'BEGIN { r = int(b * n / t + 0.5); if (r > hi) r = hi; if (r < lo) r = lo; print r }')
  else
    rate=$(awk -v n="$natural" -v t="$target" 'BEGIN { printf "%.3f", t / n }')
  fi
fi
say "$rate" "$stem-said.wav"
natural=$(trim "$stem-said.wav" "$stem-trim.wav")
tempo=$(awk -v a="$natural" -v b="$target" 'BEGIN { printf "%.6f", a / b }')
sox -D "$stem-trim.wav" -t raw -e signed -b 16 "$out" tempo -s "$tempo"
printf '%s %s %d %d %.3f\n' "$voice" "$rate" "$natural" "$target" "$tempo"
