#!/usr/bin/env bash
# Builds HOISTEL.EXE and PSDISP.EXE into OUT_DIR from the unchanged game/ and viewer/ sources and
# the DOS implementation of the machine's services in real_dos/: g++ -m16 for a 386 in real mode,
# linked by real_dos/dos.ld into small-model MZ executables. Fails when a service is missing or a
# 64 KiB segment overflows. Further NAME=SOURCE arguments link more programs on the services, each
# from one source that defines dos_program_main. Usage: real_dos/build.sh OUT_DIR [CXX [NAME=SOURCE...]]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "$1" && cd "$1" && pwd)"
cxx="${2:-g++}"
extra_names=()
extra_sources=()
for program in "${@:3}"; do
  source="${program#*=}"
  extra_names+=("${program%%=*}")
  extra_sources+=("$(cd "$(dirname "$source")" && pwd)/$(basename "$source")")
done
objects="$out/objects"
mkdir -p "$objects"

cxx_flags=(-std=c++20 -m16 -march=i386 -Os -ffreestanding -nostdlib -fno-pic -fno-pie -fno-exceptions -fno-rtti
           -fno-threadsafe-statics -fno-asynchronous-unwind-tables -fno-stack-protector -mno-sse -mno-mmx -mno-80387
           -ffunction-sections -fdata-sections -Wall -Wextra -Wconversion -Wsign-conversion -Wshadow)

# One object a source, named after its path so that equal file names in different folders differ.
object_of() { echo "$objects/$(echo "${1#"$root"/}" | tr '/' '_').o"; }
compile() {
  case "$1" in
    *.S) "$cxx" -m16 -c "$1" -o "$(object_of "$1")" ;;
    # shellcheck disable=SC2086  # the flags are words
    *) "$cxx" $flags -I"$root" -c "$1" -o "$(object_of "$1")" ;;
  esac
}
flags="${cxx_flags[*]}"
export -f compile object_of
export objects root cxx flags

mapfile -t game_sources < <(find "$root/game" -name '*.cpp' ! -name main.cpp | sort)
mapfile -t viewer_sources < <(find "$root/viewer" -name '*.cpp' ! -name main.cpp | sort)
# The services: real_dos/, and what of pc/ is built on the services alone.
mapfile -t service_sources < <(find "$root/real_dos" \( -name '*.cpp' ! -name hoistel.cpp ! -name psdisp.cpp \) -o -name '*.S' | sort)
service_sources+=("$root/services/far_words.cpp")
printf '%s\n' "${game_sources[@]}" "${viewer_sources[@]}" "${service_sources[@]}" "$root/real_dos/hoistel.cpp" \
    "$root/real_dos/psdisp.cpp" "${extra_sources[@]}" | xargs -P "$(nproc)" -I{} bash -c 'compile "$1"' _ {}

objects_of() {
  local source
  for source in "$@"; do object_of "$source"; done
}

link() {
  local name="$1"; shift
  mapfile -t objs < <(objects_of "$@")
  ld -m elf_i386 --gc-sections -T "$root/real_dos/dos.ld" -Map "$out/$name.map" -o "$out/$name.elf" "${objs[@]}"
  objcopy -O binary "$out/$name.elf" "$out/$name.EXE"
}
link HOISTEL "${service_sources[@]}" "$root/real_dos/hoistel.cpp" "${game_sources[@]}"
link PSDISP "${service_sources[@]}" "$root/real_dos/psdisp.cpp" "${viewer_sources[@]}"
for i in "${!extra_names[@]}"; do link "${extra_names[i]}" "${service_sources[@]}" "${extra_sources[i]}"; done
for name in HOISTEL PSDISP "${extra_names[@]}"; do
  echo "$name.EXE: $(stat -c %s "$out/$name.EXE") bytes"
done
