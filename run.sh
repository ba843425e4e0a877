#!/usr/bin/env bash
# Sets up, builds and runs the headless host on the sample data.
# Extra arguments go to the host (try --help).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
cmake --preset release >/dev/null
# Only what the run needs: the host and the data tool (the build packs the tables with it).
cmake --build --preset release --target soulhost datatool
exec ./build/release/Host/soulhost --writable build/release/writable "$@"
