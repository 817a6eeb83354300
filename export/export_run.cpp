// One run of ps-export (see export_run.h).
#include "export/export_run.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <system_error>
#include <vector>

#include "export/contact_sheet.h"
#include "export/file_names.h"
#include "export/font_files.h"
#include "export/font_sheet.h"
#include "export/output_folder.h"
#include "export/ps_files.h"
#include "export/traced_output.h"
#include "files/atomic_file.h"

namespace ps_export {

namespace fs = std::filesystem;

namespace {

constexpr const char* IndexFile = "index.html";
constexpr const char* SheetStem = "sheet";
constexpr const char* PictureFallback = "picture";
constexpr const char* GlyphPrefix = "char-";
constexpr const char* FontFallback = "font";
// A stem never holds a ".", so these names cannot meet another picture's.
constexpr const char* TracedSvgSuffix = ".traced.svg";
constexpr const char* TracedPdfSuffix = ".traced.pdf";

// Writes the files of one input into one folder of the output, collecting its problems.
class InputExport {
 public:
  // Options and output folder are kept by reference, so both must outlive this object.
  InputExport(const RunOptions& options, OutputFolder& out, std::string sub)
      : options_(options), out_(out), sub_(std::move(sub)) {}

  // One entry is enough to make run_export return 1, even when the other files were written.
  std::vector<std::string> problems;
  // Stays empty when the input had nothing to export or its folder could not be prepared;
  // run_export then leaves the input out of the folder index.
  std::string summary;

  // Exports a library: each picture gets a stem, is unpacked to a bitmap and written, and joins
  // the contact sheet, which is written last from the collected entries.
  void library(const InputFile& input) {
    Library library = read_library(input);
    // Taken over before the early return below, so that what read_library complained of is
    // reported even when it found no pictures.
    problems = std::move(library.problems);
    if (library.pictures.empty() || !prepare()) return;
    StemSet stems;
    std::vector<SheetEntry> entries;
    for (const Picture& picture : library.pictures) {
      const std::string stem = stems.take(picture.name, PictureFallback, picture.number);
      const Bitmap bitmap = picture_bitmap(picture);
      // A picture without its PNG is left off the sheet, and the loop goes on with the next one.
      if (!write_picture(stem, bitmap, true, options_.trace)) continue;
      const std::string caption = picture.name.empty() ? "#" + std::to_string(picture.number) : picture.name;
      entries.push_back({shown_file_, caption, bitmap.width * options_.style.block_w(),
                         bitmap.height * options_.style.block_h()});
    }
    // Counts the pictures whose PNG was written. It has to be set before write_index, which prints
    // it on the page.
    summary = std::to_string(entries.size()) + " pictures";
    write_index(input.data.filename().string(), entries);
  }

  // Exports a font: first the sheet of all glyphs, then a picture for each glyph, then the font
  // files asked for, and last the index over the pictures.
  void font(const InputFile& input) {
    Font font = read_font(input);
    problems = std::move(font.problems);
    if (font.glyphs.empty() || !prepare()) return;
    std::vector<SheetEntry> entries;
    const Bitmap sheet = font_sheet(font.glyphs);
    // The sheet gets neither SVG nor traced forms, so its entry can name the PNG directly.
    if (write_picture(SheetStem, sheet, false, false)) {
      entries.push_back({std::string(SheetStem) + ".png", "the whole font", sheet.width * options_.style.block_w(),
                         sheet.height * options_.style.block_h()});
    }
    for (const Glyph& glyph : font.glyphs) {
      const std::string code = std::to_string(glyph.code);
      // Pads the code to three digits, so that names sort in code order: 65 gives "char-065". The
      // min keeps the unsigned subtraction from wrapping when a code has more than three digits.
      const std::string stem = GlyphPrefix + std::string(3 - std::min<size_t>(3, code.size()), '0') + code;
      const Bitmap bitmap = glyph_bitmap(glyph);
      if (!write_picture(stem, bitmap, true, false)) continue;
      // May be a control or non-ASCII byte; the caption takes any bytes, since the page writer
      // escapes them.
      const char shown = static_cast<char>(glyph.code);
      entries.push_back({shown_file_, code + " " + std::string(1, shown), bitmap.width * options_.style.block_w(),
                         bitmap.height * options_.style.block_h()});
    }
    if (options_.bdf || options_.psf) write_font_files(input, font);
    summary = std::to_string(font.glyphs.size()) + " glyphs";
    write_index(input.data.filename().string(), entries);
  }

 private:
  // Called only once there is something to write, so an input without pictures or glyphs never
  // asks for a folder.
  bool prepare() {
    std::string problem;
    if (out_.prepare(sub_, problem)) return true;
    problems.push_back(problem);
    return false;
  }

  // Unpacks the picture's bits into one Role byte a pixel, rows from the top, the layout
  // Bitmap::at expects. A library picture has only ink and paper, never labels.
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

  // Claims a name in this input's folder. An empty path means the claim failed and the problem is
  // already recorded, so callers just skip that file.
  fs::path output(const std::string& name) {
    std::string problem;
    fs::path path = out_.claim(sub_, name, problem);
    if (path.empty()) problems.push_back(problem);
    return path;
  }

  // The font as BDF and PSF2, named after the font file.
  void write_font_files(const InputFile& input, const Font& font) {
    std::string name = safe_stem(input.data.stem().string());
    if (name.empty()) name = FontFallback;
    std::string error;
    // A format that was not asked for also yields an empty path, but without a claim or a problem;
    // the same test then skips both cases.
    const fs::path bdf = options_.bdf ? output(name + ".bdf") : fs::path{};
    if (!bdf.empty() && !write_bdf(bdf, font, name, options_.style, error)) problems.push_back(error);
    const fs::path psf = options_.psf ? output(name + ".psf") : fs::path{};
    if (!psf.empty() && !write_psf2(psf, font, options_.style, error)) problems.push_back(error);
  }

  // The picture traced into curves as SVG and PDF; true when the SVG was written.
  bool write_traced(const std::string& stem, const Bitmap& bitmap) {
    Outline outline;
    if (!trace_outline(bitmap, outline)) {
      problems.push_back("cannot trace " + stem + ": out of memory");
      return false;
    }
    const fs::path svg = output(stem + TracedSvgSuffix);
    std::string error;
    // A refused claim leaves svg_written false without setting `error`; the next line checks the
    // path again so that only a failed write is added, as output() has already recorded the
    // refusal.
    const bool svg_written = !svg.empty() && files::write_whole_file(svg, traced_svg_text(bitmap, outline, options_.style), error);
    if (!svg.empty() && !svg_written) problems.push_back(error);
    const fs::path pdf = output(stem + TracedPdfSuffix);
    // The PDF is tried even when the SVG failed, and its own failure does not change the result,
    // which only tells whether the sheet can show the SVG.
    if (!pdf.empty() && !write_traced_pdf(pdf, bitmap, outline, options_.style, error)) problems.push_back(error);
    return svg_written;
  }

  // The SVG is written for one-bit pictures and glyphs (`svg`), not for the font sheet; the traced
  // forms for library pictures (`traced`). The file the contact sheet shows for it (the traced
  // SVG when there is one, else the PNG) is left in shown_file_.
  bool write_picture(const std::string& stem, const Bitmap& bitmap, bool svg, bool traced) {
    // Set to the PNG first; only a traced SVG that was really written replaces it below.
    shown_file_ = stem + ".png";
    const fs::path png = output(stem + ".png");
    if (png.empty()) return false;
    std::string problem;
    // The PNG alone decides the result. When it fails, the other forms are not tried; when one of
    // those fails, that is recorded but the picture still counts as written.
    if (!write_png(png, bitmap, options_.style, problem)) {
      problems.push_back("not written: " + problem);
      return false;
    }
    if (svg && options_.svg) {
      const fs::path svg_file = output(stem + ".svg");
      if (!svg_file.empty() && !OutputFolder::write_text(svg_file, svg_text(bitmap, options_.style), problem)) {
        problems.push_back("not written: " + problem);
      }
    }
    if (traced && write_traced(stem, bitmap)) shown_file_ = stem + TracedSvgSuffix;
    return true;
  }

  void write_index(const std::string& title, const std::vector<SheetEntry>& entries) {
    const fs::path index = output(IndexFile);
    std::string problem;
    if (!index.empty() && !OutputFolder::write_text(index, contact_sheet_html(title, summary, entries), problem)) {
      problems.push_back("not written: " + problem);
    }
  }

  const RunOptions& options_;
  OutputFolder& out_;
  std::string sub_;
  // Overwritten by each write_picture call, so the caller must read it before writing the next
  // picture.
  std::string shown_file_;
};

// The inputs of a folder: its libraries and fonts, each once, in name order. `error` is set when
// the folder cannot be listed.
std::vector<InputFile> inputs_in(const fs::path& folder, std::vector<fs::path>& all_files, std::error_code& error) {
  std::vector<fs::path> files;
  fs::directory_iterator entries(folder, error);
  if (error) return {};
  for (const fs::directory_entry& entry : entries) {
    // A file whose type cannot be found out counts as not regular and is skipped, without failing
    // the whole folder.
    std::error_code ignored;
    if (entry.is_regular_file(ignored)) files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting gives the same order, and so the same numbering, on
  // each run.
  std::sort(files.begin(), files.end());
  // Receives every regular file, also those that are no library or font; run_export passes the
  // list to OutputFolder.
  all_files = files;
  std::vector<InputFile> inputs;
  for (const fs::path& file : files) {
    const std::optional<InputFile> input = classify_input(file);
    if (!input) continue;
    // Files that classify to the same data file and library kind make one input, so a library is
    // not exported twice.
    const bool seen = std::any_of(inputs.begin(), inputs.end(), [&](const InputFile& other) {
      return other.data == input->data && other.library_kind == input->library_kind;
    });
    if (!seen) inputs.push_back(*input);
  }
  return inputs;
}

}  // namespace

// Finds the inputs, exports each one and, for a folder, writes an index linking the results. An
// unusable input ends the run at once with 1; later problems are printed and the run goes on,
// returning 1 at the end.
int run_export(const RunOptions& options, std::ostream& progress, std::ostream& problems) {
  std::error_code error;
  // The error_code form does not throw; a path that is missing or cannot be examined fails the
  // exists test, and the message tells the two apart.
  const fs::file_status input_status = fs::status(options.input, error);
  if (!fs::exists(input_status)) {
    problems << "ps-export: " << options.input.string() << ": "
             << (error && error != std::errc::no_such_file_or_directory ? error.message() : "no such file or folder") << "\n";
    return 1;
  }
  const bool folder = fs::is_directory(input_status);
  std::vector<InputFile> inputs;
  std::vector<fs::path> input_files;
  if (folder) {
    inputs = inputs_in(options.input, input_files, error);
    if (error) {
      problems << "ps-export: " << options.input.string() << ": the folder cannot be read: " << error.message() << "\n";
      return 1;
    }
    if (inputs.empty()) {
      problems << "ps-export: " << options.input.string() << ": holds no PS libraries or fonts\n";
      return 1;
    }
  } else {
    const std::optional<InputFile> input = classify_input(options.input);
    if (!input) {
      problems << "ps-export: " << options.input.string()
               << ": is not a PS library or font (.DAT, .NAM, .POG, .PNG, .SHP, .PFN, .PNF)\n";
      return 1;
    }
    inputs.push_back(*input);
    input_files = {input->data, input->names};
  }
  OutputFolder out(options.out_dir, input_files, options.replace);
  StemSet folder_stems;
  std::vector<SheetEntry> folders;
  bool failed = false;
  for (size_t i = 0; i < inputs.size(); ++i) {
    const InputFile& input = inputs[i];
    const std::string shown = input.data.string();
    std::string sub;
    // For a folder each input gets its own subfolder, named from its full file name; a single
    // input keeps `sub` empty.
    if (folder) sub = folder_stems.take(input.data.filename().string(), "file", i + 1);
    // A new object for each input, so problems and summary start empty.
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
    // Problems are printed even with `quiet`, which silences only the progress lines.
    for (const std::string& problem : one.problems) problems << "ps-export: " << shown << ": " << problem << "\n";
    failed = failed || !one.problems.empty();
    // The caption joins name and summary, such as "A.DAT (12 pictures)"; width and height stay 0.
    if (folder && !one.summary.empty()) folders.push_back({sub, input.data.filename().string() + " (" + one.summary + ")"});
  }
  if (folder) {
    std::string problem;
    // The top folder is prepared here because the inputs prepared only their own subfolders. If
    // prepare or claim fails, the path is empty and `problem` holds the reason for the message
    // below.
    const fs::path index = out.prepare("", problem) ? out.claim("", IndexFile, problem) : fs::path{};
    if (index.empty() || !OutputFolder::write_text(index, folder_index_html(options.input.filename().string(), folders), problem)) {
      problems << "ps-export: " << options.out_dir.string() << ": " << IndexFile << " not written: " << problem << "\n";
      failed = true;
    }
  }
  return failed ? 1 : 0;
}

}  // namespace ps_export
