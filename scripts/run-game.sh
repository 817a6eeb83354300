#!/usr/bin/env bash
# Sets up and builds the game alone, then runs it. Arguments are passed on (the game's own
# options and the machine's --pc- options). Started outside a folder of its data, the game finds
# the copy the build keeps beside it (build/default/share/hoistel).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default hoistel
exec build/default/game/hoistel "$@"
