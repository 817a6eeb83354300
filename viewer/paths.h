// DOS paths as the browser builds them: the fully expanded form of CurrentPath, and a text
// turned into the zero-terminated name that DOS calls take.
#pragma once
#include <cstdint>

#include "viewer/screen/text_utils.h"

// Room for the longest path DOS takes and its terminating zero.
constexpr uint8_t DosPathBytes = 128;
struct DosPath {
  char chars[DosPathBytes] = {};
};
// The text as a DOS name; a text longer than DOS takes is cut.
DosPath DosPathOf(const Text& text);

// `path` fully expanded into `expanded`: drive letter and colon (the current drive when the
// path has none), absolute (a path without a leading "\" goes on from that drive's current
// directory, so "A:" alone is the current directory of A:), upper case, "." parts dropped and
// ".." parts taking the previous part away (at the root they stay there), and a "\" at the
// end. False, and `expanded` untouched, when the drive's current directory cannot be had or the
// result would be longer than `max_length`.
bool ExpandPath(const Text& path, Text& expanded, uint8_t max_length);

// The current drive and directory, expanded; the current drive's root if DOS cannot say.
Text CurrentDirectoryPath(uint8_t max_length);
