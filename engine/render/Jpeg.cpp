/*
 * Turns JPEG bytes into an upright RGBA picture and back, using libjpeg. Decoding checks the byte
 * count and signature, reads the header, tests dimensions and colour format before allocating
 * pixels, then decompresses, optionally at a reduced DCT scale, and applies the Exif orientation.
 * The two decoding stages share one decompress struct and one error record, and each sets its own
 * jump target before calling the library. A separate marker walk finds the orientation without
 * decoding, and encoding can write the same tag back.
 */
#include "engine/render/Jpeg.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jerror.h>
#include <jpeglib.h>

#include "engine/render/PictureFile.h"

namespace eng {
namespace {

// libjpeg reports errors by calling error_exit, which must not return. We jump back into the
// stage that was running; each stage holds only plain data between its setjmp and the library
// calls, so the jump never skips a C++ destructor.
struct ErrorManager {
  // Must stay the first member: libjpeg knows only this base struct, and the callbacks cast its
  // address back to ErrorManager.
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  // Set by the first warning and not cleared, so the message of that warning is kept rather than
  // later ones.
  bool warned;
};

void OnError(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, err->message);
  std::longjmp(err->jump, 1);
}

// A warning is libjpeg's way of saying the data is damaged (a truncated file decodes as grey
// rows with a warning): for pictures players supply that is a refusal, not a picture.
void OnMessage(j_common_ptr cinfo, int level) {
  // Negative levels are warnings; zero and above are trace output, which is ignored. Decoding
  // carries on after a warning, and Decompress turns the flag into a failure at its end.
  auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
  if (level < 0 && !err->warned) {
    err->warned = true;
    (*cinfo->err->format_message)(cinfo, err->message);
  }
}

// Clears the output so a failed decode cannot leave an earlier picture in it. Returning false lets
// callers refuse in a single return statement.
bool Refuse(std::string* error, Image& out, const std::string& why) {
  out = Image();
  if (error) *error = why;
  return false;
}

struct HeaderInfo {
  unsigned width, height;
  int components;
  J_COLOR_SPACE space;
};

// The jump target is valid only while this frame is live, which is why Decompress sets its own.
// The source is read in place, so data must outlive both stages.
bool ReadHeader(jpeg_decompress_struct* cinfo, ErrorManager* err, const uint8_t* data, size_t size, HeaderInfo* info) {
  if (setjmp(err->jump)) return false;
  jpeg_mem_src(cinfo, data, static_cast<unsigned long>(size));
  // Has to precede jpeg_read_header, since libjpeg discards APP1 segments unless told to keep
  // them; OrientationOf reads them later.
  jpeg_save_markers(cinfo, JPEG_APP0 + 1, 0xFFFF);
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) {
    std::snprintf(err->message, sizeof err->message, "no picture in the stream");
    return false;
  }
  info->width = cinfo->image_width;
  info->height = cinfo->image_height;
  info->components = cinfo->num_components;
  info->space = cinfo->jpeg_color_space;
  return true;
}

bool Decompress(jpeg_decompress_struct* cinfo, ErrorManager* err, unsigned scaleNum, uint8_t* pixels,
                unsigned* outW, unsigned* outH, size_t capacity) {
  if (setjmp(err->jump)) return false;
  // Output settings come after the header read, which resets them to defaults, and before the
  // dimensions are calculated from them.
  cinfo->out_color_space = JCS_EXT_RGBA;
  cinfo->scale_num = scaleNum;
  cinfo->scale_denom = 8;
  cinfo->dct_method = JDCT_ISLOW;
  jpeg_calc_output_dimensions(cinfo);
  *outW = cinfo->output_width;
  *outH = cinfo->output_height;
  // Checked before the first row is written, because rows go straight into the caller's buffer.
  if (size_t(*outW) * size_t(*outH) * 4 > capacity) {
    std::snprintf(err->message, sizeof err->message, "unexpected output size");
    return false;
  }
  jpeg_start_decompress(cinfo);
  const size_t stride = size_t(cinfo->output_width) * 4;
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW row = pixels + size_t(cinfo->output_scanline) * stride;
    if (jpeg_read_scanlines(cinfo, &row, 1) != 1) break;
  }
  if (cinfo->output_scanline < cinfo->output_height) {
    std::snprintf(err->message, sizeof err->message, "the stream ended early");
    return false;
  }
  jpeg_finish_decompress(cinfo);
  // Tested after finishing, since reading the tail of the stream can still raise a warning even
  // when all rows arrived.
  return !err->warned;
}

// Neither reader checks bounds; callers must ensure that two or four bytes are available.
uint16_t Read16(const uint8_t* p, bool little) { return little ? uint16_t(p[0] | p[1] << 8) : uint16_t(p[0] << 8 | p[1]); }
uint32_t Read32(const uint8_t* p, bool little) {
  return little ? uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24
                : uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The orientation tag (0x0112) of IFD0 inside an APP1 "Exif\0\0" payload; every offset is
// bounds-checked, since the segment comes from outside.
int OrientationFromExif(const uint8_t* p, size_t n) {
  // 14 bytes are the 6-byte prefix plus the 8-byte TIFF header, so the fixed reads below stay
  // inside. Anything unreadable yields 1, meaning upright.
  if (n < 14 || std::memcmp(p, "Exif\0\0", 6) != 0) return 1;
  const uint8_t* tiff = p + 6;
  size_t len = n - 6;
  bool little;
  if (tiff[0] == 'I' && tiff[1] == 'I') little = true;
  else if (tiff[0] == 'M' && tiff[1] == 'M') little = false;
  else return 1;
  if (Read16(tiff + 2, little) != 42) return 1;
  uint32_t ifd = Read32(tiff + 4, little);
  // Comparing ifd with len first keeps the unsigned subtraction from wrapping.
  if (ifd > len || len - ifd < 2) return 1;
  uint16_t count = Read16(tiff + ifd, little);
  for (uint32_t i = 0; i < count; ++i) {
    size_t at = size_t(ifd) + 2 + size_t(i) * 12;
    if (at + 12 > len) break;
    // Type 3 is a 16-bit value stored inside the entry itself, 8 bytes in. With the directory at
    // 8, the first entry starts at 10 and its value at 18.
    if (Read16(tiff + at, little) == 0x0112 && Read16(tiff + at + 2, little) == 3) {
      int v = Read16(tiff + at + 8, little);
      return v >= 1 && v <= 8 ? v : 1;
    }
  }
  return 1;
}

// A file may carry several APP1 segments, such as XMP beside Exif, so the search continues past
// those that yield 1.
int OrientationOf(jpeg_decompress_struct* cinfo) {
  for (jpeg_saved_marker_ptr m = cinfo->marker_list; m; m = m->next)
    if (m->marker == JPEG_APP0 + 1) {
      int o = OrientationFromExif(m->data, m->data_length);
      if (o != 1) return o;
    }
  return 1;
}

}  // namespace

bool DecodeJpeg(const uint8_t* data, size_t size, Image& out, std::string* error, const PngLimits& limits,
                const JpegDecodeOptions& options) {
  if (!data || size == 0) return Refuse(error, out, "JPEG refused: the file is empty");
  if (size > limits.maxFileBytes)
    return Refuse(error, out, "JPEG refused: the file is " + std::to_string(size) + " bytes, over the limit of " +
                                  std::to_string(limits.maxFileBytes));
  if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF)
    return Refuse(error, out, "JPEG refused: not a JPEG file");

  jpeg_decompress_struct cinfo;
  ErrorManager err;
  std::memset(&err, 0, sizeof err);
  // jpeg_std_error fills in all the default handlers, so the two overrides must follow it.
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = OnError;
  err.pub.emit_message = OnMessage;
  jpeg_create_decompress(&cinfo);
  HeaderInfo info{};
  if (!ReadHeader(&cinfo, &err, data, size, &info)) {
    std::string msg = err.message;
    jpeg_destroy_decompress(&cinfo);
    return Refuse(error, out, "JPEG refused: malformed header (" + msg + ")");
  }
  const uint64_t w = info.width, h = info.height;
  if (w == 0 || h == 0 || w > uint64_t(limits.maxSide) || h > uint64_t(limits.maxSide) || w * h > limits.maxPixels) {
    jpeg_destroy_decompress(&cinfo);
    return Refuse(error, out, "JPEG refused: " + std::to_string(w) + " x " + std::to_string(h) +
                                  " pixels is over the limits (side " + std::to_string(limits.maxSide) + ", " +
                                  std::to_string(limits.maxPixels) + " pixels)");
  }
  if (info.space != JCS_GRAYSCALE && info.space != JCS_YCbCr && info.space != JCS_RGB) {
    jpeg_destroy_decompress(&cinfo);
    return Refuse(error, out, "JPEG refused: CMYK and other print colour formats are not supported");
  }
  // The smallest DCT scale that keeps the shorter side at or above what is asked for.
  unsigned scale = 8;
  // Rounds up as libjpeg does. For a shorter side of 1000 and a request of 300, n = 1, 2, 3 give
  // 125, 250, 375, so 3 is chosen. If even 8 falls short, full size is kept; nothing is enlarged.
  if (options.minShorterSide > 0) {
    const uint64_t shorter = std::min(w, h);
    for (unsigned n = 1; n <= 8; ++n)
      if ((shorter * n + 7) / 8 >= uint64_t(options.minShorterSide)) {
        scale = n;
        break;
      }
  }
  // The saved markers belong to cinfo, so this must run before it is destroyed.
  const int orientation = OrientationOf(&cinfo);
  // One spare column and row beyond the rounded-up size; a width of 1000 at scale 3 reserves 376
  // pixels.
  const size_t capacity = size_t((w * scale + 7) / 8 + 1) * size_t((h * scale + 7) / 8 + 1) * 4;
  std::vector<uint8_t> pixels(capacity);
  unsigned ow = 0, oh = 0;
  if (!Decompress(&cinfo, &err, scale, pixels.data(), &ow, &oh, capacity)) {
    std::string msg = err.message;
    jpeg_destroy_decompress(&cinfo);
    return Refuse(error, out, "JPEG refused: the picture data is damaged or truncated (" + msg + ")");
  }
  jpeg_destroy_decompress(&cinfo);
  Image result(static_cast<int>(ow), static_cast<int>(oh));
  std::vector<uint8_t>& px = result.MutablePixels();
  std::memcpy(px.data(), pixels.data(), px.size());
  out = ApplyExifOrientation(result, orientation);
  out.MutablePixels();
  return true;
}

int JpegExifOrientation(const uint8_t* data, size_t size) {
  // Walks the markers before the first scan without decoding anything.
  if (!data || size < 4 || data[0] != 0xFF || data[1] != 0xD8) return 1;
  size_t at = 2;
  while (at + 4 <= size && data[at] == 0xFF) {
    const uint8_t marker = data[at + 1];
    if (marker == 0xDA || marker == 0xD9) break;
    const size_t len = size_t(data[at + 2]) << 8 | data[at + 3];
    // The length counts its own two bytes but not the marker's. A length of 34 means a 32-byte
    // payload at at + 4 and a step of 36 to the next marker.
    if (len < 2 || at + 2 + len > size) break;
    if (marker == 0xE1) {
      int o = OrientationFromExif(data + at + 4, len - 2);
      if (o != 1) return o;
    }
    at += 2 + len;
  }
  return 1;
}

// Pixels are written as they stand; exifOrientation only adds a tag, and a value outside 1 to 8
// adds none. An empty image gives an empty result.
std::vector<uint8_t> EncodeJpeg(const Image& image, int quality, int exifOrientation) {
  std::vector<uint8_t> bytes;
  if (image.Empty()) return bytes;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  unsigned char* buffer = nullptr;
  unsigned long length = 0;
  // Starting from a null buffer makes libjpeg allocate the memory, which is released with free
  // below.
  jpeg_mem_dest(&cinfo, &buffer, &length);
  cinfo.image_width = JDIMENSION(image.Width());
  cinfo.image_height = JDIMENSION(image.Height());
  cinfo.input_components = 4;
  cinfo.in_color_space = JCS_EXT_RGBA;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  if (exifOrientation >= 1 && exifOrientation <= 8) {
    // "Exif\0\0", a little-endian TIFF header and one IFD holding only the orientation.
    const uint8_t exif[] = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0, 1, 0, 0x12, 0x01, 3, 0,
                            1, 0, 0, 0, uint8_t(exifOrientation), 0, 0, 0, 0, 0, 0, 0};
    // Extra markers are accepted only between jpeg_start_compress and the first scanline.
    jpeg_write_marker(&cinfo, JPEG_APP0 + 1, exif, sizeof exif);
  }
  const size_t stride = size_t(image.Width()) * 4;
  const uint8_t* px = image.Pixels().data();
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<uint8_t*>(px + size_t(cinfo.next_scanline) * stride);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  // The buffer pointer and length are final only once compression has finished.
  bytes.assign(buffer, buffer + length);
  jpeg_destroy_compress(&cinfo);
  std::free(buffer);
  return bytes;
}

}  // namespace eng
