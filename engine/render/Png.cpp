/*
 * Reads PNG bytes into RGBA8 pictures through libpng and writes them back out through
 * stb_image_write. Loading checks the file size, reads the bytes and hands them to DecodePng,
 * which goes through header, limits, layout and rows in that order, so the pixel buffer is
 * allocated only once the size is known to be acceptable. One PngSource on the decoder's stack is
 * shared with the libpng callbacks and carries the read position in and the error text out. Saving
 * encodes in memory first, then replaces the destination by a rename.
 */
#include "engine/render/Png.h"

#include <png.h>
#include <stb_image_write.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace eng {
namespace {

// Empties out so that a failed call does not leave an earlier picture there, and returns false so
// callers can refuse in one return statement.
bool Refuse(std::string* error, Image& out, const std::string& why) {
  out = Image();
  if (error) *error = why;
  return false;
}

// The bytes libpng reads from, and the message of its last error.
struct PngSource {
  // Moves forward with each read while left shrinks by the same amount, so the two describe the
  // unread rest of the caller's buffer, which must outlive the decode.
  const uint8_t* data;
  size_t left;
  char message[200];
  bool overUserLimit;  // libpng warned that a side is over png_set_user_limits
};

void ReadBytes(png_structp png, png_bytep out, size_t n) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  // png_error does not return, so the copy below runs only when all n bytes are there.
  if (n > src->left) png_error(png, "the file ends early");
  std::memcpy(out, src->data, n);
  src->data += n;
  src->left -= n;
}

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
  // The text is copied, and cut to 199 characters if longer, because libpng's own string need not
  // outlast the jump.
  std::snprintf(src->message, sizeof src->message, "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp png, png_const_charp message) {
  auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
  // Matched on libpng's wording. DecodePng uses the flag to report a side limit instead of a
  // malformed header.
  if (message && std::strstr(message, "exceeds user limit")) src->overUserLimit = true;
}

// libpng reports errors by longjmp to the setjmp below. These two functions hold no C++ object
// with a destructor, so a jump never skips one; the caller owns every allocation.
bool ReadPngHeader(png_structp png, png_infop info, png_uint_32* w, png_uint_32* h) {
  // Each of these functions arms its own setjmp, because a jump into a function that has already
  // returned is undefined.
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_info(png, info);
  *w = png_get_image_width(png, info);
  *h = png_get_image_height(png, info);
  return true;
}

bool ReadPngLayout(png_structp png, png_infop info, size_t* rowBytes) {
  if (setjmp(png_jmpbuf(png))) return false;
  // Every colour type and depth comes out as 8-bit RGBA.
  png_set_expand(png);
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  // Has to follow the transforms above, since it recomputes the row size from them: a picture 100
  // pixels wide then reports 400 bytes per row.
  png_read_update_info(png, info);
  *rowBytes = png_get_rowbytes(png, info);
  return true;
}

bool ReadPngRows(png_structp png, png_bytepp rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_read_image(png, rows);
  // Reads on to the end chunk, so a file cut off after its pixel data is refused too.
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool DecodePng(const uint8_t* data, size_t size, Image& out, std::string* error, const PngLimits& limits) {
  if (!data || size == 0) return Refuse(error, out, "PNG refused: the file is empty");
  if (size > limits.maxFileBytes)
    return Refuse(error, out, "PNG refused: the file is " + std::to_string(size) + " bytes, over the limit of " +
                                  std::to_string(limits.maxFileBytes));
  // The signature is only peeked at here. The source still starts at byte 0, so libpng reads those
  // 8 bytes again itself.
  if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return Refuse(error, out, "PNG refused: not a PNG file");

  PngSource src{data, size, {0}, false};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return Refuse(error, out, "PNG refused: out of memory");
  }
  // What a damaged file may make libpng allocate besides the picture: one chunk of at most 1 MB
  // (a text chunk claiming 2 GB is refused before anything is allocated), a few hundred chunks
  // kept, and no side over the limit. The picture needs no ancillary chunk but transparency, so
  // the others are skipped unread.
  png_set_user_limits(png, png_uint_32(limits.maxSide), png_uint_32(limits.maxSide));
  png_set_chunk_malloc_max(png, 1u << 20);
  png_set_chunk_cache_max(png, 256);
  png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_set_read_fn(png, &src, ReadBytes);

  png_uint_32 pw = 0, ph = 0;
  if (!ReadPngHeader(png, info, &pw, &ph)) {
    std::string msg = src.message;
    png_destroy_read_struct(&png, &info, nullptr);
    if (src.overUserLimit)
      return Refuse(error, out, "PNG refused: a side is over the limit of " + std::to_string(limits.maxSide) +
                                    " pixels (over the limits)");
    return Refuse(error, out, "PNG refused: malformed header (" + msg + ")");
  }
  uint64_t w = pw, h = ph;
  // The product is taken in 64 bits, so it cannot wrap. With the default limits 8192 x 2050
  // (16,793,600) passes and 8192 x 2051 (16,801,792) is refused.
  if (w == 0 || h == 0 || w > uint64_t(limits.maxSide) || h > uint64_t(limits.maxSide) || w * h > limits.maxPixels) {
    png_destroy_read_struct(&png, &info, nullptr);
    return Refuse(error, out, "PNG refused: " + std::to_string(w) + " x " + std::to_string(h) +
                                  " pixels is over the limits (side " + std::to_string(limits.maxSide) + ", " +
                                  std::to_string(limits.maxPixels) + " pixels)");
  }
  size_t rowBytes = 0;
  // The row pointers below step by rowBytes through a buffer of 4 bytes per pixel, so a different
  // row size would put writes in the wrong place.
  if (!ReadPngLayout(png, info, &rowBytes) || rowBytes != w * 4) {
    std::string msg = src.message;
    png_destroy_read_struct(&png, &info, nullptr);
    return Refuse(error, out, "PNG refused: unexpected row layout (" + msg + ")");
  }
  Image result(static_cast<int>(w), static_cast<int>(h));
  std::vector<uint8_t>& px = result.MutablePixels();
  std::vector<png_bytep> rows(h);
  // libpng writes straight into the result's own buffer, which must not be resized until the rows
  // are read.
  for (uint64_t y = 0; y < h; ++y) rows[y] = px.data() + y * rowBytes;
  if (!ReadPngRows(png, rows.data())) {
    std::string msg = src.message;
    png_destroy_read_struct(&png, &info, nullptr);
    return Refuse(error, out, "PNG refused: the picture data is damaged or truncated (" + msg + ")");
  }
  png_destroy_read_struct(&png, &info, nullptr);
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
  // An empty file gets past the short-read check with 0 bytes and is then refused by DecodePng as
  // empty.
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
  // The sink has no captures, so it can be passed as a plain callback, and the vector travels as
  // its context pointer.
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
  // The temporary file sits beside the destination, which keeps the rename within one directory.
  std::string tmp = path + ".tmp";
  std::FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    if (error) *error = "PNG not written: cannot create " + tmp;
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // The call stands before the && so that flush and close run even after a failed write. A full
  // disk may show up only here, when buffered bytes go out.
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
