#!/usr/bin/env bash
# Serves build/web (made by scripts/build-web.sh) on 127.0.0.1 and prints the address. Any static
# web server will do; this one is Python's. The port is the first argument (default 8016).
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8016}"
if [ ! -f build/web/index.html ]; then
  echo "build/web is missing: run bash scripts/build-web.sh first" >&2
  exit 1
fi
echo "serving build/web at http://127.0.0.1:$port/ (Ctrl+C stops)"
exec /usr/bin/python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web
