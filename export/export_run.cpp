// One run of ps-export (see export_run.h).
#include "export/export_run.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "export/contact_sheet.h"
#include "export/file_names.h"
#include "export/font_sheet.h"
#include "export/output_folder.h"
#include "export/ps_files.h"

namespace ps_export {

namespace fs = std::filesystem;

namespace {

constexpr const char* IndexFile = "index.html";
constexpr const char* SheetStem = "sheet";
constexpr const char* PictureFallback = "picture";
constexpr const char* GlyphPrefix = "char-";

// Writes the files of one input into one folder of the output, collecting its problems.
class InputExport {
 public:
  InputExport(const RunOptions& options, OutputFolder& out, std::string sub)
      : options_(options), out_(out), sub_(std::move(sub)) {}

  std::vector<std::string> problems;
  std::string summary;

  void library(const InputFile& input) {
    Library library = read_library(input);
    problems = std::move(library.problems);
    if (library.pictures.empty() || !prepare()) return;
    StemSet stems;
    std::vector<SheetEntry> entries;
    for (const Picture& picture : library.pictures) {
      const std::string stem = stems.take(picture.name, PictureFallback, picture.number);
      const Bitmap bitmap = picture_bitmap(picture);
      if (!write_picture(stem, bitmap, true)) continue;
      const std::string caption = picture.name.empty() ? "#" + std::to_string(picture.number) : picture.name;
      entries.push_back({stem + ".png", caption, bitmap.width * options_.style.block_w(),
                         bitmap.height * options_.style.block_h()});
    }
    summary = std::to_string(entries.size()) + " pictures";
    write_index(input.data.filename().string(), entries);
  }

  void font(const InputFile& input) {
    Font font = read_font(input);
    problems = std::move(font.problems);
    if (font.glyphs.empty() || !prepare()) return;
    std::vector<SheetEntry> entries;
    const Bitmap sheet = font_sheet(font.glyphs);
    if (write_picture(SheetStem, sheet, false)) {
      entries.push_back({std::string(SheetStem) + ".png", "the whole font", sheet.width * options_.style.block_w(),
                         sheet.height * options_.style.block_h()});
    }
    for (const Glyph& glyph : font.glyphs) {
      const std::string code = std::to_string(glyph.code);
      const std::string stem = GlyphPrefix + std::string(3 - std::min<size_t>(3, code.size()), '0') + code;
      const Bitmap bitmap = glyph_bitmap(glyph);
      if (!write_picture(stem, bitmap, true)) continue;
      const char shown = static_cast<char>(glyph.code);
      entries.push_back({stem + ".png", code + " " + std::string(1, shown), bitmap.width * options_.style.block_w(),
                         bitmap.height * options_.style.block_h()});
    }
    summary = std::to_string(font.glyphs.size()) + " glyphs";
    write_index(input.data.filename().string(), entries);
  }

 private:
  bool prepare() {
    std::string problem;
    if (out_.prepare(sub_, problem)) return true;
    problems.push_back(problem);
    return false;
  }

  static Bitmap picture_bitmap(const Picture& picture) {
    Bitmap bitmap;
    bitmap.width = PsImageWidth;
    bitmap.height = PsImageRows;
    bitmap.role.resize(static_cast<size_t>(PsImageWidth) * PsImageRows);
    for (uint16_t y = 0; y < PsImageRows; ++y) {
      for (uint16_t x = 0; x < PsImageWidth; ++x) {
        bitmap.role[static_cast<size_t>(y) * PsImageWidth + x] = PsImagePixel(picture.bits.data(), x, y) ? ink : paper;
      }
    }
    return bitmap;
  }

  fs::path output(const std::string& name) {
    std::string problem;
    fs::path path = out_.file(sub_, name, problem);
    if (path.empty()) problems.push_back(problem);
    return path;
  }

  // The SVG is written for one-bit pictures and glyphs (`svg`), not for the font sheet.
  bool write_picture(const std::string& stem, const Bitmap& bitmap, bool svg) {
    const fs::path png = output(stem + ".png");
    if (png.empty()) return false;
    if (!write_png(png, bitmap, options_.style)) {
      problems.push_back("cannot write " + png.string());
      return false;
    }
    if (svg && options_.svg) {
      const fs::path svg_file = output(stem + ".svg");
      if (!svg_file.empty() && !out_.write_text(svg_file, svg_text(bitmap, options_.style))) {
        problems.push_back("cannot write " + svg_file.string());
      }
    }
    return true;
  }

  void write_index(const std::string& title, const std::vector<SheetEntry>& entries) {
    const fs::path index = output(IndexFile);
    if (!index.empty() && !out_.write_text(index, contact_sheet_html(title, summary, entries))) {
      problems.push_back("cannot write " + index.string());
    }
  }

  const RunOptions& options_;
  OutputFolder& out_;
  std::string sub_;
};

// The inputs of a folder: its libraries and fonts, each once, in name order.
std::vector<InputFile> inputs_in(const fs::path& folder, std::vector<fs::path>& all_files) {
  std::vector<fs::path> files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error)) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  all_files = files;
  std::vector<InputFile> inputs;
  for (const fs::path& file : files) {
    if (is_names_only(file)) continue;  // its library is found by its data file
    const std::optional<InputFile> input = classify_input(file);
    if (!input) continue;
    const bool seen = std::any_of(inputs.begin(), inputs.end(), [&](const InputFile& other) {
      return other.data == input->data && other.library_kind == input->library_kind;
    });
    if (!seen) inputs.push_back(*input);
  }
  return inputs;
}

}  // namespace

int run_export(const RunOptions& options, std::ostream& progress, std::ostream& problems) {
  std::error_code error;
  const bool folder = fs::is_directory(options.input, error);
  std::vector<InputFile> inputs;
  std::vector<fs::path> input_files;
  if (folder) {
    inputs = inputs_in(options.input, input_files);
    if (inputs.empty()) {
      problems << "ps-export: " << options.input.string() << ": holds no PS libraries or fonts\n";
      return 1;
    }
  } else {
    const std::optional<InputFile> input = classify_input(options.input);
    if (!input) {
      problems << "ps-export: " << options.input.string()
               << ": is not a PS library or font (.DAT, .NAM, .POG, .PNG, .PNM, .SHP, .SDR, .PFN, .PNF)\n";
      return 1;
    }
    inputs.push_back(*input);
    input_files = {input->data, input->names};
  }
  OutputFolder out(options.out_dir, input_files);
  StemSet folder_stems;
  std::vector<SheetEntry> folders;
  bool failed = false;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const InputFile& input = inputs[i];
    const std::string shown = input.data.string();
    std::string sub;
    if (folder) sub = folder_stems.take(input.data.filename().string(), "file", i + 1);
    InputExport one(options, out, sub);
    if (input.font) {
      one.font(input);
    } else {
      one.library(input);
    }
    if (!options.quiet) {
      progress << "file " << (i + 1) << " of " << inputs.size() << ": " << shown;
      if (!one.summary.empty()) progress << ": " << one.summary;
      progress << "\n" << std::flush;
    }
    for (const std::string& problem : one.problems) problems << "ps-export: " << shown << ": " << problem << "\n";
    failed = failed || !one.problems.empty();
    if (folder && !one.summary.empty()) folders.push_back({sub, input.data.filename().string() + " (" + one.summary + ")"});
  }
  if (folder) {
    std::string problem;
    const fs::path index = out.prepare("", problem) ? out.file("", IndexFile, problem) : fs::path{};
    if (index.empty() || !out.write_text(index, folder_index_html(options.input.filename().string(), folders))) {
      problems << "ps-export: " << options.out_dir.string() << ": cannot write its " << IndexFile << "\n";
      failed = true;
    }
  }
  return failed ? 1 : 0;
}

}  // namespace ps_export
