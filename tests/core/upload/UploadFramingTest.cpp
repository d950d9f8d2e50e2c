// Framing an uploaded picture: display sizes, where the preview may be panned, and the face
// square the window covers; and the file names records may carry.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/upload/UploadFraming.h"
#include "core/upload/UploadStore.h"
#include "core/upload/UploadedPictures.h"
#include "engine/storage/SaveStore.h"
#include "engine/storage/UserFolder.h"

namespace {

using namespace UploadFraming;

TEST(UploadFraming, DisplaySizeKeepsTheShorterSideAt512) {
  struct Case {
    int w, h, dw, dh;
    float scale;
  };
  for (const Case& c : {Case{1024, 768, 683, 512, 1.5f}, Case{600, 900, 512, 768, 600.f / 512.f},
                        Case{512, 512, 512, 512, 1.f}, Case{2, 600, 512, 153600, 2.f / 512.f}}) {
    DisplaySize d = DisplaySizeOf(c.w, c.h);
    EXPECT_EQ(d.width, c.dw) << c.w << "x" << c.h;
    EXPECT_EQ(d.height, c.dh) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(d.scale, c.scale) << c.w << "x" << c.h;
  }
}

TEST(UploadFraming, CentredSquareOfA1024By768PictureAndZoomHalvesIt) {
  const DisplaySize d = DisplaySizeOf(1024, 768);
  const eng::Vec2 size(float(d.width), float(d.height));
  FaceSquare f = FaceUnderWindow(size, {0, 0}, d.scale, 1, 1024, 768);
  EXPECT_EQ(f.cutSize, 768);
  EXPECT_EQ(f.startXCut, 128);
  EXPECT_EQ(f.startYCut, 0);
  FaceSquare z = FaceUnderWindow(size * 2.f, {0, 0}, d.scale, 2, 1024, 768);
  EXPECT_EQ(z.cutSize, 384);
  EXPECT_EQ(z.startXCut + z.cutSize / 2, 512) << "still centred";
  EXPECT_EQ(z.startYCut + z.cutSize / 2, 384);
}

TEST(UploadFraming, PanKeepsThePictureUnderTheWindowAndCentresWhereItCannotMove) {
  // 683 x 512 at zoom 1: no room vertically, 85.5 - 6 units each way horizontally.
  EXPECT_EQ(ClampPan({500, 300}, {683, 512}), eng::Vec2(79.5f, 0));
  EXPECT_EQ(ClampPan({-500, -300}, {683, 512}), eng::Vec2(-79.5f, 0));
  EXPECT_EQ(ClampPan({10, 5}, {1366, 1024}), eng::Vec2(10, 5));
  EXPECT_EQ(ClampPan({40, 40}, {300, 300}), eng::Vec2(0, 0)) << "smaller than the window: centred";
}

// The face cut from a four-colour picture is what the window covers: its centre is the picture
// point under the window's centre, worked out independently of the cut, and its pixels are that
// part of the picture the right way up.
TEST(UploadFraming, FaceIsWhatTheWindowCoversSquareAndInside) {
  struct Case {
    int w, h;
    float zoom;
    eng::Vec2 pan;  // asked for; clamped as the drag handler does
  };
  const Case cases[] = {
      {1024, 768, 1, {0, 0}},      {1024, 768, 1, {-400, 0}},  {1024, 768, 2, {300, 200}},
      {1024, 768, 4, {-900, -700}}, {600, 900, 3, {0, 500}},   {600, 900, 1, {0, -200}},
      {1, 1, 1, {0, 0}},            {1, 1, 4, {50, 50}},       {2, 600, 1, {0, 9999}},
      {2, 600, 4, {10, -9999}},
  };
  for (const Case& c : cases) {
    auto picture = std::make_shared<eng::Image>(c.w, c.h);
    // Quadrants counted from the lower-left corner (rows of the picture are stored top first).
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        const int fromBottom = c.h - 1 - y;
        const bool right = x * 2 >= c.w, top = fromBottom * 2 >= c.h;
        picture->SetPixel(x, y, top ? (right ? eng::Color(0, 1, 0) : eng::Color(1, 0, 0))
                                    : (right ? eng::Color(1, 1, 0) : eng::Color(0, 0, 1)));
      }
    const DisplaySize d = DisplaySizeOf(c.w, c.h);
    const eng::Vec2 size = eng::Vec2(float(d.width), float(d.height)) * c.zoom;
    const eng::Vec2 pan = ClampPan(c.pan, size);
    const FaceSquare f = FaceUnderWindow(size, pan, d.scale, c.zoom, c.w, c.h);
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + " zoom " + std::to_string(c.zoom);
    ASSERT_GE(f.cutSize, 1) << what;
    EXPECT_LE(f.cutSize, std::min(c.w, c.h)) << what;
    EXPECT_GE(f.startXCut, 0) << what;
    EXPECT_GE(f.startYCut, 0) << what;
    EXPECT_LE(f.startXCut + f.cutSize, c.w) << what;
    EXPECT_LE(f.startYCut + f.cutSize, c.h) << what;
    // The window's centre in picture pixels from the lower-left corner.
    const float cx = c.w * 0.5f - pan.x * d.scale / c.zoom, cy = c.h * 0.5f - pan.y * d.scale / c.zoom;
    EXPECT_NEAR(f.startXCut + f.cutSize * 0.5f, cx, 1.f) << what;
    EXPECT_NEAR(f.startYCut + f.cutSize * 0.5f, cy, 1.f) << what;
    UploadedImageData data;
    data.startXCut = f.startXCut, data.startYCut = f.startYCut, data.cutSize = f.cutSize;
    eng::Image face = UploadedPictures::CutFace(picture, data).CopyPixels();
    ASSERT_EQ(face.Width(), face.Height()) << what;
    // The face's upper-left quarter point shows the picture a quarter window up-left of that centre.
    const float qx = cx - f.cutSize * 0.25f, qy = cy + f.cutSize * 0.25f;
    const int px = std::clamp(int(qx), 0, c.w - 1), py = c.h - 1 - std::clamp(int(qy), 0, c.h - 1);
    EXPECT_EQ(face.GetPixel(face.Width() / 4, face.Height() / 4), picture->GetPixel(px, py)) << what;
  }
}

TEST(UploadStore, FileNamesUseTheSafeStemAndRecordsNameOnlyPictureFiles) {
  std::string dir = (std::filesystem::temp_directory_path() / "physbox-upload-XXXXXX").string();
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  eng::UserFolder::SetOverride(dir);
  eng::SaveStore::ClearCache();
  EXPECT_EQ(UploadStore::TexturePathFor("My Cat"), "UpTxt_My Cat.png");
  EXPECT_EQ(UploadStore::TexturePathFor("../../etc/x"), "UpTxt_" "______etc_x.png");
  EXPECT_EQ(UploadStore::TexturePathFor("///"), "UpTxt_" "___.png");
  // Two names with one stem get two files; a saved name keeps its own.
  UploadedImageData first;
  first.texturePath = UploadStore::TexturePathFor("a/b");
  UploadStore::SaveRecord("a/b", first);
  EXPECT_EQ(UploadStore::TexturePathFor("a_b"), "UpTxt_a_b-2.png");
  EXPECT_EQ(UploadStore::TexturePathFor("a/b"), "UpTxt_a_b.png");
  for (const char* ok : {"UpTxt_My Cat.png", "CaptTxt_scene-1.png", "UpTxt__.png"})
    EXPECT_TRUE(UploadStore::IsSafeTexturePath(ok)) << ok;
  for (const char* bad : {"../x.png", "UpTxt_../x.png", "/etc/passwd", "UpTxt_a/b.png", "UpTxt_.png", "UpTxt_x.jpg",
                          "x.png", "UpTxt_a\\b.png", "", "UpTxt_x.png/.."})
    EXPECT_FALSE(UploadStore::IsSafeTexturePath(bad)) << bad;
  eng::SaveStore::ClearCache();
  eng::UserFolder::SetOverride("");
  std::filesystem::remove_all(dir);
}

}  // namespace
