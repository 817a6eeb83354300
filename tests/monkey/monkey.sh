#!/usr/bin/env bash
# Monkey test: random key, mouse and wait scripts for one of the programs on the headless host,
# each run in a copy of the program's data folder. Every run must end by itself with status 0
# after the closing quit keys, print no sanitizer or far-memory-guard report, and leave every file
# as the program's rules allow: the game changes no file; the viewer may only create an empty
# library or names file and give an empty new PS or hires PS library a fresh header.
#
#   bash tests/monkey/monkey.sh PROGRAM BINARY FIRST_SEED RUNS
#   e.g. bash tests/monkey/monkey.sh game build/sanitize/launch/hoistel 1 200
#
# A run is repeatable from its seed: the same seed makes the same script. A failing run leaves its
# script, output and folder in the printed place.
set -euo pipefail
program="$1"
binary="$(realpath "$2")"
first_seed="$3"
runs="$4"
root="$(cd "$(dirname "$0")/../.." && pwd)"
commands_per_run="${MONKEY_COMMANDS:-80}"

case "$program" in
  game) data="$root/game/data" ;;
  viewer) data="$root/viewer/samples" ;;
  *) echo "PROGRAM is game or viewer" >&2; exit 2 ;;
esac

keys=(a b c d e f g h i j k l m n o p q r s t u v w x y z A Q Z 0 1 5 9 space enter esc tab backspace f1 f2 f3 f4
      f5 f6 f7 f8 f9 f10 up down left right home end pgup pgdn ins del kp0 kp5 kp+ kp- kpenter '*' '/' '.' ',')
pick() { local -n list=$1; echo "${list[RANDOM % ${#list[@]}]}"; }

# One random script on stdout; RANDOM is seeded by the caller.
make_script() {
  local i key
  for ((i = 0; i < commands_per_run; ++i)); do
    case $((RANDOM % 12)) in
      0 | 1 | 2 | 3) echo "key $(pick keys)" ;;
      4) echo "key $(pick keys) $(pick keys) $(pick keys)" ;;
      5) key=$(pick keys); echo "type ${key:0:1}$((RANDOM % 100))" ;;
      6) echo "wait $((RANDOM % 3000))" ;;
      7) echo "mouse $((RANDOM % 640)) $((RANDOM % 200))" ;;
      8) echo "move $((RANDOM % 200 - 100)) $((RANDOM % 200 - 100))" ;;
      9) echo "click $([ $((RANDOM % 3)) -eq 0 ] && echo right || echo left) $((RANDOM % 640)) $((RANDOM % 200))" ;;
      10) echo "click left" ;;
      11) echo "wait $((RANDOM % 200))" ;;
    esac
  done
  # Let go of every button, then the keys that end the program from wherever it is.
  echo "release left"
  echo "release right"
  local j
  for ((j = 0; j < 6; ++j)); do
    if [ "$program" = game ]; then printf 'wait 1500\nkey esc\nwait 1500\nkey y\n'; else printf 'wait 500\nkey esc\n'; fi
  done
  echo "wait 5000"
}

# The folder a run starts in: the shipped files, and for the viewer also empty libraries that it
# may fill with a header, and a subfolder to browse into.
make_folder() {
  local dir="$1"
  mkdir -p "$dir"
  cp -r "$data"/. "$dir"/
  if [ "$program" = viewer ]; then
    : >"$dir/EMPTY.POG"
    : >"$dir/EMPTY.PNG"
    : >"$dir/LONELY.PNM"
    mkdir -p "$dir/MORE"
    cp "$data"/HARBOUR.* "$dir/MORE/"
  fi
}

# Whether `after` differs from `before` only as the program's rules allow.
check_files() {
  local before="$1" after="$2" ok=0 f rel
  while IFS= read -r -d '' f; do
    rel="${f#"$before"/}"
    if [ -d "$f" ]; then [ -d "$after/$rel" ] || { echo "folder gone: $rel"; ok=1; }; continue; fi
    if [ ! -f "$after/$rel" ]; then echo "file gone: $rel"; ok=1; continue; fi
    cmp -s "$f" "$after/$rel" && continue
    if [ "$program" = viewer ] && [ ! -s "$f" ] && fresh_header "$after/$rel"; then continue; fi
    echo "file changed: $rel"
    ok=1
  done < <(find "$before" -mindepth 1 -print0)
  while IFS= read -r -d '' f; do
    rel="${f#"$after"/}"
    [ -e "$before/$rel" ] && continue
    if [ "$program" = viewer ] && [ -f "$f" ] && [[ "${rel^^}" =~ \.(DAT|NAM|POG|PNM|PNG|SHP|SDR)$ ]] &&
       { [ ! -s "$f" ] || fresh_header "$f"; }; then
      continue
    fi
    echo "new entry: $rel"
    ok=1
  done < <(find "$after" -mindepth 1 -print0)
  return $ok
}

# A new PS or hires PS library holding only the header the viewer writes: 0, 256, 0 and count 0.
fresh_header() {
  [[ "${1^^}" =~ \.(POG|PNG)$ ]] && [ "$(od -An -tx1 -v "$1" | tr -d ' \n')" = "00000001000000000000" ]
}

work="$(mktemp -d)"
failures=0
for ((seed = first_seed; seed < first_seed + runs; ++seed)); do
  RANDOM=$seed
  run="$work/$seed"
  mkdir -p "$run/out"
  make_script >"$run/script.txt"
  make_folder "$run/before"
  cp -r "$run/before" "$run/folder"
  status=0
  (cd "$run/folder" && "$binary" --pc-headless --pc-script="$run/script.txt" --pc-out="$run/out" --pc-timeout=600 \
     >"$run/stdout.txt" 2>"$run/stderr.txt") || status=$?
  problems=()
  [ "$status" -eq 0 ] || problems+=("exit status $status")
  if grep -qE "runtime error|AddressSanitizer|LeakSanitizer|far memory guard" "$run/stderr.txt"; then
    problems+=("sanitizer report: $(grep -m1 -E "runtime error|AddressSanitizer|LeakSanitizer|far memory guard" "$run/stderr.txt")")
  fi
  if ! changes=$(check_files "$run/before" "$run/folder"); then problems+=("$changes"); fi
  if [ ${#problems[@]} -gt 0 ]; then
    failures=$((failures + 1))
    echo "monkey $program seed $seed FAILED (kept in $run):"
    printf '  %s\n' "${problems[@]}"
  else
    rm -rf "$run"
  fi
done
echo "monkey $program: $runs runs from seed $first_seed, $failures failed"
[ $failures -eq 0 ] && rm -rf "$work"
[ $failures -eq 0 ]
