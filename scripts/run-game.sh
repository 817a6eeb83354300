#!/usr/bin/env bash
# Sets up and builds the game alone, then runs it in the folder this script was started from.
# Arguments are passed on (the game's own options and the machine's --pc- options). Started
# outside a folder of its data, the game finds the copy the build keeps beside it
# (build/default/share/hoistel) behind that folder, and F2 lists that folder's own .flg files.
set -euo pipefail
here="$PWD"
cd "$(dirname "$0")/.."
root="$PWD"
bash scripts/setup.sh default hoistel
cd "$here"
exec "$root/build/default/launch/hoistel" "$@"
