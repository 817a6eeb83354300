// Reading and writing the sound files of the speech pipeline: raw 16-bit mono PCM from the
// synthesiser stage, 16-bit WAV previews, and whole binary files.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace speech {

// Samples of a raw little-endian signed 16-bit mono file, scaled to -1..1; nothing when unreadable.
std::optional<std::vector<float>> read_raw_pcm16(const std::string& path);

// Writes mono 16-bit PCM WAV; samples are clipped to -1..1. Returns false when the file cannot be written.
bool write_wav16(const std::string& path, const std::vector<float>& samples, uint32_t rate_hz);

std::optional<std::vector<uint8_t>> read_file_bytes(const std::string& path);
bool write_file_bytes(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace speech
