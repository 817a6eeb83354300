#!/usr/bin/env bash
# Installs what the build needs from Debian's packages (when missing), then configures and
# builds the given preset (default: "default"): every target, or only the targets named after it.
#   scripts/setup.sh [PRESET [TARGET...]]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
shift || true
targets=()
if [ $# -gt 0 ]; then targets=(--target "$@"); fi
packages=(cmake make g++ g++-multilib pkg-config libsdl2-dev libpng-dev libgtest-dev
          xvfb xauth librsvg2-bin dosbox xdotool clang-14
          libclang-rt-14-dev libpotrace-dev libcairo2-dev xfonts-utils shared-mime-info xdg-utils
          libfile-mimeinfo-perl poppler-utils kbd desktop-file-utils appstream groff-base libfontconfig-dev)
bash scripts/install-missing.sh "${packages[@]}"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" "${targets[@]}"
