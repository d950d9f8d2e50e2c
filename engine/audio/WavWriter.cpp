/*
 * Builds the whole WAV image in memory, a 44-byte header and then the samples in the clip's own
 * order, and writes it to disk in one go. The Put helpers append the low byte first whatever the
 * host's byte order, as RIFF requires.
 */
#include "engine/audio/WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"

namespace eng {

namespace {
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(uint8_t(v));
  b.push_back(uint8_t(v >> 8));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
}  // namespace

bool WavWriter::Write(const std::string& path, const AudioClip& clip) {
  const uint32_t channels = uint32_t(clip.Channels()), rate = uint32_t(clip.SampleRate());
  const uint32_t dataBytes = uint32_t(clip.Samples().size() * 2);
  std::vector<uint8_t> b;
  b.reserve(44 + dataBytes);
  PutTag(b, "RIFF");
  // Counts the bytes after this field: 36 more of header plus the samples.
  Put32(b, 36 + dataBytes);
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, uint16_t(channels));
  Put32(b, rate);
  Put32(b, rate * channels * 2);
  Put16(b, uint16_t(channels * 2));
  Put16(b, 16);
  PutTag(b, "data");
  Put32(b, dataBytes);
  // Scaling by 32767 keeps the range symmetric: -1 becomes -32767, and 2 is clamped first to give
  // 32767 instead of wrapping.
  for (float s : clip.Samples()) Put16(b, uint16_t(int16_t(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f))));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out) out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  if (!out) {
    Log::Error("Could not write " + path);
    return false;
  }
  return true;
}

}  // namespace eng
