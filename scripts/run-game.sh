#!/usr/bin/env bash
# Sets up, builds and runs the game in the folder that holds its shipped data. Arguments are
# passed on (the game's own options and the machine's --pc- options).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default
cd game/data
exec ../../build/default/game/hoistel "$@"
