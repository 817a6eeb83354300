#!/usr/bin/env bash
# The window host beside DOSBox on one private X server, every figure taken from outside the
# processes (bench/window_probe: /proc ticks over 3 rounds of 10 s, VmRSS, exec to the program's
# first picture, key press through XTest to the first changed frame). DOSBox (Debian's) runs the
# DOS build of the same program in the same state where that build exists (scripts/build-dos.sh,
# or a folder of it named by DOS_BUILD_DIR), otherwise a ten-byte DOS program that echoes keys
# read with int 16h AH=00h, a blocking read, the way the DOS programs read keys. DOSBox runs twice:
# with cycles=auto, and with the configuration the DOSBox tests use (tests/dosbox/: an S3 VGA,
# the normal core as a 386 at a fixed 30000 cycles, 16 MiB, no sound). In DOSBox the program's
# first picture is the first frame that is not black and shows each line twice (the 200-line
# modes in its 400-line window), so DOSBox's own splash logo and DOS prompt before it do not
# count. Ours and DOSBox with sound get SDL's dummy audio driver, so their audio threads run as
# with a sound card. Prints a table with the ratios and targets (title, type and look are
# hoistel's title screen, Type mode and Look mode; selector is psdisplay's file selector on the
# samples).
#
#   bash bench/compare_with_dosbox.sh [rounds] [seconds per round]
set -euo pipefail
cd "$(dirname "$0")/.."
rounds="${1:-3}"
round_s="${2:-10}"

if [ -z "${COMPARE_ON_PRIVATE_DISPLAY:-}" ]; then
  bash scripts/install-missing.sh dosbox libxtst-dev
  bash scripts/setup.sh default hoistel psdisplay window_probe >/dev/null
  if [ -z "${DOS_BUILD_DIR:-}" ] && [ -f scripts/build-dos.sh ]; then
    bash scripts/build-dos.sh >/dev/null
    export DOS_BUILD_DIR="$PWD/build/dos/zip"
  fi
  COMPARE_ON_PRIVATE_DISPLAY=1 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" \
    bash "$0" "$rounds" "$round_s"
fi

root="$PWD"
probe="$root/build/default/bench/window_probe"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export SDL_AUDIODRIVER=dummy

# mov ah,0 / int 16h / mov ah,0Eh / int 10h / jmp short back to the start
printf '\xb4\x00\xcd\x16\xb4\x0e\xcd\x10\xeb\xf6' >"$work/KEYECHO.COM"
# The two DOSBox configurations: "auto", and "tests" as tests/dosbox/support/dosbox_session.cpp
# writes it.
dosbox_settings() {  # configuration
  case "$1" in
    auto) printf '[sdl]\nfullscreen=false\n[cpu]\ncycles=auto\n' ;;
    tests) printf '[sdl]\nfullscreen=false\noutput=surface\nautolock=false\n[dosbox]\nmachine=svga_s3\nmemsize=16\n'
           printf '[cpu]\ncore=normal\ncputype=386\ncycles=fixed 30000\n[mixer]\nnosound=true\n' ;;
  esac
}
dosbox_conf() {  # name, configuration, folder to mount, DOS commands...
  local name="$1" settings="$2" folder="$3"
  shift 3
  { dosbox_settings "$settings"; printf '[autoexec]\nmount c %s\nc:\n' "$folder"; printf '%s\n' "$@"; } >"$work/$name.conf"
}
configurations="auto tests"

letters="a b c d e f g h i j k l m n o p q r s t u v w x y z"
# A letter in Type mode shows its card and speaks its name; the next key waits for the name.
# The waits leave time for DOSBox, which comes up more slowly, to reach each state too.
after_title="wait=5000"
to_type_mode="$after_title space wait=2500 F4 wait=800 Down wait=800 Return wait=2000"
measure() {  # name, folder, probe options..., -- command...
  local name="$1" dir="$2"
  shift 2
  echo "measuring: $name" >&2
  (cd "$dir" && "$probe" --rounds "$rounds" --round-s "$round_s" "$@" 2>/dev/null) >"$work/$name.txt"
}
# Each state: its keys and presses, then ours and, where the DOS build exists, DOSBox's.
probe_state() {  # name, state, folder, [--doubled-lines], command...
  local name="$1" state="$2" dir="$3"
  shift 3
  local keys="" press_keys="" other=()
  if [ "$1" = --doubled-lines ]; then
    other+=(--doubled-lines)
    shift
  fi
  case "$state" in
    title) keys="$after_title" ;;
    type) keys="$to_type_mode"; press_keys="$letters"; other+=(--presses 20 --press-gap-ms 1500) ;;
    look) keys="$after_title space" ;;
    selector) press_keys="Down Up"; other+=(--presses 40) ;;
  esac
  [ -n "$press_keys" ] && other+=(--press-keys "$press_keys")
  measure "$name" "$dir" --keys "$keys" "${other[@]}" -- "$@"
}
hoistel="$root/build/default/launch/hoistel"
probe_state title title "$root/game/data" "$hoistel"
probe_state type type "$root/game/data" "$hoistel"
probe_state look look "$root/game/data" "$hoistel"
probe_state selector selector "$root/viewer/samples" "$root/build/default/launch/psdisplay"
dosbox_runs="the ten-byte key echo"
for conf in $configurations; do
  if [ -n "${DOS_BUILD_DIR:-}" ] && [ -f "$DOS_BUILD_DIR/HOISTEL.EXE" ]; then
    dosbox_runs="the DOS build ($DOS_BUILD_DIR)"
    dosbox_conf "hoistel_$conf" $conf "$DOS_BUILD_DIR" HOISTEL.EXE
    dosbox_conf "psdisp_$conf" $conf "$DOS_BUILD_DIR" "cd SAMPLES" 'C:\PSDISP.EXE'
    for state in title type look; do
      probe_state "dosbox_${conf}_$state" $state "$work" --doubled-lines dosbox -conf "$work/hoistel_$conf.conf"
    done
    probe_state "dosbox_${conf}_selector" selector "$work" --doubled-lines dosbox -conf "$work/psdisp_$conf.conf"
  else
    dosbox_conf "keyecho_$conf" $conf "$work" KEYECHO.COM
    measure "dosbox_$conf" "$work" --presses 40 --press-keys "$letters" -- dosbox -conf "$work/keyecho_$conf.conf"
    for state in title type look selector; do cp "$work/dosbox_$conf.txt" "$work/dosbox_${conf}_$state.txt"; done
  fi
done

# The figure's first value (or the mean of its values) from a run's report.
value() { awk -v f="$2" '$1 == f { s = 0; for (i = 2; i <= NF; ++i) s += $i; print (f == "key_to_frame_ms" ? $2 : s / (NF - 1)) }' "$work/$1.txt"; }
rounds_of() { awk '$1 == "idle_cpu_pct" { $1 = ""; print substr($0, 2) }' "$work/$1.txt"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b <= 0) print "DOSBox/0"; else printf "%.1fx\n", a / b }'; }
meets() { awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t ? "yes" : "NO") }'; }

echo
row() {  # figure, ours, DOSBox's with cycles=auto, DOSBox's with the tests' configuration, target
  printf '| %-44s | %-9s | %-8s | %-8s | %-8s | %-8s | %-7s | %s\n' "$1" "$2" "$3" "$(ratio "$3" "$2")" \
    "$4" "$(ratio "$4" "$2")" "<= $5" "$(meets "$2" "$5")"
}
# A figure of ours and of both DOSBox runs: the state, the figure's name and how to print it.
figure_row() {  # label, state, figure, format, target
  row "$1" "$(printf "$4" "$(value "$2" "$3")")" "$(printf "$4" "$(value "dosbox_auto_$2" "$3")")" \
    "$(printf "$4" "$(value "dosbox_tests_$2" "$3")")" "$5"
}
echo "Side by side on $(nproc) cores, $rounds x $round_s s a figure (window 960 x 720; DOSBox's 640 x 400);"
echo "DOSBox runs $dosbox_runs, with cycles=auto (auto) and with the DOSBox tests' configuration"
echo "(tests: svga_s3, normal core, 386, cycles=fixed 30000, memsize=16, nosound):"
echo
printf '| %-44s | %-9s | %-8s | %-8s | %-8s | %-8s | %-7s | %s\n' figure ours "auto" "/ ours" "tests" "/ ours" target met
for state in title type look selector; do
  target=0.3
  [ "$state" = look ] && target=1
  figure_row "idle CPU %, $state (rounds: $(rounds_of $state))" $state idle_cpu_pct '%.2f' $target
done
for state in title selector; do
  figure_row "resident memory MiB, $state" $state resident_mib '%s' 25
  figure_row "exec to first picture s, $state" $state first_frame_s '%s' 0.10
done
for state in type selector; do
  figure_row "key to changed frame ms (median), $state" $state key_to_frame_ms '%s' 6
done
echo
echo "Reports as measured:"
for f in title type look selector; do
  for run in "$f" "dosbox_auto_$f" "dosbox_tests_$f"; do sed "s/^/  $run: /" "$work/$run.txt"; done
done
