// Scanning a directory for the selector: its listed files in name order, its subdirectories
// in the order DOS gives them, and the other drives.
#pragma once
#include "services/dos.h"
#include "viewer/browser.h"
#include "viewer/screen/text_utils.h"

// Fills FileList, FileCount, DirList and DirCount for `path` (a CurrentPath value). A path DOS
// cannot search gives no files and no directories, only the drives. The scan stops at 400
// files or 100 directory entries; no drive is added once there are 100.
void ScanDirectory(const Text& path);

// One entry that the search found: a directory (attribute byte exactly 16; "." is left out,
// ".." becomes "[PrevDir]") or a file of one of the six kinds, put in its place by name.
void ScanEntry(const pc::FindData& found);

// True when DOS can search the directory `path` (a CurrentPath value), even if it is empty;
// false for a drive that is not ready or a directory that is not there.
bool DirectoryReadable(const Text& path);

// True when `a` comes before `b` in the file column's order: character by character by code,
// a shorter name first when it begins the longer.
bool NameBefore(const ShortName& a, const ShortName& b);
