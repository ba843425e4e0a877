#!/usr/bin/env bash
# Runs every test program of a build as one process each, its tests shuffled, under each seed given
# (default 1 to 5), and once more repeated twice: a test that leans on what an earlier test of its
# process left behind fails here, though ctest's one process a test hides it.
# Usage: scripts/shuffled-tests.sh [BUILD_DIR] [SEED...]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/sanitize}"
shift || true
seeds=("$@")
[ ${#seeds[@]} -gt 0 ] || seeds=(1 2 3 4 5)
tests="$build/tests"
programs=()
for p in "$tests"/test_*; do
  [ -f "$p" ] && [ -x "$p" ] && programs+=("$(basename "$p")")
done
if [ ${#programs[@]} -eq 0 ]; then
  echo "shuffled tests: no test program in $tests" >&2
  exit 1
fi
logs="$(mktemp -d)"
trap 'rm -rf "$logs"' EXIT
runs=()
for p in "${programs[@]}"; do
  for s in "${seeds[@]}"; do runs+=("$p --gtest_shuffle --gtest_random_seed=$s"); done
  runs+=("$p --gtest_repeat=2")
done
jobs=$(( $(nproc) / 3 ))
[ "$jobs" -ge 1 ] || jobs=1
# Each run's log is kept only when it fails.
printf '%s\n' "${runs[@]}" | (cd "$tests" && xargs -P "$jobs" -I{} sh -c \
  'log="$0/$(echo "$1" | tr " /=" "___").log"; ./$1 >"$log" 2>&1 && rm -f "$log" || echo "failed: $1"' \
  "$logs" {}) | tee "$logs/failed.txt"
if [ -s "$logs/failed.txt" ]; then
  for f in "$logs"/*.log; do
    echo "== $(basename "$f")"
    grep -E "^\[  FAILED  \]|Failure$|Failure|^[^ ].*:[0-9]+: " "$f" | head -40
  done
  echo "shuffled tests: $(wc -l <"$logs/failed.txt") of ${#runs[@]} runs failed" >&2
  exit 1
fi
echo "shuffled tests: ${#runs[@]} runs of ${#programs[@]} programs passed"
