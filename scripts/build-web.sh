#!/usr/bin/env bash
# Builds both programs for the browser into build/web/: index.html, each program's page, .js,
# .wasm and packed files, their manifests and icons (drawn by the native tools/icons, built in the
# default preset), the service worker that keeps them offline, and a gzip copy of each file that
# compresses (made with zopfli). Every .js is minified with Debian's terser (emscripten's own
# minifier keeps the names). Installs Debian's emscripten (and what its optimiser needs), terser
# and zopfli when missing.
# The CMake build itself lives in build/web-build.
set -euo pipefail
cd "$(dirname "$0")/.."
packages=(emscripten node-acorn terser zopfli cmake make python3)
command -v node >/dev/null || packages+=(nodejs)  # a node from elsewhere will do
bash scripts/install-missing.sh "${packages[@]}"
bash scripts/setup.sh default make_icons >/dev/null
# emcc runs on Debian's python3 and finds the acorn module through NODE_PATH.
export PATH="/usr/bin:$PATH"
# The listing is taken whole first: a reader that stops at its first match would end dpkg with
# SIGPIPE, which pipefail turns into a failure of the script.
acorn_files="$(dpkg -L node-acorn)"
acorn_dir="$(grep -m1 '/acorn$' <<<"$acorn_files")"
export NODE_PATH="$(dirname "$acorn_dir")${NODE_PATH:+:$NODE_PATH}"
build_dir=build/web-build
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  emcmake cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build_dir" -j"$(nproc)"
rm -rf build/web
cp -r "$build_dir/web" build/web
for script in build/web/*.js; do
  terser "$script" --compress --mangle --output "$script.min"
  mv "$script.min" "$script"
done
build/default/tools/icons/make_icons build/web 192 512
python3 host/web/page/finish_pages.py build/web host/web/page/sw.js.in
echo "built build/web (serve it with: bash scripts/serve-web.sh)"
