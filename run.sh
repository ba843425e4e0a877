#!/usr/bin/env bash
# Sets up, builds and runs the headless host on the sample data.
# Extra arguments go to the host (try --help). The game's log goes to game.log in
# the writable folder (unless --log is given), so the terminal shows the road.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
cmake --preset release >/dev/null
# Only what the run needs: the host and the data tool (the build packs the tables with it).
cmake --build --preset release --target soulhost datatool
writable=build/release/writable
log=""
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[$i]}" in
    --writable) writable="${args[$((i + 1))]:-$writable}" ;;
    --log) log="given" ;;
  esac
done
extra=(--writable build/release/writable)
if [ -z "$log" ]; then
  mkdir -p "$writable"
  extra+=(--log "$writable/game.log")
  echo "run.sh: the game's log goes to $writable/game.log" >&2
fi
exec ./build/release/Host/soulhost "${extra[@]}" "$@"
