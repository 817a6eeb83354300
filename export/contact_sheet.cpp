// The export's index.html contact sheets (see contact_sheet.h).
#include "export/contact_sheet.h"

namespace ps_export {

namespace {

constexpr int ThumbnailWidth = 176;  // twice a library picture's width

// Leaves the body element open; the two page functions append their content and close it.
std::string page_start(const std::string& title) {
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + html_text(title) +
         "</title>\n<style>\nbody { font-family: sans-serif; background: #eee; }\n"
         "figure { display: inline-block; margin: 6px; padding: 6px; background: #fff; vertical-align: top; "
         "text-align: center; }\n"
         "img { image-rendering: pixelated; image-rendering: crisp-edges; background: #fff; }\n"
         "figcaption { font-family: monospace; margin-top: 4px; }\n</style>\n</head>\n<body>\n<h1>" +
         html_text(title) + "</h1>\n";
}

// A file name in the sheet's folder as a link: the safe names hold no character but the space
// that a link must escape.
std::string link_to(const std::string& file) {
  std::string link;
  // The escape goes in before html_text, which passes "%20" through unchanged.
  for (char c : file) link += c == ' ' ? std::string("%20") : std::string(1, c);
  return html_text(link);
}

}  // namespace

std::string html_text(const std::string& text) {
  std::string out;
  for (char c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      // Keeps 0x20 to 0x7E; tabs and line ends turn into "?" too.
      default: out += byte >= 0x20 && byte < 0x7F ? c : '?'; break;
    }
  }
  return out;
}

// Title, summary and captions are escaped here, so callers pass them raw. Text escaped beforehand
// would show its entities.
std::string contact_sheet_html(const std::string& title, const std::string& summary,
                               const std::vector<SheetEntry>& entries) {
  std::string html = page_start(title) + "<p>" + html_text(summary) + "</p>\n";
  for (const SheetEntry& entry : entries) {
    // Small pictures are doubled and anything wider than 88 pixels is fitted to 176: a width of 50
    // gives 100, and 440 gives 176.
    const int width = entry.width > ThumbnailWidth / 2 ? ThumbnailWidth : entry.width * 2;
    // Keeps the proportions, rounding down: 440 x 260 is shown as 176 x 104. The test avoids
    // dividing by a width of 0.
    const int height = entry.width > 0 ? entry.height * width / entry.width : entry.height;
    // The link and the thumbnail use the same file, so a click opens the picture at its full size.
    html += "<figure><a href=\"" + link_to(entry.file) + "\"><img src=\"" + link_to(entry.file) + "\" width=\"" +
            std::to_string(width) + "\" height=\"" + std::to_string(height) + "\" alt=\"" + html_text(entry.caption) +
            "\"></a><figcaption>" + html_text(entry.caption) + "</figcaption></figure>\n";
  }
  return html + "</body>\n</html>\n";
}

// Here an entry's file is a subfolder's name, and its width and height are not read.
std::string folder_index_html(const std::string& title, const std::vector<SheetEntry>& folders) {
  std::string html = page_start(title) + "<ul>\n";
  for (const SheetEntry& folder : folders) {
    html += "<li><a href=\"" + link_to(folder.file) + "/index.html\">" + html_text(folder.caption) + "</a></li>\n";
  }
  return html + "</ul>\n</body>\n</html>\n";
}

}  // namespace ps_export
