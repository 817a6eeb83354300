// The export's index.html contact sheets: thumbnails of the written pictures with their names,
// and a page linking the sheets of a folder's files.
#pragma once
#include <string>
#include <vector>

namespace ps_export {

struct SheetEntry {
  std::string file;     // the picture's file name in the sheet's folder
  std::string caption;  // shown under it (any bytes; written as safe HTML)
  int width = 0;        // the picture's pixels, for the thumbnail's size
  int height = 0;
};

// A page titled `title` with `summary` under the title and the entries as a grid of thumbnails.
std::string contact_sheet_html(const std::string& title, const std::string& summary,
                               const std::vector<SheetEntry>& entries);
// A page linking the folders (each with its own index.html) of the exported files.
std::string folder_index_html(const std::string& title, const std::vector<SheetEntry>& folders);
// The text with "&", "<", ">" and quotes written as HTML entities and bytes outside printable
// ASCII as "?".
std::string html_text(const std::string& text);

}  // namespace ps_export
