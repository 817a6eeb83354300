#!/usr/bin/env bash
# Installs what the DOS build needs from Debian's packages (when missing), then makes
# build/dos/HOISTEL.EXE, build/dos/PSDISP.EXE and build/dos/hoistel-dos.zip: both programs, the
# game's data files, the viewer's sample libraries and README.TXT with DOS line ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-missing.sh g++ g++-multilib binutils zip
out=build/dos
bash real_dos/build.sh "$out"
stage="$out/zip"
rm -rf "$stage" "$out/hoistel-dos.zip"
mkdir -p "$stage/SAMPLES"
cp "$out/HOISTEL.EXE" "$out/PSDISP.EXE" game/data/* "$stage/"
cp viewer/samples/* "$stage/SAMPLES/"
sed 's/$/\r/' real_dos/README.TXT > "$stage/README.TXT"
(cd "$stage" && zip -q -X -r ../hoistel-dos.zip .)
echo "$out/hoistel-dos.zip: $(stat -c %s "$out/hoistel-dos.zip") bytes"
