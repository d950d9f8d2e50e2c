#include "engine/render/Png.h"

#include <png.h>
#include <stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

namespace eng {
namespace {

bool Refuse(std::string* error, Image& out, const std::string& why) {
  out = Image();
  if (error) *error = why;
  return false;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, Image& out, std::string* error, const PngLimits& limits) {
  if (!data || size == 0) return Refuse(error, out, "PNG refused: the file is empty");
  if (size > limits.maxFileBytes)
    return Refuse(error, out, "PNG refused: the file is " + std::to_string(size) + " bytes, over the limit of " +
                                  std::to_string(limits.maxFileBytes));
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return Refuse(error, out, "PNG refused: not a PNG file");

  // libpng's simplified reader keeps its setjmp/longjmp error handling inside libpng: a corrupt
  // or truncated file comes back as a failed call with a message, and no C++ object of ours
  // is ever jumped over.
  png_image img;
  std::memset(&img, 0, sizeof img);
  img.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&img, data, size))
    return Refuse(error, out, std::string("PNG refused: malformed header (") + img.message + ")");
  uint64_t w = img.width, h = img.height;
  if (w == 0 || h == 0 || w > uint64_t(limits.maxSide) || h > uint64_t(limits.maxSide) || w * h > limits.maxPixels) {
    png_image_free(&img);
    return Refuse(error, out, "PNG refused: " + std::to_string(w) + " x " + std::to_string(h) +
                                  " pixels is over the limits (side " + std::to_string(limits.maxSide) + ", " +
                                  std::to_string(limits.maxPixels) + " pixels)");
  }
  img.format = PNG_FORMAT_RGBA;
  Image result(static_cast<int>(w), static_cast<int>(h));
  std::vector<uint8_t>& px = result.MutablePixels();
  if (px.size() != PNG_IMAGE_SIZE(img)) {
    png_image_free(&img);
    return Refuse(error, out, "PNG refused: unexpected buffer size");
  }
  if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) {
    std::string msg = img.message;
    png_image_free(&img);
    return Refuse(error, out, "PNG refused: the picture data is damaged or truncated (" + msg + ")");
  }
  png_image_free(&img);
  out = std::move(result);
  out.MutablePixels();  // a new version, so textures made from a previous picture refresh
  return true;
}

bool LoadPng(const std::string& path, Image& out, std::string* error, const PngLimits& limits) {
  std::error_code ec;
  auto size = std::filesystem::file_size(path, ec);
  if (ec) return Refuse(error, out, "PNG refused: cannot read " + path + " (" + ec.message() + ")");
  if (size > limits.maxFileBytes)
    return Refuse(error, out, "PNG refused: " + path + " is " + std::to_string(size) + " bytes, over the limit of " +
                                  std::to_string(limits.maxFileBytes));
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return Refuse(error, out, "PNG refused: cannot open " + path);
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  if (got != bytes.size()) return Refuse(error, out, "PNG refused: short read of " + path);
  return DecodePng(bytes.data(), bytes.size(), out, error, limits);
}

std::vector<uint8_t> EncodePng(const Image& image) {
  std::vector<uint8_t> bytes;
  if (image.Empty()) return bytes;
  auto sink = [](void* ctx, void* data, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx);
    auto* p = static_cast<uint8_t*>(data);
    v->insert(v->end(), p, p + size);
  };
  if (!stbi_write_png_to_func(sink, &bytes, image.Width(), image.Height(), 4, image.Pixels().data(),
                              image.Width() * 4))
    bytes.clear();
  return bytes;
}

bool SavePng(const Image& image, const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes = EncodePng(image);
  if (bytes.empty()) {
    if (error) *error = "PNG not written: the picture is empty";
    return false;
  }
  std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    if (error) *error = "PNG not written: cannot create " + tmp;
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = (std::fflush(f) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(tmp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(tmp, ec);
    if (error) *error = "PNG not written: write to " + path + " failed";
    return false;
  }
  return true;
}

}  // namespace eng
