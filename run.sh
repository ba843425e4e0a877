#!/usr/bin/env bash
# Sets up, builds and runs the headless host on the sample data.
# Extra arguments go to the host (try --help). The game's log goes to game.log in
# the writable folder (unless --log is given), so the terminal shows the road.
# Relative paths given to it are read from the folder it is called from.
set -euo pipefail
caller="$PWD"
cd "$(dirname "$0")"
writable=build/release/writable
log=""
logPath=""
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
        if [ "$1" = --log ]; then
          log="given"
          logPath="$path"
        fi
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
# The project's own Resources/ is the data the build packs: a log there would overwrite it
# (followed through its links, or a second name of one of its files).
if [ -n "$logPath" ]; then
  resources="$(realpath -m -- Resources)"
  case "$(realpath -m -- "$logPath")/" in
    "$resources"/*) inside="yes" ;;
    *) inside="" ;;
  esac
  if [ -z "$inside" ] && [ -f "$logPath" ] && [ -n "$(find Resources -samefile "$logPath" -print -quit 2>/dev/null)" ]; then
    inside="yes"
  fi
  if [ -n "$inside" ]; then
    echo "run.sh: --log $logPath is a file of the project's Resources/, the data the build packs: the log would overwrite it" >&2
    exit 2
  fi
fi
bash scripts/setup.sh
cmake --preset release >/dev/null
# Only what the run needs: the host and the data tool (the build packs the tables with it).
cmake --build --preset release --target soulhost datatool
host=./build/release/Host/soulhost
# Bad arguments are refused before anything is made or said, the refusal pointing to this
# script's own help: the host reads them all behind --help, which then writes nothing.
checked=0
(exec -a ./run.sh "$host" --help "${args[@]}" >/dev/null) || checked=$?
[ "$checked" -eq 0 ] || exit "$checked"
extra=(--writable build/release/writable)
if [ -z "$log" ] && [ -z "$help" ]; then
  mkdir -p "$writable"
  extra+=(--log "$writable/game.log")
  echo "run.sh: the game's log goes to $writable/game.log" >&2
fi
exec "$host" "${extra[@]}" "${args[@]}"
