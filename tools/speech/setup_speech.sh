#!/usr/bin/env bash
# Installs what the speech tools need from Debian's packages, when missing (as root, without
# questions): the synthesisers and sox for make_speech.sh, and with --recognise the recogniser and
# its model for recognition_check.sh and sweep_speech.py. Without root it only names what is missing.
#   tools/speech/setup_speech.sh [--recognise]
set -euo pipefail
packages=(espeak-ng festival festvox-us-slt-hts festvox-kallpc16k flite sox g++)
if [ "${1:-}" = --recognise ]; then
  packages+=(pocketsphinx pocketsphinx-en-us python3-pocketsphinx python3-numpy python3-scipy)
fi
missing=()
for p in "${packages[@]}"; do
  # The status is taken whole, not piped into a reader that may stop before dpkg-query ends.
  [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" == *"install ok installed"* ]] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" != 0 ]; then
  echo "missing Debian packages: ${missing[*]} (apt-get install them as root)" >&2
  exit 1
fi
echo "installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}" >/dev/null
