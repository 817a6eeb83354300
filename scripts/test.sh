#!/usr/bin/env bash
# Sets up and builds both presets, then runs every test in each: the normal build and the one
# with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh default
ctest --preset default
bash scripts/setup.sh sanitize
ctest --preset sanitize
