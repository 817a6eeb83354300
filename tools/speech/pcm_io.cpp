// Raw PCM, WAV and binary file access for the speech pipeline.
#include "tools/speech/pcm_io.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace speech {
namespace {

// Sound files are built and taken apart in memory as byte vectors, which two whole-file functions
// load and store. Numbers are assembled by shifts, so the bytes come out little-endian on any
// host. Reading divides by 32768 but writing multiplies by 32767, so a full-scale sample of 32767
// comes back as 32766 after a round trip.
void put_u16(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFFu));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFFu));
}

void put_u32(std::vector<uint8_t>& out, uint32_t value) {
  put_u16(out, value & 0xFFFFu);
  put_u16(out, value >> 16);
}

void put_tag(std::vector<uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

std::optional<std::vector<uint8_t>> read_file_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return bytes;
}

bool write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

std::optional<std::vector<float>> read_raw_pcm16(const std::string& path) {
  const auto bytes = read_file_bytes(path);
  if (!bytes) return std::nullopt;
  std::vector<float> samples;
  samples.reserve(bytes->size() / 2);
  // The test on i + 1 drops an odd last byte: a file of 5 bytes gives 2 samples.
  for (std::size_t i = 0; i + 1 < bytes->size(); i += 2) {
    // The step through int16_t restores the sign: bytes 00 80 make 0x8000, which is -32768 and
    // becomes -1.0.
    const auto raw = static_cast<uint16_t>((*bytes)[i] | ((*bytes)[i + 1] << 8));
    samples.push_back(static_cast<float>(static_cast<int16_t>(raw)) / 32768.0f);
  }
  return samples;
}

bool write_wav16(const std::string& path, const std::vector<float>& samples, uint32_t rate_hz) {
  constexpr uint32_t bytes_per_sample = 2;
  const auto data_bytes = static_cast<uint32_t>(samples.size() * bytes_per_sample);
  std::vector<uint8_t> out;
  out.reserve(44 + data_bytes);
  put_tag(out, "RIFF");
  // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes; 10 samples give
  // 36 + 20 = 56.
  put_u32(out, 36 + data_bytes);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put_u32(out, 16);
  put_u16(out, 1);   // PCM
  put_u16(out, 1);   // mono
  put_u32(out, rate_hz);
  put_u32(out, rate_hz * bytes_per_sample);
  put_u16(out, bytes_per_sample);
  put_u16(out, 16);
  put_tag(out, "data");
  put_u32(out, data_bytes);
  for (const float sample : samples) {
    const float clipped = std::clamp(sample, -1.0f, 1.0f);
    // A factor of 32768 would push +1.0 out of int16_t's range; with 32767 the ends are 32767 and
    // -32767.
    const auto value = static_cast<int16_t>(std::lround(clipped * 32767.0f));
    put_u16(out, static_cast<uint16_t>(value));
  }
  return write_file_bytes(path, out);
}

}  // namespace speech
