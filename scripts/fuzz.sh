#!/usr/bin/env bash
# Builds the fuzz targets (the clang preset), replays every saved regression input, then fuzzes
# each target for SECONDS (default 60), JOBS targets at a time (default: the number of cores).
#
#   bash scripts/fuzz.sh [SECONDS] [TARGET...]     e.g.  bash scripts/fuzz.sh 15 message_file
#   FUZZ_RUNS=10000000 bash scripts/fuzz.sh 0      a fixed number of inputs per target instead
#
# Under FUZZ_DIR (default build/clang/fuzz-runs) each target's growing corpus is kept in
# corpus/TARGET (seeded from fuzz/corpus/TARGET and the shipped files), its log in
# logs/TARGET.log, and an input that finds a fault in findings/TARGET/: copy it to
# fuzz/regressions/TARGET/ with the fix, so that every later run replays it. The targets run from
# a copy in bin/, so a rebuild meanwhile does not disturb a long run. Exits 1 on a finding.
set -euo pipefail
# The whole script is read before it runs (the braces close on the last line), so that editing it
# does not disturb a long run under way.
{
cd "$(dirname "$0")/.."
root=$(pwd)
seconds="${1:-60}"
shift || true
jobs="${JOBS:-$(nproc)}"
runs="${FUZZ_RUNS:-}"

all_targets=(message_file image_block shapes_file alpha_file speech_file ps_library ps_font dos_names dos_paths
             headless_script machine_options ps_export_names ps_export_writers viewer_selector page_keys)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

# The shipped files each target starts from ("N:FILE": the file after a byte N that picks its
# kind), and the longest input worth trying.
s=viewer/samples
declare -A seeds=(
  [message_file]="game/data/sample.flg" [shapes_file]="game/data/shapes.qav" [alpha_file]="game/data/alpha.qav"
  [speech_file]="4:game/data/qav.sez 1:game/data/qav.sez 29:game/data/qav.sez"
  [ps_export_names]="game/data/sample.flg"
  [ps_library]="1:$s/HARBOUR.DAT 2:$s/SEASIDE.POG 3:$s/SKY.PNG 4:$s/HOME.SHP 0:$s/HARBOUR.NAM 0:$s/SEASIDE.PNM 0:$s/HOME.SDR"
  [ps_font]="0:$s/ROUND.PFN 1:$s/BIG.PNF"
)
declare -A max_len=(
  [message_file]=1600 [image_block]=4096 [shapes_file]=26000 [alpha_file]=15100 [speech_file]=2048
  [ps_library]=12000 [ps_font]=12400 [dos_names]=256 [dos_paths]=200 [headless_script]=2048 [machine_options]=512
  [ps_export_names]=2048 [ps_export_writers]=4096 [viewer_selector]=7000 [page_keys]=1024
)

cmake --preset clang >/dev/null
cmake --build --preset clang --target fuzz_targets >/dev/null

out="${FUZZ_DIR:-$root/build/clang/fuzz-runs}"
mkdir -p "$out/logs" "$out/corpus" "$out/findings" "$out/bin"
out=$(cd "$out" && pwd)
bin="$out/bin"
for t in "${targets[@]}"; do cp "$root/build/clang/fuzz/fuzz_$t" "$bin/"; done
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Every input that ever found a fault, once each.
status=0
passed=0
failed=0
for t in "${targets[@]}"; do
  shopt -s nullglob
  saved=("$root/fuzz/regressions/$t"/*)
  shopt -u nullglob
  [ ${#saved[@]} -gt 0 ] || continue
  if ! (cd "$scratch" && "$bin/fuzz_$t" "${saved[@]}" >"$out/logs/$t.replay.log" 2>&1); then
    echo "REGRESSION: $t (see $out/logs/$t.replay.log)"
    status=1
    failed=$((failed + 1))
  fi
done

fuzz_one() {
  local t="$1"
  local corpus="$out/corpus/$t" findings="$out/findings/$t"
  mkdir -p "$corpus" "$findings" "$scratch/$t"
  cp -n "$root/fuzz/corpus/$t"/* "$corpus"/ 2>/dev/null || true
  local seed
  for seed in ${seeds[$t]:-}; do
    if [[ "$seed" == *:* ]]; then
      local kept="$corpus/seed-${seed%%:*}-$(basename "${seed#*:}")"
      [ -e "$kept" ] || { printf "\\$(printf '%03o' "${seed%%:*}")"; cat "$root/${seed#*:}"; } >"$kept"
    else
      cp -n "$root/$seed" "$corpus"/
    fi
  done
  local limit=(-max_total_time="$seconds")
  [ -z "$runs" ] || limit=(-runs="$runs")
  # Runs in a scratch folder of its own: nothing a target does can touch the tree.
  (cd "$scratch/$t" && "$bin/fuzz_$t" "${limit[@]}" -max_len="${max_len[$t]}" -print_final_stats=1 \
     -artifact_prefix="$findings/" "$corpus" >"$out/logs/$t.log" 2>&1)
}

pids=()
names=()
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  fuzz_one "$t" &
  pids+=($!)
  names+=("$t")
done

for i in "${!pids[@]}"; do
  t="${names[$i]}"
  log="$out/logs/$t.log"
  if wait "${pids[$i]}"; then result=ok; passed=$((passed + 1)); else result=FINDING; status=1; failed=$((failed + 1)); fi
  executed=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  printf '%-16s %-8s %12s inputs %8s inputs/s\n' "$t" "$result" "${executed:-?}" "${rate:-?}"
  [ "$result" = ok ] || { echo "  see $log and $out/findings/$t/"; grep -m3 -E "ERROR|invariant|runtime error|guard" "$log" || true; }
done
echo "fuzz: $passed passed, $failed failed"
exit $status
}
