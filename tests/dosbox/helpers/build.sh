#!/usr/bin/env bash
# Builds the DOS test helpers TESTAID.COM (resident: our font, a fixed clock), SCREEN.COM (the
# text screen to a file), TICKRATE.COM (a tone 91 ticks of the BIOS clock long), NOMOUSE.COM
# (resident: a mouse vector with no driver) and MODE40.COM (the 40-column text mode) into
# OUT_DIR. Usage: build.sh OUT_DIR [CXX]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../../.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
cxx="${2:-g++}"
"$cxx" -m16 -c "$here/resident.S" -o "$out/resident.o"
"$cxx" -std=c++20 -m16 -ffreestanding -fno-pic -fno-pie -I"$root" -c "$here/test_font.cpp" -o "$out/test_font.o"
ld -m elf_i386 -T "$here/com.ld" -o "$out/testaid.elf" "$out/resident.o" "$out/test_font.o"
objcopy -O binary "$out/testaid.elf" "$out/TESTAID.COM"
"$cxx" -m16 -c "$here/screen.S" -o "$out/screen.o"
ld -m elf_i386 -T "$here/com.ld" -o "$out/screen.elf" "$out/screen.o"
objcopy -O binary "$out/screen.elf" "$out/SCREEN.COM"
"$cxx" -m16 -c "$here/tickrate.S" -o "$out/tickrate.o"
ld -m elf_i386 -T "$here/com.ld" -o "$out/tickrate.elf" "$out/tickrate.o"
objcopy -O binary "$out/tickrate.elf" "$out/TICKRATE.COM"
"$cxx" -m16 -c "$here/nomouse.S" -o "$out/nomouse.o"
ld -m elf_i386 -T "$here/com.ld" -o "$out/nomouse.elf" "$out/nomouse.o"
objcopy -O binary "$out/nomouse.elf" "$out/NOMOUSE.COM"
"$cxx" -m16 -c "$here/mode40.S" -o "$out/mode40.o"
ld -m elf_i386 -T "$here/com.ld" -o "$out/mode40.elf" "$out/mode40.o"
objcopy -O binary "$out/mode40.elf" "$out/MODE40.COM"
