// Fuzz target: ps-export's SVG and HTML writers. The first bytes give a bitmap's size and style,
// then its pixels' roles; the rest are captions. The SVG holds only its own elements (one path of
// row spans, a paper rectangle with --colours), and no caption can open an element or leave
// printable ASCII in a contact sheet.
#include <algorithm>
#include <string>
#include <vector>

#include "export/bitmap_output.h"
#include "export/contact_sheet.h"
#include "fuzz/support/fuzz_check.h"

namespace {

constexpr int largest_side = 64;

size_t count_of(const std::string& text, char c) { return static_cast<size_t>(std::count(text.begin(), text.end(), c)); }

bool printable_lines(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return c == '\n' || (byte >= 0x20 && byte < 0x7F);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 3) return 0;
  ps_export::Bitmap bitmap;
  bitmap.width = 1 + data[0] % largest_side;
  bitmap.height = 1 + data[1] % largest_side;
  ps_export::Style style;
  style.colours = (data[2] & 1) != 0;
  style.aspect = (data[2] & 2) != 0;
  style.scale = 1 + ((data[2] >> 2) & 3);
  size_t at = 3;
  const size_t pixels = static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height);
  bitmap.role.resize(pixels, ps_export::paper);
  bool any_ink = false;
  for (size_t i = 0; i < pixels && at < size; ++i, ++at) {
    bitmap.role[i] = static_cast<uint8_t>(data[at] % 3);
    any_ink = any_ink || bitmap.role[i] != ps_export::paper;
  }

  const std::string svg = ps_export::svg_text(bitmap, style);
  FUZZ_REQUIRE(svg.rfind("<svg ", 0) == 0 && svg.ends_with("</svg>\n"));
  FUZZ_REQUIRE(count_of(svg, '<') == 2 + (style.colours ? 1u : 0u) + (any_ink ? 1u : 0u));
  FUZZ_REQUIRE(printable_lines(svg));

  // The captions: the rest of the input, cut into pieces of up to 40 bytes.
  std::vector<ps_export::SheetEntry> entries;
  for (; at < size && entries.size() < 64; at += 40) {
    const std::string caption(reinterpret_cast<const char*>(data) + at, std::min<size_t>(40, size - at));
    const std::string safe = ps_export::html_text(caption);
    FUZZ_REQUIRE(safe.find_first_of("<>\"'") == std::string::npos && printable_lines(safe) &&
                 safe.find('\n') == std::string::npos);
    entries.push_back({"picture-" + std::to_string(entries.size() + 1) + ".png", caption, bitmap.width, bitmap.height});
  }
  const std::string title = entries.empty() ? std::string() : entries.front().caption;
  const std::string sheet = ps_export::contact_sheet_html(title, "summary", entries);
  const std::string folders = ps_export::folder_index_html(title, entries);
  FUZZ_REQUIRE(printable_lines(sheet) && printable_lines(folders));
  // Without captions the pages' elements are their own; each caption adds none.
  const std::string bare_sheet = ps_export::contact_sheet_html("", "summary", {});
  FUZZ_REQUIRE(count_of(sheet, '<') >= count_of(bare_sheet, '<'));
  if (entries.size() > 1) {
    std::vector<ps_export::SheetEntry> plain = entries;
    for (ps_export::SheetEntry& entry : plain) entry.caption = "x";
    FUZZ_REQUIRE(count_of(sheet, '<') == count_of(ps_export::contact_sheet_html("x", "summary", plain), '<'));
  }
  return 0;
}
