#!/usr/bin/env python3
"""Finishes the pages in a web build's folder: writes the service worker (sw.js, from sw.js.in)
with the list of every file of the pages and a version that is a hash of their bytes, and puts a
gzip copy (NAME.gz) beside each file that compresses, for servers that send compressed files. The
copies are made with zopfli where it is installed (ordinary gzip, some 5 % smaller than gzip's
best), else with Python's gzip at its best level.

    finish_pages.py WEB_DIR SW_TEMPLATE
"""
import concurrent.futures
import gzip
import hashlib
import json
import pathlib
import shutil
import subprocess
import sys

compressed_suffixes = {".html", ".js", ".css", ".wasm", ".data", ".webmanifest"}
zopfli = shutil.which("zopfli")


def write_gzip_copy(p):
    if zopfli:
        packed = subprocess.run([zopfli, "--gzip", "-c", str(p)], check=True, stdout=subprocess.PIPE).stdout
    else:
        packed = gzip.compress(p.read_bytes(), compresslevel=9, mtime=0)
    (p.parent / (p.name + ".gz")).write_bytes(packed)


def main():
    web_dir = pathlib.Path(sys.argv[1])
    template = pathlib.Path(sys.argv[2]).read_text(encoding="utf-8")
    for old in web_dir.glob("*.gz"):
        old.unlink()
    files = sorted(p for p in web_dir.iterdir() if p.is_file() and p.name != "sw.js")
    digest = hashlib.sha256()
    for p in files:
        digest.update(p.name.encode() + b"\0" + p.read_bytes() + b"\0")
    names = [p.name for p in files]
    sw = template.replace("@version@", digest.hexdigest()[:16]).replace("@files@", json.dumps(names))
    (web_dir / "sw.js").write_text(sw, encoding="utf-8")
    compressed = [p for p in files + [web_dir / "sw.js"] if p.suffix in compressed_suffixes]
    with concurrent.futures.ThreadPoolExecutor() as pool:
        list(pool.map(write_gzip_copy, compressed))


if __name__ == "__main__":
    main()
