#!/usr/bin/env bash
# Installs what the build needs from Debian's packages (when missing), then configures and
# builds the given preset (default: "default").
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
packages=(cmake make g++ g++-multilib pkg-config libsdl2-dev libpng-dev libgtest-dev libgmock-dev
          libbenchmark-dev xvfb xauth dosbox xdotool)
bash scripts/install-missing.sh "${packages[@]}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
