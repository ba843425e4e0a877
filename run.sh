#!/usr/bin/env bash
# Sets up, builds and runs the headless host on the sample data.
# Extra arguments go to the host (try --help). The game's log goes to game.log in
# the writable folder (unless --log is given), so the terminal shows the road.
# Relative paths given to it are read from the folder it is called from.
set -euo pipefail
caller="$PWD"
cd "$(dirname "$0")"
bash scripts/setup.sh
cmake --preset release >/dev/null
# Only what the run needs: the host and the data tool (the build packs the tables with it).
cmake --build --preset release --target soulhost datatool
writable=build/release/writable
log=""
help=""
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --writable | --script | --resources | --log)
      if [ $# -ge 2 ]; then
        path="$2"
        case "$path" in
          /* | "") ;;
          *) path="$caller/$path" ;;
        esac
        [ "$1" = --writable ] && [ -n "$path" ] && writable="$path"
        [ "$1" = --log ] && log="given"
        args+=("$1" "$path")
        shift 2
        continue
      fi
      ;;
    # Their values are no options, whatever they look like.
    --frames | --seed | --login)
      if [ $# -ge 2 ]; then
        args+=("$1" "$2")
        shift 2
        continue
      fi
      ;;
    --help | -h) help="given" ;;
  esac
  args+=("$1")
  shift
done
extra=(--writable build/release/writable)
if [ -z "$log" ] && [ -z "$help" ]; then
  mkdir -p "$writable"
  extra+=(--log "$writable/game.log")
  echo "run.sh: the game's log goes to $writable/game.log" >&2
fi
exec ./build/release/Host/soulhost "${extra[@]}" "${args[@]}"
