#!/usr/bin/env bash
# Sets up and builds both presets, then runs every test in each: the normal build and the one
# with AddressSanitizer and UndefinedBehaviorSanitizer (which also runs a few monkey tests). Then
# the clang preset: its fast test binaries (pc_tests, headless_tests, viewer_tests) under clang's
# further checks (float-cast overflow, division by zero, implicit integer truncation), every
# saved fuzz regression input, and each fuzz target for FUZZ_SECONDS (default 10), as many at a
# time as there are cores.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default
ctest --preset default
bash scripts/setup.sh sanitize
ctest --preset sanitize
bash scripts/setup.sh clang pc_tests headless_tests viewer_tests fuzz_targets
ctest --preset clang -L '^(pc_tests|headless_tests|viewer_tests)$'
bash scripts/fuzz.sh "${FUZZ_SECONDS:-10}"
