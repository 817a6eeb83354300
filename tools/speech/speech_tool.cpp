// Command-line front of the speech pipeline: reports each recording's speech span (for the time
// stretch), encodes the stretched synthesiser output into the speech file, compares encoder
// settings, and evaluates a speech file against the synthesiser's output, writing WAV previews.
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/speech/encoder_presets.h"
#include "tools/speech/filters.h"
#include "tools/speech/intelligibility.h"
#include "tools/speech/one_bit_encoder.h"
#include "tools/speech/pcm_io.h"
#include "tools/speech/speech_layout.h"

namespace {

using speech::recording_count;
using speech::recordings;

// Every command except spans first loads all 28 synthesised recordings, fitted to length, and
// stops with status 1 if one is missing. The index i ties together the file number i + 1, the
// table entry, the preset and the place in the speech file, so the table's order is also the
// file's order. The encode command joins the encoded recordings without gaps, and evaluate finds
// them again by summing the table's lengths. Bad arguments end with status 2. A WAV header holds a
// whole rate, hence the 0.5 that rounds this one to the nearest.
constexpr auto preview_rate_hz = static_cast<uint32_t>(speech::sample_rate_hz + 0.5);

int usage() {
  std::fprintf(stderr,
               "usage: speech_tool spans      (number, samples, speech span in samples, text of each recording)\n"
               "       speech_tool encode STRETCHED_DIR OUT_FILE [PRESET | 28 PRESETS, one per recording]\n"
               "       speech_tool compare STRETCHED_DIR\n"
               "       speech_tool evaluate STRETCHED_DIR SPEECH_FILE PREVIEW_DIR [PRESET | 28 PRESETS]\n"
               "STRETCHED_DIR holds 01.raw .. 28.raw: each recording's synthesised speech, trimmed and\n"
               "time-stretched to its span, as 16-bit mono PCM at the sound kit's rate.\n");
  return 2;
}

// One bit is one sample, so a recording of 896 bytes has 7168 samples.
std::size_t total_samples(std::size_t index) { return recordings[index].length_bytes * speech::samples_per_byte; }

// Indexes count from 0 and file names from 1: index 0 gives "01" and index 27 gives "28".
std::string file_number(std::size_t index) {
  char number[8];
  std::snprintf(number, sizeof number, "%02zu", index + 1);
  return number;
}

// The synthesiser's output of every recording, fitted to its exact length.
std::optional<std::vector<std::vector<float>>> load_fitted(const std::string& directory) {
  std::vector<std::vector<float>> fitted;
  for (std::size_t i = 0; i < recording_count; ++i) {
    const std::string path = directory + "/" + file_number(i) + ".raw";
    const auto stretched = speech::read_raw_pcm16(path);
    // An empty file counts as unreadable, and one bad file fails the whole load, so callers can
    // index the result up to recording_count without checking.
    if (!stretched || stretched->empty()) {
      std::fprintf(stderr, "cannot read %s\n", path.c_str());
      return std::nullopt;
    }
    const std::size_t span = speech::speech_span(total_samples(i)).size();
    // Shorter is allowed (a recording may leave part of its span silent); longer is cut off.
    if (stretched->size() > span + span / 20) {
      // The excess must pass a twentieth of the span: for a span of 6000, 6300 samples are
      // accepted quietly and 6301 are reported. Loading goes on either way.
      std::fprintf(stderr, "warning: %s has %zu samples for a span of %zu\n", path.c_str(), stretched->size(), span);
    }
    // The target is the whole recording, not just its span, so that the samples match the table's
    // length at eight per byte.
    fitted.push_back(speech::fit_to_length(*stretched, total_samples(i)));
  }
  return fitted;
}

// The presets named from argv[position] on: none (the default for every recording), one (for every
// recording) or one per recording. Empty when a name is unknown or the count is wrong.
std::vector<speech::EncoderSettings> presets_from(int argc, char** argv, int position) {
  // A list of one element means "for every recording"; preset_of relies on this.
  if (argc <= position) return {speech::encoder_presets[0]};
  // The early return above leaves argc greater than position, so the difference is at least 1 and
  // the cast cannot wrap.
  const auto count = static_cast<std::size_t>(argc - position);
  if (count != 1 && count != recording_count) {
    std::fprintf(stderr, "give one preset or %zu, not %zu\n", recording_count, count);
    return {};
  }
  std::vector<speech::EncoderSettings> settings;
  for (int i = position; i < argc; ++i) {
    const auto preset = speech::find_preset(argv[i]);
    if (!preset) {
      std::fprintf(stderr, "unknown preset %s\n", argv[i]);
      // One unknown name rejects the whole list. An empty vector can signal the error because a
      // valid result holds 1 or 28 presets.
      return {};
    }
    settings.push_back(*preset);
  }
  return settings;
}

// Needs a list of one or recording_count presets, as presets_from returns. The reference points
// into that list and is valid only while the list lives.
const speech::EncoderSettings& preset_of(const std::vector<speech::EncoderSettings>& settings, std::size_t index) {
  return settings[settings.size() == 1 ? 0 : index];
}

int run_spans() {
  for (std::size_t i = 0; i < recording_count; ++i) {
    // A string_view carries no promise of a closing zero, so the text is printed with its length
    // as the precision, which printf takes as an int.
    std::printf("%s %zu %zu %.*s\n", file_number(i).c_str(), total_samples(i),
                speech::speech_span(total_samples(i)).size(), static_cast<int>(recordings[i].text.size()),
                recordings[i].text.data());
  }
  return 0;
}

// One preset for every recording, or one for each.
int run_encode(const std::string& directory, const std::string& out_path,
               const std::vector<speech::EncoderSettings>& settings) {
  const auto fitted = load_fitted(directory);
  if (!fitted) return 1;
  std::vector<uint8_t> file;
  file.reserve(speech::total_bytes);
  for (std::size_t i = 0; i < recording_count; ++i) {
    const auto bytes = speech::encode_recording((*fitted)[i], preset_of(settings, i));
    // There is no header or padding between recordings. Each one must therefore fill exactly its
    // length_bytes, or all later ones would start at the wrong offset when the file is evaluated.
    file.insert(file.end(), bytes.begin(), bytes.end());
  }
  if (!speech::write_file_bytes(out_path, file)) {
    std::fprintf(stderr, "cannot write %s\n", out_path.c_str());
    return 1;
  }
  // Only the first preset is named; with a list of 28 the ending says that others were used too.
  std::printf("wrote %s: %zu bytes, preset %.*s%s\n", out_path.c_str(), file.size(),
              static_cast<int>(settings[0].name.size()), settings[0].name.data(),
              settings.size() == 1 ? "" : " and others per recording");
  return 0;
}

int run_compare(const std::string& directory) {
  const auto fitted = load_fitted(directory);
  if (!fitted) return 1;
  // score: the mean of the two intelligibility figures, which pull in different directions: the
  // envelope index is ruled by the loud parts, the shape correlation counts every spoken frame.
  std::printf("%-16s %6s %7s %7s %7s %7s %7s %9s %9s %10s\n", "preset", "score", "index", "worst", "corr", "shape",
              "worst", "segSNR_dB", "edgepk_dB", "edgerms_dB");
  // Each preset encodes all recordings afresh from the same fitted samples, and nothing is written
  // to disk.
  for (const auto& settings : speech::encoder_presets) {
    double index_sum = 0.0;
    double worst_index = 1.0;
    double correlation_sum = 0.0;
    double shape_sum = 0.0;
    double worst_shape = 1.0;
    double snr_sum = 0.0;
    // A higher edge level is the worse one, so these two are gathered with max, while the worst
    // index and shape use min from 1.0. The start of -200 is also the lowest figure the table can
    // show.
    double worst_peak = -200.0;
    double worst_rms = -200.0;
    for (std::size_t i = 0; i < recording_count; ++i) {
      const auto bytes = speech::encode_recording((*fitted)[i], settings);
      // The bytes are measured with the same settings that encoded them.
      const auto figures = speech::measure_recording((*fitted)[i], bytes.data(), bytes.size(), settings);
      index_sum += figures.envelope.index;
      worst_index = std::min(worst_index, figures.envelope.index);
      correlation_sum += figures.envelope.mean_correlation;
      shape_sum += figures.shape_correlation;
      worst_shape = std::min(worst_shape, figures.shape_correlation);
      snr_sum += figures.segmental_snr_db;
      worst_peak = std::max(worst_peak, figures.edges.peak_db);
      worst_rms = std::max(worst_rms, figures.edges.rms_db);
    }
    const auto count = static_cast<double>(recording_count);
    // Both sums run over 28 recordings, so dividing by twice the count gives the mean of the two
    // means: an index of 0.6 and a shape of 0.8 score 0.7.
    std::printf("%-16.*s %6.3f %7.3f %7.3f %7.3f %7.3f %7.3f %9.1f %9.1f %10.1f\n",
                static_cast<int>(settings.name.size()), settings.name.data(), (index_sum + shape_sum) / (2.0 * count),
                index_sum / count, worst_index, correlation_sum / count, shape_sum / count, worst_shape, snr_sum / count,
                worst_peak, worst_rms);
  }
  return 0;
}

int run_evaluate(const std::string& directory, const std::string& sez_path, const std::string& preview_dir,
                 const std::vector<speech::EncoderSettings>& settings) {
  const auto fitted = load_fitted(directory);
  const auto file = speech::read_file_bytes(sez_path);
  if (!fitted || !file) return 1;
  // The pointers formed in the loop below rely on this check. A longer file is accepted and its
  // extra bytes are ignored.
  if (file->size() < speech::total_bytes) {
    std::fprintf(stderr, "%s has %zu bytes, the recordings need %zu\n", sez_path.c_str(), file->size(), speech::total_bytes);
    return 1;
  }
  std::printf("%-3s %-34s %6s %5s %6s %6s %6s %9s %9s %9s %6s\n", "n", "text", "bytes", "sec", "index", "corr",
              "shape", "segSNR_dB", "edgepk_dB", "edgerms_dB", "clip_%");
  double index_sum = 0.0;
  double shape_sum = 0.0;
  for (std::size_t i = 0; i < recording_count; ++i) {
    // The third recording, i = 2, starts at 5887 + 3456 = 9343.
    const uint8_t* bytes = file->data() + speech::offset_bytes(i);
    const std::size_t length = recordings[i].length_bytes;
    const auto figures = speech::measure_recording((*fitted)[i], bytes, length, preset_of(settings, i));
    index_sum += figures.envelope.index;
    shape_sum += figures.shape_correlation;
    // The seconds come from the exact sample rate, not from the rounded rate of the previews.
    std::printf("%-3zu %-34.*s %6zu %5.2f %6.3f %6.3f %6.3f %9.1f %9.1f %9.1f %6.2f\n", i + 1,
                static_cast<int>(recordings[i].text.size()), recordings[i].text.data(), length,
                static_cast<double>(total_samples(i)) / speech::sample_rate_hz, figures.envelope.index,
                figures.envelope.mean_correlation, figures.shape_correlation, figures.segmental_snr_db,
                figures.edges.peak_db, figures.edges.rms_db, figures.clipped_percent);
    const std::string stem = preview_dir + "/" + file_number(i);
    // Both signals pass through the same speaker filter, so the previews can be compared by ear;
    // apart from the halved level, they differ by what the one-bit coding did.
    const auto decoded = speech::small_speaker(speech::unpack_bits(bytes, length), speech::sample_rate_hz);
    const auto reference = speech::small_speaker((*fitted)[i], speech::sample_rate_hz);
    // The decoded stream swings -1..1; half of that keeps the previews from clipping after filtering.
    std::vector<float> decoded_quiet(decoded.size());
    for (std::size_t k = 0; k < decoded.size(); ++k) decoded_quiet[k] = decoded[k] * 0.5f;
    // The first failed write ends the run. The rows already printed and the previews already
    // written stay.
    if (!speech::write_wav16(stem + "_decoded.wav", decoded_quiet, preview_rate_hz) ||
        !speech::write_wav16(stem + "_reference.wav", reference, preview_rate_hz)) {
      std::fprintf(stderr, "cannot write previews in %s\n", preview_dir.c_str());
      return 1;
    }
  }
  std::printf("mean index %.3f, mean shape correlation %.3f\n", index_sum / static_cast<double>(recording_count),
              shape_sum / static_cast<double>(recording_count));
  return 0;
}

}  // namespace

// The argument count must be exact for spans and compare. For encode and evaluate it is a minimum,
// since presets_from judges whatever follows the paths.
int main(int argc, char** argv) {
  if (argc < 2) return usage();
  const std::string_view command = argv[1];
  if (command == "spans" && argc == 2) return run_spans();
  if (command == "encode" && argc >= 4) {
    const auto settings = presets_from(argc, argv, 4);
    // presets_from has already printed the reason when it returns nothing, so the usage text is
    // not added.
    return settings.empty() ? 2 : run_encode(argv[2], argv[3], settings);
  }
  if (command == "compare" && argc == 3) return run_compare(argv[2]);
  if (command == "evaluate" && argc >= 5) {
    const auto settings = presets_from(argc, argv, 5);
    return settings.empty() ? 2 : run_evaluate(argv[2], argv[3], argv[4], settings);
  }
  return usage();
}
