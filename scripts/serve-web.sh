#!/usr/bin/env bash
# Serves build/web (made by scripts/build-web.sh) on 127.0.0.1 and prints the address. Any static
# web server will do; this one is Python's, and sends a file's gzip copy (NAME.gz, which the build
# puts beside it) to a browser that takes gzip. The port is the first argument (default 8016).
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8016}"
if [ ! -f build/web/index.html ]; then
  echo "build/web is missing: run bash scripts/build-web.sh first" >&2
  exit 1
fi
echo "serving build/web at http://127.0.0.1:$port/ (Ctrl+C stops)"
exec /usr/bin/python3 - "$port" build/web <<'PYTHON'
import functools, http.server, os, sys

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".data": "application/octet-stream"}

    def send_head(self):
        path = self.translate_path(self.path)
        packed = path + ".gz"
        if ("gzip" in self.headers.get("Accept-Encoding", "") and os.path.isfile(path)
                and os.path.isfile(packed)):
            f = open(packed, "rb")
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
            self.end_headers()
            return f
        return super().send_head()

port, root = int(sys.argv[1]), sys.argv[2]
server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=root))
server.serve_forever()
PYTHON
