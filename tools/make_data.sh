#!/usr/bin/env bash
# Remakes the game's four shipped data files in game/data and writes their preview sheets.
#
#   tools/make_data.sh [--build DIR] [--preview DIR] [--no-speech] [--check]
#
# shapes.qav (flag pictures), alpha.qav (large letters) and sample.flg (sample messages) come from
# the C++ generators in tools/flags, tools/alpha and tools/messages. They are built here as a small
# CMake project of their own, so g++, cmake and libpng-dev (for the previews) are all they need.
# qav.sez (speech) comes from tools/speech/make_speech.sh, which needs the speech synthesisers and sox
# (tools/speech/setup_speech.sh installs them).
#   --build DIR    the build folder for the generators (default build/data)
#   --preview DIR  where the PNG sheets (and the speech previews) go (default build/preview)
#   --no-speech    leave qav.sez as it is (with --check: do not check it)
#   --check        write the generated files to a temporary folder and compare them with the
#                  committed ones instead of replacing them (exit status 1 if any differs)
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$repo/build/data"
preview="$repo/build/preview"
speech=1
check=0
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --preview) preview=$2; shift 2 ;;
    --no-speech) speech=0; shift ;;
    --check) check=1; shift ;;
    *) echo "usage: $0 [--build DIR] [--preview DIR] [--no-speech] [--check]" >&2; exit 2 ;;
  esac
done

data="$repo/game/data"
generators=(imaging flags alpha messages preview)

# The generators' own project: the same standard and warnings as the whole tree.
mkdir -p "$build/project"
{
  echo "cmake_minimum_required(VERSION 3.25)"
  echo "project(data_generators LANGUAGES CXX)"
  echo "set(CMAKE_CXX_STANDARD 20)"
  echo "set(CMAKE_CXX_STANDARD_REQUIRED ON)"
  echo "set(CMAKE_CXX_EXTENSIONS OFF)"
  echo "function(suite_target target)"
  echo "  target_compile_options(\${target} PRIVATE -Wall -Wextra -Wconversion -Wsign-conversion -Wshadow)"
  echo "endfunction()"
  # The PNG writer of the previews, and the files library it writes through.
  echo "add_subdirectory(\"$repo/files\" files)"
  echo "add_subdirectory(\"$repo/png\" png)"
  for dir in "${generators[@]}"; do
    echo "add_subdirectory(\"$repo/tools/$dir\" \"$dir\")"
  done
} > "$build/project/CMakeLists.txt.new"
if ! cmp -s "$build/project/CMakeLists.txt.new" "$build/project/CMakeLists.txt"; then
  mv "$build/project/CMakeLists.txt.new" "$build/project/CMakeLists.txt"
else
  rm "$build/project/CMakeLists.txt.new"
fi
cmake -S "$build/project" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

out="$data"
if [ "$check" -eq 1 ]; then
  out=$(mktemp -d)
  trap 'rm -rf "$out"' EXIT
fi
mkdir -p "$out"
"$build/flags/make_shapes_file" "$out/shapes.qav"
"$build/alpha/make_alpha_file" "$out/alpha.qav"
"$build/messages/make_sample_messages" "$out/sample.flg"

if [ "$check" -eq 1 ]; then
  status=0
  for file in shapes.qav alpha.qav sample.flg; do
    if cmp -s "$out/$file" "$data/$file"; then
      echo "$file: same as committed"
    else
      echo "$file: DIFFERS from its generator's output" >&2
      status=1
    fi
  done
  if [ "$speech" -eq 1 ]; then
    "$repo/tools/speech/make_speech.sh" --check-only --preview "$out/speech" >"$out/speech.log" || {
      cat "$out/speech.log"
      status=1
    }
    tail -n 1 "$out/speech.log"
  fi
  exit "$status"
fi
echo "wrote $data/shapes.qav, alpha.qav and sample.flg"

if [ "$speech" -eq 1 ] && [ -x "$repo/tools/speech/make_speech.sh" ]; then
  "$repo/tools/speech/make_speech.sh" --preview "$preview/speech"
fi

mkdir -p "$preview"
"$build/preview/make_data_previews" "$data" "$preview"
