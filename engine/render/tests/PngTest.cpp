#include <gtest/gtest.h>

#include <filesystem>

#include "engine/render/Png.h"

namespace eng {
namespace {

Image Pattern(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.SetPixel(x, y, Color(x / float(w), y / float(h), (x ^ y) % 2 ? 1.f : 0.f, (x + y) % 3 / 2.f));
  return img;
}

TEST(Png, RoundTripKeepsEveryPixelAndTheSize) {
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
  for (size_t i = 60; i < corrupt.size() - 20; i += 7) corrupt[i] ^= 0x5A;  // damages the picture data
  std::vector<uint8_t> headerOnly(good.begin(), good.begin() + 8);
  const std::vector<uint8_t> text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'};
  const std::vector<uint8_t> wide = EncodePng(Image(8193, 1, Color::White()));

  struct Case {
    const char* name;
    const std::vector<uint8_t>* bytes;
    PngLimits limits;
    const char* expect;
  };
  PngLimits fewPixels;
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

}  // namespace
}  // namespace eng
