#!/usr/bin/env bash
# Sets up, builds and runs the headless host on the sample data.
# Extra arguments go to the host (try --help). The game's log goes to game.log in
# the writable folder (unless --log is given), so the terminal shows the road.
# Relative paths given to it are read from the folder it is called from.
set -euo pipefail
caller="$PWD"
cd "$(dirname "$0")"
# The folders it names are as the caller reads them: from the checkout itself, relative to it.
if [ "$(pwd -P)" = "$(cd "$caller" && pwd -P)" ]; then
  writable=build/release/writable
else
  writable="$PWD/build/release/writable"
fi
log=""
logPath=""
help=""
args=()
# What this script can judge itself is refused before the set-up and the build, which take
# minutes: an option the host does not take, a missing value, an empty path.
refuse() {
  echo "run.sh: $1 (./run.sh --help lists the options)" >&2
  exit 2
}
# A word as the host shows one: a byte that is no printable ASCII as \xHH, a backslash as \\.
shown() {
  local LC_ALL=C text="$1" out="" c i
  for ((i = 0; i < ${#text}; i++)); do
    c="${text:i:1}"
    case "$c" in
      '\') out+='\\' ;;
      [[:print:]]) out+="$c" ;;
      *) out+="$(printf '\\x%02x' "'$c")" ;;
    esac
  done
  printf '%s' "$out"
}
while [ $# -gt 0 ]; do
  case "$1" in
    --writable | --script | --resources | --log)
      [ $# -ge 2 ] || refuse "$1 needs a value"
      [ -n "$2" ] || refuse "$1 takes a path, not an empty value"
      path="$2"
      case "$path" in
        /*) ;;
        *) path="$caller/$path" ;;
      esac
      [ "$1" = --writable ] && writable="$path"
      if [ "$1" = --log ]; then
        log="given"
        logPath="$path"
      fi
      args+=("$1" "$path")
      shift 2
      continue
      ;;
    # Their values are no options, whatever they look like; the host judges the numbers.
    --frames | --seed | --login)
      [ $# -ge 2 ] || refuse "$1 needs a value"
      args+=("$1" "$2")
      shift 2
      continue
      ;;
    --help | -h) help="given" ;;
    --bare | --live-workers) ;;
    *) refuse "unknown argument \"$(shown "$1")\"" ;;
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
# The rest of the arguments (their numbers, the files they name) are the host's to judge, before
# anything is made or said, the refusal pointing to this script's own help: the host reads them
# all behind --help, which then writes nothing.
checked=0
(exec -a ./run.sh "$host" --help "${args[@]}" >/dev/null) || checked=$?
[ "$checked" -eq 0 ] || exit "$checked"
# Its help shows the defaults this script gives.
[ -z "$help" ] || exec -a ./run.sh "$host" --help
extra=(--writable "$writable")
if [ -z "$log" ]; then
  mkdir -p "$writable"
  extra+=(--log "$writable/game.log")
  echo "run.sh: the game's log goes to $writable/game.log" >&2
fi
exec "$host" "${extra[@]}" "${args[@]}"
