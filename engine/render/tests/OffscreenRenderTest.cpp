// Off-screen rendering through EGL surfaceless (llvmpipe when there is no GPU).
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/RenderDemo.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"

namespace eng {
namespace {

constexpr Color kBackground{0, 0, 1, 1};

float Luma(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }
float Dist(const Color& a, const Color& b) { return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b); }

class OffscreenRender : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string err;
    renderer_ = Renderer::CreateOffscreen(160, 120, &err, 0).release();
    if (!renderer_) error_ = err;
  }
  static void TearDownTestSuite() {
    delete renderer_;
    renderer_ = nullptr;
  }
  void SetUp() override { ASSERT_NE(renderer_, nullptr) << "no off-screen GL context: " << error_; }

  // A camera at z = -4 looking along +Z with a plain blue background, and a sun.
  Camera* AddCamera(Scene& s, Vec3 pos = {0, 0, -4}) {
    GameObject* go = s.CreateGameObject("Cam");
    go->SetTag("MainCamera");
    go->transform().SetPosition(pos);
    go->transform().LookAt({0, 0, 0});
    Camera* cam = go->AddComponent<Camera>();
    cam->clearFlags = CameraClear::SolidColor;
    cam->backgroundColor = kBackground;
    s.System<RenderSettings>().fog = false;
    return cam;
  }
  Light* AddSun(Scene& s, Vec3 dir) {
    GameObject* go = s.CreateGameObject("Sun");
    go->transform().SetRotation(LookRotation(dir));
    return go->AddComponent<Light>();
  }
  GameObject* AddBox(Scene& s, Vec3 pos, Color c, Vec3 euler = Vec3(0), Vec3 scale = Vec3(1)) {
    GameObject* go = s.CreateGameObject("Box");
    go->transform().SetPosition(pos);
    go->transform().SetEulerAngles(euler);
    go->transform().SetLocalScale(scale);
    go->AddComponent<MeshRenderer>(Mesh::Box(), std::make_shared<Material>(c));
    return go;
  }
  Image Frame(Scene& s) {
    renderer_->RenderFrame(s);
    Image img;
    EXPECT_TRUE(renderer_->ReadPixels(img));
    return img;
  }

  static Renderer* renderer_;
  static std::string error_;
};
Renderer* OffscreenRender::renderer_ = nullptr;
std::string OffscreenRender::error_;

TEST_F(OffscreenRender, LitFaceOfACubeIsBrighterThanItsShadedFaceAndCoversTheCentre) {
  Scene s;
  AddCamera(s);
  // Turned 45 degrees: the camera sees one face on the left and one on the right; the sun
  // comes from the left, so only the left face is lit.
  AddBox(s, {0, 0, 0}, Color(0.8f, 0.8f, 0.8f), {0, 45, 0}, Vec3(1.6f));
  AddSun(s, glm::normalize(Vec3(1, -0.4f, 0.3f)));
  Image img = Frame(s);
  ASSERT_EQ(img.Width(), 160);
  ASSERT_EQ(img.Height(), 120);
  Color centre = img.GetPixel(80, 60), left = img.GetPixel(62, 60), right = img.GetPixel(98, 60);
  EXPECT_GT(Dist(centre, kBackground), 0.5f);
  EXPECT_GT(Dist(left, kBackground), 0.5f);
  EXPECT_GT(Dist(right, kBackground), 0.5f);
  EXPECT_GT(Luma(left), Luma(right) + 0.15f);
  EXPECT_LT(Dist(img.GetPixel(2, 2), kBackground), 0.05f);  // the corner shows the background
}

TEST_F(OffscreenRender, CapturesReadBackAtTheTargetSize) {
  Scene s;
  Camera* cam = AddCamera(s);
  AddSun(s, {0, -1, 1});
  AddBox(s, {0, 0, 0}, Color(1, 0.5f, 0));
  for (auto [w, h] : {std::pair{192, 128}, std::pair{128, 128}}) {
    Image img;
    ASSERT_TRUE(renderer_->Capture(*cam, w, h, img));
    EXPECT_EQ(img.Width(), w);
    EXPECT_EQ(img.Height(), h);
    EXPECT_GT(Dist(img.GetPixel(w / 2, h / 2), kBackground), 0.5f) << w << "x" << h;
    EXPECT_LT(Dist(img.GetPixel(1, 1), kBackground), 0.05f) << w << "x" << h;
  }
  // A camera with its own target draws there and leaves the frame's aspect alone.
  auto rt = std::make_shared<RenderTexture>(64, 32);
  cam->targetTexture = rt;
  renderer_->RenderFrame(s);
  Image img;
  ASSERT_TRUE(renderer_->ReadPixels(*rt, img));
  EXPECT_EQ(img.Width(), 64);
  EXPECT_EQ(img.Height(), 32);
  EXPECT_GT(Dist(img.GetPixel(32, 16), kBackground), 0.5f);
}

TEST_F(OffscreenRender, WeaponCameraDrawsOverTheWorldWithItsOwnLayers) {
  Scene s;
  const int weaponLayer = 5;
  Camera* world = AddCamera(s);
  world->cullingMask = ~Layers::Bit(weaponLayer);
  GameObject* wgo = s.CreateGameObject("WeaponCam");
  wgo->transform().SetPosition({0, 0, -4});
  Camera* weapon = wgo->AddComponent<Camera>();
  weapon->clearFlags = CameraClear::DepthOnly;
  weapon->depth = 1;
  weapon->cullingMask = Layers::Bit(weaponLayer);
  AddSun(s, {0, 0, 1});
  // A wall in front, and a red "weapon" behind it on the weapon layer.
  AddBox(s, {0, 0, -1}, Color(0.1f, 0.9f, 0.1f), Vec3(0), {10, 10, 0.2f});
  GameObject* gun = AddBox(s, {0, 0, 1}, Color(1, 0, 0), Vec3(0), {0.8f, 0.8f, 0.8f});
  gun->SetLayer(weaponLayer);
  GameObject* hidden = AddBox(s, {1.5f, 0, 1}, Color(1, 0, 1));
  hidden->SetLayer(weaponLayer);
  weapon->cullingMask = Layers::Bit(weaponLayer);
  Image img = Frame(s);
  Color c = img.GetPixel(80, 60);
  EXPECT_GT(c.r, 0.4f);
  EXPECT_LT(c.g, 0.2f) << "the weapon is drawn over the wall";
  EXPECT_GT(img.GetPixel(10, 60).g, 0.4f) << "the world camera still shows the wall around it";
  EXPECT_EQ(renderer_->Stats().cameras, 2);
}

TEST_F(OffscreenRender, FiveHundredObjectsNeedFewDrawCalls) {
  Scene s;
  AddCamera(s, {0, 30, -30});
  AddSun(s, glm::normalize(Vec3(0.3f, -1, 0.5f)));
  const Color colors[5] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0, 1, 1}};
  MeshPtr box = Mesh::Box(), sphere = Mesh::Sphere();
  for (int i = 0; i < 500; ++i) {
    GameObject* go = s.CreateGameObject("Obj");
    go->transform().SetPosition({float(i % 25) - 12, 0, float(i / 25) - 10});
    auto* mr = go->AddComponent<MeshRenderer>(i % 2 ? box : sphere, std::make_shared<Material>(colors[i % 5]));
    mr->GetMaterial()->color.a = 1;  // each object with its own material copy
  }
  Frame(s);
  EXPECT_GT(renderer_->Stats().instances, 400);
  EXPECT_LT(renderer_->DrawCalls(), 200);
  EXPECT_LE(renderer_->DrawCalls(), 10);
}

// Models build their part meshes afresh for every object: meshes of equal content share one
// upload and one instanced draw, a mesh that differs (or is edited later) keeps its own.
TEST_F(OffscreenRender, SeparatelyBuiltEqualMeshesShareOneDraw) {
  Scene s;
  AddCamera(s, {0, 10, -12});
  std::vector<MeshPtr> built;
  for (int i = 0; i < 40; ++i) {
    built.push_back(Mesh::Box());  // a new mesh object each time, same vertices
    GameObject* go = s.CreateGameObject("Part");
    go->transform().SetPosition({float(i % 8) - 4, 0, float(i / 8) - 2});
    go->AddComponent<MeshRenderer>(built.back(), std::make_shared<Material>(Color(1, 0, 0)));
  }
  Frame(s);
  EXPECT_EQ(renderer_->DrawCalls(), 1);
  EXPECT_EQ(renderer_->Stats().instances, 40);
  // One of them is edited: it now draws apart, the others still together.
  built[7]->AddTriangle({0, 0.6f, 0}, {0.3f, 0.6f, 0}, {0, 0.9f, 0});
  Frame(s);
  EXPECT_EQ(renderer_->DrawCalls(), 2);
  // The first upload's owner goes away: the rest keep drawing, still as one batch.
  s.DestroyImmediate(s.FindObjectsOfType<MeshRenderer>().front()->gameObject());
  built.erase(built.begin());
  for (int i = 0; i < 3; ++i) Frame(s);
  EXPECT_EQ(renderer_->DrawCalls(), 2);
  EXPECT_EQ(renderer_->Stats().instances, 39);
}

// Looks that share one draw call differ only in colour; the rest (emission, lit, texture) is
// set per batch, so each box must show its own look however the batches follow one another.
TEST_F(OffscreenRender, MaterialsDrawnInOneFrameKeepTheirOwnLook) {
  Scene s;
  Camera* cam = AddCamera(s);
  // No sun: lit faces show colour x ambient x 0.8 (the tint of a face with n.y = 0).
  const RenderSettings& rs = s.System<RenderSettings>();
  Color amb{rs.ambientColor.r * rs.ambientIntensity * 0.8f, rs.ambientColor.g * rs.ambientIntensity * 0.8f,
            rs.ambientColor.b * rs.ambientIntensity * 0.8f};
  auto orange = std::make_shared<Image>(2, 2, Color(1, 0.5f, 0, 1));
  MeshPtr box = Mesh::Box();
  auto place = [&](const char* name, Vec3 pos, float size, MaterialPtr mat) {
    GameObject* go = s.CreateGameObject(name);
    go->transform().SetPosition(pos);
    go->transform().SetLocalScale(Vec3(size));
    go->AddComponent<MeshRenderer>(box, std::move(mat));
  };
  struct Case {
    const char* name;
    Color color, emission;
    bool lit, textured;
    Color expected;
  };
  const Case cases[] = {
      {"lit", {1, 0, 0}, {0, 0, 0}, true, false, {amb.r, 0, 0}},
      {"unlit, glowing", {0, 1, 0}, {0, 0, 0.5f}, false, false, {0, 1, 0.5f}},
      {"lit, glowing", {1, 1, 1}, {0.3f, 0.3f, 0}, true, false, {amb.r + 0.3f, amb.g + 0.3f, amb.b}},
      {"unlit, textured", {1, 1, 1}, {0, 0, 0}, false, true, {1, 0.5f, 0}},
  };
  std::vector<Vec3> at;
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    at.push_back({-1.8f + 1.2f * float(i), 0, 0});
    auto mat = std::make_shared<Material>(c.color);
    mat->emission = c.emission;
    mat->lit = c.lit;
    if (c.textured) {
      mat->texture = orange;
      mat->tiling = {3, 3};
    }
    place(c.name, at.back(), 0.7f, mat);
  }
  // More lit boxes in other colours, above: they join the first box's draw call.
  for (int i = 0; i < 6; ++i)
    place("more", {-2.f + 0.8f * float(i), 1.6f, 0}, 0.4f, std::make_shared<Material>(Color(0.2f * float(i), 0.5f, 1)));
  Image img = Frame(s);
  EXPECT_EQ(renderer_->DrawCalls(), 4) << "one draw per look, whatever the colours";
  for (int i = 0; i < 4; ++i) {
    Vec3 p = cam->WorldToScreenPoint(at[size_t(i)]);
    Color got = img.GetPixel(int(p.x), img.Height() - 1 - int(p.y));
    const Color& want = cases[i].expected;
    EXPECT_NEAR(got.r, want.r, 0.02f) << cases[i].name;
    EXPECT_NEAR(got.g, want.g, 0.02f) << cases[i].name;
    EXPECT_NEAR(got.b, want.b, 0.02f) << cases[i].name;
  }
}

TEST_F(OffscreenRender, OverrideMaterialReplacesTheLookUntilCleared) {
  Scene s;
  AddCamera(s);
  AddSun(s, {0, 0, 1});
  GameObject* go = AddBox(s, {0, 0, 0}, Color(1, 0, 0), Vec3(0), Vec3(2));
  auto* mr = go->GetComponent<MeshRenderer>();
  auto ice = std::make_shared<Material>(Color(0.6f, 0.85f, 1));
  ice->lit = false;
  mr->SetOverrideMaterial(ice);
  Color frozen = Frame(s).GetPixel(80, 60);
  EXPECT_GT(frozen.b, 0.8f);
  EXPECT_GT(frozen.g, 0.7f);
  mr->SetOverrideMaterial(nullptr);
  Color normal = Frame(s).GetPixel(80, 60);
  EXPECT_GT(normal.r, normal.b + 0.3f);
}

TEST_F(OffscreenRender, UiIsDrawnInScreenPixelsFromTheTopLeftAndClipped) {
  Scene s;
  AddCamera(s);
  renderer_->RenderFrame(s);
  ui::DrawList list;
  auto quad = [&](float x, float y, float w, float h, Color c) {
    uint32_t base = uint32_t(list.vertices.size());
    uint32_t col = ui::PackColor(c);
    list.vertices.push_back({{x, y}, {0, 0}, col});
    list.vertices.push_back({{x + w, y}, {1, 0}, col});
    list.vertices.push_back({{x + w, y + h}, {1, 1}, col});
    list.vertices.push_back({{x, y + h}, {0, 1}, col});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) list.indices.push_back(base + i);
  };
  quad(0, 0, 40, 20, {1, 0, 0, 1});  // top-left, red
  list.commands.push_back({nullptr, 0, 6, {}});
  quad(100, 80, 60, 40, {0, 1, 0, 1});  // bottom-right, green, clipped to its left half
  list.commands.push_back({nullptr, 6, 6, {100, 80, 30, 40}});
  list.commands.push_back({nullptr, 6, 600, {}});  // reaches past the indices: skipped
  renderer_->DrawUi(list);
  Image img;
  ASSERT_TRUE(renderer_->ReadPixels(img));
  EXPECT_GT(img.GetPixel(5, 5).r, 0.9f);
  EXPECT_LT(img.GetPixel(5, 110).r, 0.1f);
  EXPECT_GT(img.GetPixel(110, 100).g, 0.9f);
  EXPECT_LT(img.GetPixel(150, 100).g, 0.1f) << "outside the clip rectangle";
}

TEST_F(OffscreenRender, YawBillboardFacesTheCameraFromAnySide) {
  auto red = std::make_shared<Image>(8, 8, Color(1, 0, 0, 1));
  for (float yaw : {0.f, 90.f, 200.f}) {
    Scene s;
    Quat q = QuatFromEuler({0, yaw, 0});
    Camera* cam = AddCamera(s, q * Vec3(0, 0, -4));
    (void)cam;
    GameObject* go = s.CreateGameObject("Face");
    auto* bb = go->AddComponent<Billboard>();
    bb->sprite = Sprite::Whole(red);
    bb->size = {1.5f, 1.5f};
    Image img = Frame(s);
    Color c = img.GetPixel(80, 60);
    EXPECT_GT(c.r, 0.9f) << "yaw " << yaw;
    EXPECT_LT(c.b, 0.1f) << "yaw " << yaw;
  }
}

TEST_F(OffscreenRender, DemoScreenshotIsAVariedPicture) {
  Scene s;
  BuildRenderDemo(s);
  std::string path = (std::filesystem::temp_directory_path() / "physbox_render_demo_test.png").string();
  std::string err;
  ASSERT_TRUE(RenderScreenshot(s, nullptr, 320, 200, path, &err)) << err;
  Image img;
  ASSERT_TRUE(LoadPng(path, img, &err)) << err;
  EXPECT_EQ(img.Width(), 320);
  EXPECT_EQ(img.Height(), 200);
  std::set<uint32_t> colours;
  for (int y = 0; y < img.Height(); y += 4)
    for (int x = 0; x < img.Width(); x += 4) {
      Color c = img.GetPixel(x, y);
      colours.insert(ui::PackColor(c) & 0xF0F0F0);
    }
  EXPECT_GT(colours.size(), 40u);
  std::filesystem::remove(path);
  ReleaseScreenshotRenderer();
}

}  // namespace
}  // namespace eng
