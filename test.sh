#!/usr/bin/env bash
# Sets up, runs each fuzz program briefly, then builds the sanitizer build and runs the whole test suite
# (last, so that its summary closes the output).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
# The fuzz programs (clang, libFuzzer, ASan + UBSan), FUZZ_SECONDS (default 5, 0 skips) each.
if [ "${FUZZ_SECONDS:-5}" != 0 ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz
  fuzz/run.sh "${FUZZ_SECONDS:-5}"
fi
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize
ctest --preset sanitize "$@"
