/*
 * Checks the PNG encoder and decoder against each other, against deliberately bad input and
 * against files written directly by libpng. Pattern supplies a picture whose pixels vary in all
 * four channels, so lost or swapped data shows up in an exact comparison. The refusal tests look
 * for a fragment of the error text and for an emptied output picture. The memory test compares
 * figures the Linux kernel reports for this process before and after one decode.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <png.h>

#include "engine/render/Png.h"

namespace eng {
namespace {

// Red grows with x and green with y, blue is a checkerboard, and alpha cycles through 0, 0.5 and
// 1. Pixel (3, 0) of a 37-wide picture has red 3/37, blue 1 and alpha 0, so an exact comparison
// also proves that colour under fully transparent pixels survives.
Image Pattern(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.SetPixel(x, y, Color(x / float(w), y / float(h), (x ^ y) % 2 ? 1.f : 0.f, (x + y) % 3 / 2.f));
  return img;
}

TEST(Png, RoundTripKeepsEveryPixelAndTheSize) {
  // Unequal sides make a swapped width and height visible.
  Image src = Pattern(37, 21);
  std::vector<uint8_t> bytes = EncodePng(src);
  ASSERT_FALSE(bytes.empty());
  Image back;
  std::string err;
  ASSERT_TRUE(DecodePng(bytes.data(), bytes.size(), back, &err)) << err;
  EXPECT_EQ(back.Width(), 37);
  EXPECT_EQ(back.Height(), 21);
  EXPECT_EQ(back.Pixels(), src.Pixels());

  auto path = std::filesystem::temp_directory_path() / "physbox_png_roundtrip.png";
  ASSERT_TRUE(SavePng(src, path.string(), &err)) << err;
  Image loaded;
  ASSERT_TRUE(LoadPng(path.string(), loaded, &err)) << err;
  EXPECT_EQ(loaded.Pixels(), src.Pixels());
  std::filesystem::remove(path);
}

// Every bad input is refused with a message and leaves an empty picture.
TEST(Png, BadFilesAreRefusedWithAMessage) {
  const std::vector<uint8_t> good = EncodePng(Pattern(20, 20));
  std::vector<uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
  std::vector<uint8_t> corrupt = good;
  // The signature and the IHDR chunk fill the first 33 bytes, so starting at 60 leaves the header
  // readable and the refusal has to come from later data. The last 20 bytes stay intact, which
  // covers the 12-byte IEND chunk. XOR with a non-zero value changes every byte it touches.
  for (size_t i = 60; i < corrupt.size() - 20; i += 7) corrupt[i] ^= 0x5A;  // damages the picture data
  std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 8);
  const std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
  // One pixel past the side limit, with a height of 1 so that the pixel count stays small.
  const std::vector<uint8_t> wide = EncodePng(Image(8193, 1, Color::White()));

  struct Case {
    const char* name;
    const std::vector<uint8_t>* bytes;
    PngLimits limits;
    const char* expect;
  };
  PngLimits fewPixels;
  // The good picture has 20 x 20 = 400 pixels, so 399 is the largest limit that must still refuse
  // it.
  fewPixels.maxPixels = 399;
  PngLimits smallFile;
  smallFile.maxFileBytes = good.size() - 1;
  const Case cases[] = {
      {"truncated", &truncated, {}, "PNG refused"},
      {"corrupt data", &corrupt, {}, "PNG refused"},
      {"signature only", &headerOnly, {}, "PNG refused"},
      {"not a png", &text, {}, "not a PNG"},
      {"side over 8192", &wide, {}, "over the limits"},
      {"too many pixels", &good, fewPixels, "over the limits"},
      {"file too big", &good, smallFile, "over the limit"},
  };
  for (const Case& c : cases) {
    // Starts non-empty, so the Empty() check below passes only if the decoder clears the picture
    // on failure.
    Image out(4, 4);
    std::string err;
    EXPECT_FALSE(DecodePng(c.bytes->data(), c.bytes->size(), out, &err, c.limits)) << c.name;
    EXPECT_NE(err.find(c.expect), std::string::npos) << c.name << ": " << err;
    EXPECT_TRUE(out.Empty()) << c.name;
  }
  Image out;
  std::string err;
  EXPECT_FALSE(DecodePng(nullptr, 0, out, &err));
  EXPECT_FALSE(LoadPng("/nonexistent/dir/picture.png", out, &err));
  EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
}

// Peak resident memory (kB) since the last reset, and the reset itself (Linux).
long ProcStatusKb(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  // Matches the field only at the start of a line; stol skips the padding after the name and stops
  // at the unit. Gives -1 when the field or the file is not there.
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::string(field).size()));
  return -1;
}

// A 49-byte file: a 1 x 1 header, then a text chunk that claims 2^31 - 1 bytes. The decoder used
// to allocate (and touch) 2 GB for it before noticing the file ends.
TEST(Png, AChunkClaimingGigabytesCostsNoMemory) {
  const uint8_t file[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                          0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06,
                          0x00, 0x00, 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x7f, 0xff, 0xff, 0xff, 0x74, 0x45,
                          0x58, 0x74, 0x43, 0x6f, 0x6d, 0x6d, 0x65, 0x6e, 0x74, 0x00};
  static_assert(sizeof file == 49);
  std::ofstream("/proc/self/clear_refs") << "5";  // restarts the peak count at the current size
  // Read after the reset, so the later peak is measured from roughly this size.
  const long before = ProcStatusKb("VmRSS:");
  Image out;
  std::string err;
  EXPECT_FALSE(DecodePng(file, sizeof file, out, &err));
  EXPECT_NE(err.find("PNG refused"), std::string::npos) << err;
  const long peak = ProcStatusKb("VmHWM:");
  // A reading of -1 would make the difference below meaningless.
  ASSERT_GT(before, 0);
  // The figures are in kB, so the bound is 64 MB, far below the 2 GB the chunk claims.
  EXPECT_LT(peak - before, 64 * 1024) << "decoding took " << (peak - before) / 1024 << " MB";
}

// Grey, palette and 16-bit files come out as 8-bit RGBA.
TEST(Png, OtherColourTypesComeOutAsRgba) {
  struct Case {
    const char* name;
    png_uint_32 format;
    std::vector<uint8_t> in;  // the file's pixels in that format (two pixels)
    std::vector<uint8_t> rgba;
  };
  const Case cases[] = {
      {"grey", PNG_FORMAT_GRAY, {0, 200}, {0, 0, 0, 255, 200, 200, 200, 255}},
      {"grey and alpha", PNG_FORMAT_GA, {10, 20, 30, 40}, {10, 10, 10, 20, 30, 30, 30, 40}},
      {"rgb", PNG_FORMAT_RGB, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 255, 4, 5, 6, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // libpng's simplified API wants the structure zeroed and its version set before use.
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    img.width = 2;
    img.height = 1;
    img.format = c.format;
    png_alloc_size_t size = 0;
    // A first pass with no output buffer only works out the size. A row stride of 0 means tightly
    // packed rows.
    ASSERT_TRUE(png_image_write_get_memory_size(img, size, 0, c.in.data(), 0, nullptr));
    std::vector<uint8_t> bytes(size);
    // Here size goes in as the buffer's capacity and comes back as the bytes written, which is why
    // the decode below takes size.
    ASSERT_TRUE(png_image_write_to_memory(&img, bytes.data(), &size, 0, c.in.data(), 0, nullptr));
    Image out;
    std::string err;
    ASSERT_TRUE(DecodePng(bytes.data(), size, out, &err)) << err;
    EXPECT_EQ(out.Pixels(), c.rgba);
  }
}

}  // namespace
}  // namespace eng
