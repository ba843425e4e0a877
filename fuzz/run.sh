#!/usr/bin/env bash
# Runs each fuzz program of the fuzz build for SECONDS (default 5) on its seeds and kept inputs, with
# its dictionary fuzz/dicts/<target>.dict where there is one, FUZZ_JOBS (default 4) at a time, from
# random seed FUZZ_SEED (default 1; 0 picks one). Crash inputs land in build/fuzz/fuzz/artifacts/.
# usage: fuzz/run.sh [SECONDS] [TARGET...]     (targets: names under fuzz/targets/)
# The slow targets (a whole game start or a map build per input) would reach only a few hundred
# runs in a short pass: for SECONDS below FUZZ_BUDGET_CAP (default 90) they run until their runs
# in fuzz/budgets, or that cap.
set -uo pipefail
cd "$(dirname "$0")/.."
secs=${1:-5}
shift $(( $# > 0 ? 1 : 0 ))
out=build/fuzz/fuzz
if [ $# -gt 0 ]; then names=("$@"); else
  names=(); for f in fuzz/targets/*.cpp; do n=$(basename "$f" .cpp); names+=("$n"); done
fi
mkdir -p "$out/artifacts" "$out/logs"

cap=${FUZZ_BUDGET_CAP:-90}
# The runs a slow target's short pass must reach ("name runs" lines; none: SECONDS alone).
budget() { [ -f fuzz/budgets ] && awk -v n="$1" '$1 == n { print $2 }' fuzz/budgets; }

run_one() {
  local n=$1 log="$out/logs/$1.log"
  mkdir -p "$out/corpus/$n"
  # A target's dictionary of tokens, where it has one.
  local dict=(); [ -f "fuzz/dicts/$n.dict" ] && dict=(-dict="fuzz/dicts/$n.dict")
  # libFuzzer stops on a missing corpus folder: pass only those there are.
  local dirs=("$out/corpus/$n") d
  for d in "$out/seeds/$n" "fuzz/regression/$n"; do [ -d "$d" ] && dirs+=("$d"); done
  local limit=(-max_total_time="$secs") runs; runs=$(budget "$n")
  if [ -n "$runs" ] && [ "$secs" -lt "$cap" ]; then limit=(-runs="$runs" -max_total_time="$cap"); fi
  if "$out/fuzz_$n" "${dict[@]}" "${limit[@]}" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -seed="${FUZZ_SEED:-1}" \
       -artifact_prefix="$out/artifacts/$n-" "${dirs[@]}" >"$log" 2>&1; then
    echo "fuzz $n: clean, $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$') runs"
  else
    echo "fuzz $n: FAILED (log $log)"; tail -n 30 "$log"; return 1
  fi
}

fail=0 running=0
for n in "${names[@]}"; do
  if [ ! -x "$out/fuzz_$n" ]; then echo "fuzz $n: no program $out/fuzz_$n (cmake --build --preset fuzz)"; fail=1; continue; fi
  run_one "$n" &
  running=$((running + 1))
  if [ "$running" -ge "${FUZZ_JOBS:-4}" ]; then wait -n || fail=1; running=$((running - 1)); fi
done
while [ "$running" -gt 0 ]; do wait -n || fail=1; running=$((running - 1)); done
exit $fail
