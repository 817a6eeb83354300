#!/usr/bin/env bash
# Sets up and builds both presets, then runs every test in each: the normal build and the one
# with AddressSanitizer and UndefinedBehaviorSanitizer. The normal build's tests include both
# programs' pages in a headless chromium (label `web`), on the browser build made first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
web_test_packages=(chromium)
command -v npm >/dev/null || web_test_packages+=(npm)  # an npm from elsewhere will do
bash scripts/install-missing.sh "${web_test_packages[@]}"
npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
bash scripts/setup.sh default
ctest --preset default
bash scripts/setup.sh sanitize
ctest --preset sanitize
