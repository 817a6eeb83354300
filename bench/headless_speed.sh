#!/usr/bin/env bash
# The headless host's speed on two fixed scripts (bench/scripts/): the game (title, a minute of
# Look mode, a to z in Type mode, quit) and the viewer (every sample file opened and paged, three
# passes), both with their snapshots. For each: the instructions counted by callgrind (the same
# on every run to a fraction of a per cent), and the real-time factor (machine time over the
# median of RUNS wall-clock runs, timed by hyperfine; pin it with CPUS, e.g. CPUS=0 for
# `taskset -c 0`).
#
#   bash bench/headless_speed.sh                 # build, then measure both
#   RUNS=20 CPUS=0 bash bench/headless_speed.sh
#   BUILD_DIR=build/other bash bench/headless_speed.sh   # binaries already built there
#   TMPDIR=/dev/shm bash bench/headless_speed.sh  # snapshots on a memory file system: the machine's
#                                                 # own speed, without the disk's syncs
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
runs="${RUNS:-10}"
build="${BUILD_DIR:-}"
if [ -z "$build" ]; then
  bash scripts/install-missing.sh valgrind hyperfine
  bash scripts/setup.sh default hoistel psdisplay >/dev/null
  build="$root/build/default"
fi
build="$(cd "$build" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
pin=()
[ -n "${CPUS:-}" ] && pin=(taskset -c "$CPUS")

# name, folder to start in, binary, program arguments...
measure() {
  local name="$1" dir="$2" binary="$3"
  shift 3
  local script="$root/bench/scripts/$name.txt"
  local run=(--pc-headless "--pc-script=$script")
  # Instructions: one run under callgrind.
  (cd "$dir" && valgrind --tool=callgrind --callgrind-out-file="$work/$name.callgrind" \
    "$binary" "${run[@]}" "--pc-out=$work/$name-cg" "$@" >/dev/null 2>"$work/$name.valgrind")
  local instructions
  instructions="$(awk '/^summary:/ { print $2 }' "$work/$name.callgrind")"
  # Wall clock: the median of the runs, each into a fresh folder, timed by hyperfine with no
  # shell between it and the program.
  local command="${pin[*]} $binary ${run[*]} --pc-out=$work/$name-out $*"
  (cd "$dir" && hyperfine -N --style none --warmup 2 --runs "$runs" --prepare "rm -rf $work/$name-out" \
    --export-json "$work/$name.json" "$command" >/dev/null)
  local median_ns
  median_ns="$(awk -F: '/"median"/ { gsub(/[ ,]/, "", $2); printf "%.0f", $2 * 1e9; exit }' "$work/$name.json")"
  local machine_ms snaps
  machine_ms="$(awk 'END { print $1 }' "$work/$name-out/trace.txt")"
  snaps="$(ls "$work/$name-out"/*.png | wc -l)"
  printf '| %-6s | %5d | %8.1f s | %10.2f M | %8.1f ms | %8.0f |\n' "$name" "$snaps" \
    "$(awk -v m="$machine_ms" 'BEGIN { print m / 1000 }')" \
    "$(awk -v n="$instructions" 'BEGIN { print n / 1e6 }')" \
    "$(awk -v t="$median_ns" 'BEGIN { print t / 1e6 }')" \
    "$(awk -v m="$machine_ms" -v t="$median_ns" 'BEGIN { print m * 1e6 / t }')"
}

echo "Headless runs of bench/scripts/ on $(nproc) cores${CPUS:+, pinned to CPUs $CPUS}; wall time the median of $runs runs:"
echo
printf '| %-6s | %5s | %10s | %12s | %11s | %8s |\n' script snaps machine instructions "wall time" "x real"
measure game "$root/game/data" "$build/launch/hoistel"
measure viewer "$root/viewer/samples" "$build/launch/psdisplay" .
