// Pictures players bring in: PNG and JPEG decoded within limits, refused with a clear reason
// when they are not pictures, too large or damaged; JPEGs turned upright; large pictures shrunk
// on the way in.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/render/Jpeg.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Png.h"

namespace eng {
namespace {

// Four flat quadrants, named from the picture's top-left as it is meant to be seen.
const Color kTL = Color(1, 0, 0), kTR = Color(0, 1, 0), kBL = Color(0, 0, 1), kBR = Color(1, 1, 0);

Image Quadrants(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.SetPixel(x, y, y < h / 2 ? (x < w / 2 ? kTL : kTR) : (x < w / 2 ? kBL : kBR));
  return img;
}

bool Near(Color a, Color b) {
  return std::fabs(a.r - b.r) < 0.15f && std::fabs(a.g - b.g) < 0.15f && std::fabs(a.b - b.b) < 0.15f;
}

std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
  auto path = (std::filesystem::temp_directory_path() / name).string();
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (bytes.size()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

TEST(PictureFile, RefusesWhatIsNotASoundPictureAndSaysWhy) {
  std::vector<uint8_t> png = EncodePng(Quadrants(64, 48));
  std::vector<uint8_t> jpeg = EncodeJpeg(Quadrants(64, 48));
  std::vector<uint8_t> truncatedPng(png.begin(), png.begin() + long(png.size() / 2));
  std::vector<uint8_t> truncatedJpeg(jpeg.begin(), jpeg.begin() + long(jpeg.size() / 2));
  const std::string text = "just some notes, not a picture\n";
  std::vector<uint8_t> notes(text.begin(), text.end());
  std::vector<uint8_t> wide = EncodePng(Image(9000, 2, Color::White()));
  struct Case {
    const char* file;
    std::vector<uint8_t> bytes;
    PictureFailure failure;
    const char* says;
  };
  const Case cases[] = {
      {"pb_truncated.png", truncatedPng, PictureFailure::Damaged, "damaged or incomplete"},
      {"pb_truncated.jpg", truncatedJpeg, PictureFailure::Damaged, "damaged or incomplete"},
      {"pb_notes.png", notes, PictureFailure::NotAPicture, "not a PNG or JPEG"},
      {"pb_wide.png", wide, PictureFailure::TooLarge, "too large"},
      {"pb_empty.jpg", {}, PictureFailure::NotAPicture, "not a PNG or JPEG"},
  };
  for (const Case& c : cases) {
    PictureLoadResult r = LoadPicture(WriteFile(c.file, c.bytes), {});
    EXPECT_EQ(r.failure, c.failure) << c.file << ": " << r.detail;
    EXPECT_NE(r.message.find(c.says), std::string::npos) << c.file << ": " << r.message;
    EXPECT_TRUE(r.image.Empty()) << c.file;
  }
  EXPECT_EQ(LoadPicture("/nonexistent/pb.png").failure, PictureFailure::Unreadable);
  PictureLoadOptions tight;
  tight.limits.maxSide = 40;
  EXPECT_EQ(DecodePicture(jpeg.data(), jpeg.size(), tight).failure, PictureFailure::TooLarge) << "JPEG keeps the limits";
}

TEST(PictureFile, ExifTurnsMatchTheirMeaning) {
  // Stored [A B] on one row; what each tag shows, written out by hand.
  Image stored(2, 1);
  const Color a(1, 0, 0), b(0, 0, 1);
  stored.SetPixel(0, 0, a);
  stored.SetPixel(1, 0, b);
  struct Case {
    int orientation, w, h;
    Color first;  // the top-left pixel shown
  };
  for (const Case& c : {Case{1, 2, 1, a}, Case{2, 2, 1, b}, Case{3, 2, 1, b}, Case{4, 2, 1, a}, Case{5, 1, 2, a},
                        Case{6, 1, 2, a}, Case{7, 1, 2, b}, Case{8, 1, 2, b}}) {
    Image out = ApplyExifOrientation(stored, c.orientation);
    EXPECT_EQ(out.Width(), c.w) << c.orientation;
    EXPECT_EQ(out.Height(), c.h) << c.orientation;
    EXPECT_EQ(out.GetPixel(0, 0), c.first) << c.orientation;
  }
}

TEST(PictureFile, JpegIsTurnedUprightForEveryExifOrientation) {
  // A picture meant to be seen as Quadrants(64, 32), stored the way a camera in each
  // orientation writes it: the decoder must give the intended picture back.
  const Image upright = Quadrants(64, 32);
  for (int o = 1; o <= 8; ++o) {
    // Storing = the inverse of the turn the tag asks for.
    Image stored = upright;
    const int inverse[9] = {0, 1, 2, 3, 4, 5, 8, 7, 6};
    stored = ApplyExifOrientation(stored, inverse[o]);
    std::vector<uint8_t> bytes = EncodeJpeg(stored, 95, o);
    EXPECT_EQ(JpegExifOrientation(bytes.data(), bytes.size()), o);
    Image out;
    std::string err;
    ASSERT_TRUE(DecodeJpeg(bytes.data(), bytes.size(), out, &err)) << err;
    ASSERT_EQ(out.Width(), 64) << "orientation " << o;
    ASSERT_EQ(out.Height(), 32) << "orientation " << o;
    EXPECT_TRUE(Near(out.GetPixel(8, 4), kTL)) << "orientation " << o;
    EXPECT_TRUE(Near(out.GetPixel(56, 4), kTR)) << "orientation " << o;
    EXPECT_TRUE(Near(out.GetPixel(8, 28), kBL)) << "orientation " << o;
    EXPECT_TRUE(Near(out.GetPixel(56, 28), kBR)) << "orientation " << o;
  }
}

TEST(PictureFile, PhonePhotoTaggedSixComesOutUprightAndShrunk) {
  // A camera held upright writes a landscape 2048 x 1536 frame tagged 6 (turn 90 clockwise).
  const Image seen = Quadrants(1536, 2048);
  std::vector<uint8_t> bytes = EncodeJpeg(ApplyExifOrientation(seen, 8), 85, 6);
  PictureLoadOptions o;
  o.maxShorterSide = 1024;
  PictureLoadResult r = DecodePicture(bytes.data(), bytes.size(), o);
  ASSERT_TRUE(r.Ok()) << r.detail;
  EXPECT_EQ(r.image.Width(), 1024);
  EXPECT_EQ(r.image.Height(), 1365);
  EXPECT_TRUE(Near(r.image.GetPixel(100, 100), kTL));
  EXPECT_TRUE(Near(r.image.GetPixel(900, 1250), kBR));
}

TEST(PictureFile, DownscaleKeepsShapeAndThinPicturesStayAtLeastOnePixel) {
  EXPECT_EQ(DownscaleToShorterSide(Quadrants(2, 600), 1024).Height(), 600) << "small enough already";
  Image thin = DownscaleToShorterSide(Image(2000, 3000, Color::Red()), 1);
  EXPECT_EQ(thin.Width(), 1);
  EXPECT_EQ(thin.Height(), 2);
  Image half = DownscaleToShorterSide(Quadrants(200, 100), 50);
  EXPECT_EQ(half.Width(), 100);
  EXPECT_TRUE(Near(half.GetPixel(10, 10), kTL));
  EXPECT_TRUE(Near(half.GetPixel(90, 40), kBR));
}

}  // namespace
}  // namespace eng
