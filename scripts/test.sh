#!/usr/bin/env bash
# Sets up and builds both presets, then runs every test in each: the normal build and the one
# with AddressSanitizer and UndefinedBehaviorSanitizer. The normal build's tests include both
# programs' pages in a headless chromium (label `web`), on the browser build made first, and
# the DOS executables on a second PC, the DOSBox-X engine of an npm package (label `dos`);
# the sanitize build's a few monkey tests.
# Then the clang preset: its fast test binaries (pc_tests, headless_tests, png_tests, viewer_screen_tests) under clang's
# further checks (float-cast overflow, division by zero, implicit integer truncation), every
# saved fuzz regression input, and each fuzz target for FUZZ_SECONDS (default 10), as many at a
# time as there are cores.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build-web.sh
web_test_packages=(chromium)
command -v npm >/dev/null || web_test_packages+=(npm)  # an npm from elsewhere will do
bash scripts/install-missing.sh "${web_test_packages[@]}"
npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
npm ci --prefix tests/dosbox_x --no-audit --no-fund --loglevel=error  # the DOSBox-X engine of the DOS tests
bash scripts/setup.sh default
ctest --preset default
bash scripts/setup.sh sanitize
ctest --preset sanitize
bash scripts/setup.sh clang pc_tests headless_tests png_tests viewer_screen_tests fuzz_targets
ctest --preset clang -L '^(pc_tests|headless_tests|png_tests|viewer_screen_tests)$'
bash scripts/fuzz.sh "${FUZZ_SECONDS:-10}"
