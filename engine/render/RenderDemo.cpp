/*
 * Builds the showcase scene entirely from code, with no asset files. Small helpers paint pictures
 * pixel by pixel, merge primitives into single meshes and place objects, and BuildRenderDemo
 * combines them into a fixed layout seen by a camera on the negative z side. MakeSkySwatch stands
 * apart from the scene: it computes a sky picture on the CPU from a gradient, and the demo hangs
 * two of these on panels. The order matters in a few places, such as choosing the sky before
 * adjusting it and configuring the particles before simulating them.
 */
#include "engine/render/RenderDemo.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Palette.h"

namespace eng {
namespace {

using namespace palette;

// Blends all four channels, alpha included: t = 0 gives a and t = 1 gives b.
Color Mix(const Color& a, const Color& b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

// Makes an unparented object, so position and angles are in world space. Mesh and material are
// shared pointers, so several props can use the same ones.
GameObject* Prop(Scene& s, const char* name, MeshPtr mesh, MaterialPtr mat, Vec3 pos, Vec3 scale = Vec3(1),
                 Vec3 euler = Vec3(0)) {
  GameObject* go = s.CreateGameObject(name);
  go->transform().SetPosition(pos);
  go->transform().SetLocalScale(scale);
  go->transform().SetEulerAngles(euler);
  go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
  return go;
}

MaterialPtr Flat(Color c) { return std::make_shared<Material>(c); }

// A two-tone checker, to show a textured, tiled material.
ImagePtr Checker() {
  auto img = std::make_shared<Image>(64, 64);
  // Cells are 16 pixels wide, giving 4 x 4 of them. Pixel (0, 0) has the even sum 0 and is
  // mustard, while (16, 0) has the sum 1 and is cream.
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) img->SetPixel(x, y, ((x / 16 + y / 16) % 2) ? kCream : kMustard);
  return img;
}

// A flat cartoon face with a transparent background: the kind of picture nextbots wear.
ImagePtr Face() {
  const int n = 128;
  auto img = std::make_shared<Image>(n, n, Color::Clear());
  // Tests every pixel of the picture against the circle, so a disc reaching past the edge needs no
  // clipping. Later discs paint over earlier ones: radius 58 over 62 leaves a dark rim 4 pixels
  // wide.
  auto disc = [&](float cx, float cy, float r, Color c) {
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) img->SetPixel(x, y, c);
  };
  disc(64, 64, 62, kCharcoal);
  disc(64, 64, 58, kMustard);
  disc(44, 50, 13, kSnow);
  disc(84, 50, 13, kSnow);
  disc(47, 53, 6, kCharcoal);
  disc(81, 53, 6, kCharcoal);
  for (int x = 30; x <= 98; ++x) {  // a wide grin
    float t = (x - 64) / 34.f;
    // A parabola, thickest in the middle. At x = 64 it fills rows 85 to 98; at the corners, x = 30
    // and 98, only rows 81 to 84. The lowest three rows of each column form the dark lip.
    int y0 = int(84 + 14 * (1 - t * t)), y1 = y0 - int(10 * (1 - t * t)) - 3;
    for (int y = y1; y <= y0; ++y) img->SetPixel(x, y, y > y0 - 3 ? kCharcoal : kCoral);
  }
  return img;
}

// A small tree: a trunk and three stacked cones, merged into one mesh.
MeshPtr Tree() {
  auto cyl = Mesh::Cylinder(7), cone = Mesh::Cone(7);
  // Colours are given per part here, so BuildRenderDemo pairs the merged mesh with a white
  // material.
  ModelBuilder b;
  b.Add(*cyl, {0, 0.5f, 0}, {0.35f, 0.5f, 0.35f}, Mix(kTerracotta, kCharcoal, 0.35f));
  b.Add(*cone, {0, 1.5f, 0}, {1.8f, 1.4f, 1.8f}, kOlive);
  b.Add(*cone, {0, 2.2f, 0}, {1.4f, 1.2f, 1.4f}, Mix(kOlive, kGrass, 0.5f));
  b.Add(*cone, {0, 2.8f, 0}, {0.9f, 1.0f, 0.9f}, kGrass);
  return b.Build();
}

// A little house: walls, a four-sided roof, a door and two windows.
MeshPtr House() {
  auto box = Mesh::Box(), roof = Mesh::Cone(4);
  ModelBuilder b;
  b.Add(*box, {0, 0.9f, 0}, {2.4f, 1.8f, 2.0f}, kCream);
  b.Add(*roof, {0, 2.35f, 0}, {3.3f, 1.1f, 2.9f}, kTerracotta, {0, 45, 0});
  // Door and windows are centred just in front of the wall. For a box of side 1 the wall's face is
  // at z = -1.0 and the door spans -1.03 to -0.99, so no two faces share a plane and flicker.
  b.Add(*box, {0, 0.6f, -1.01f}, {0.6f, 1.2f, 0.04f}, kNavy);
  b.Add(*box, {-0.75f, 1.1f, -1.01f}, {0.45f, 0.45f, 0.04f}, kSky);
  b.Add(*box, {0.75f, 1.1f, -1.01f}, {0.45f, 0.45f, 0.04f}, kSky);
  b.Add(*box, {0.7f, 2.6f, 0.4f}, {0.3f, 0.7f, 0.3f}, kSlate);
  return b.Build();
}

// A framed panel on two posts showing a picture (used for the sky swatches).
void Panel(Scene& s, const char* name, ImagePtr picture, Vec3 pos, float yaw) {
  // The parts are children placed in local coordinates, so the position and yaw set on this root
  // carry the whole panel.
  GameObject* root = s.CreateGameObject(name);
  root->transform().SetPosition(pos);
  root->transform().SetEulerAngles({0, yaw, 0});
  auto box = Mesh::Box();
  auto frame = Flat(kCharcoal);
  for (float x : {-1.05f, 1.05f}) {
    GameObject* post = s.CreateGameObject("Post", &root->transform());
    post->transform().SetLocalPosition({x, 1.1f, 0.05f});
    post->transform().SetLocalScale({0.12f, 2.2f, 0.12f});
    post->AddComponent<MeshRenderer>(box, frame);
  }
  GameObject* back = s.CreateGameObject("Frame", &root->transform());
  back->transform().SetLocalPosition({0, 1.55f, 0.06f});
  back->transform().SetLocalScale({2.2f, 1.5f, 0.08f});
  back->AddComponent<MeshRenderer>(box, frame);
  GameObject* face = s.CreateGameObject("Picture", &root->transform());
  face->transform().SetLocalPosition({0, 1.55f, 0.0f});
  // Leaves a border of 0.1 inside the 2.2 x 1.5 frame. The ratio 2.0 / 1.3 equals that of the 160
  // x 104 swatches, so they are not stretched.
  face->transform().SetLocalScale({2.0f, 1.3f, 1});
  auto mat = std::make_shared<Material>(Color::White(), "Swatch");
  mat->texture = std::move(picture);
  // Unlit, so the swatch keeps its own colours whatever the sun's angle.
  mat->lit = false;
  face->AddComponent<MeshRenderer>(Mesh::Quad(), mat);
}

}  // namespace

Image MakeSkySwatch(const SkyGradient& sky, int width, int height) {
  Image img(width, height);
  for (int y = 0; y < height; ++y) {
    // The top of the picture looks 50 degrees up, the bottom 15 degrees down.
    float el = Lerp(50.f, -15.f, (y + 0.5f) / height) * 3.14159265f / 180.f;
    float s = std::sin(el);
    // Exponents below 1 make the colour leave the horizon tint quickly: at 30 degrees up s is 0.5
    // and the mix is already about 68% zenith. Below the horizon s is negated first, because a
    // fractional power of a negative number is not a number.
    Color c = s >= 0 ? Mix(sky.horizon, sky.zenith, std::pow(s, 0.55f)) : Mix(sky.horizon, sky.ground, std::pow(-s, 0.35f));
    for (int x = 0; x < width; ++x) {
      Color px = c;
      // The sun sits 72% across and 30% down. Each offset is divided by its own side, so on a wide
      // picture the glow is a wide ellipse.
      float dx = (x - width * 0.72f) / width, dy = (y - height * 0.3f) / height;
      float d = std::sqrt(dx * dx + dy * dy);
      // sunSize is a divisor and has to be above zero. At 0.05 the glow falls to about 37% at a
      // distance of 0.55, roughly half the picture.
      float glow = std::exp(-d * d / (sky.sunSize * 6.f));
      px = Mix(px, sky.sunColor, std::min(1.f, glow * 0.9f));
      if (sky.cloudCover > 0 && s > 0.05f) {
        // The product of sines lies in -1..1, so band lies in 0..1. More cover lowers the
        // threshold: 0.55 paints clouds where band is above 0.56, while 0.1 needs more than 0.92.
        float band = 0.5f + 0.5f * std::sin(x * 0.09f + std::sin(y * 0.21f) * 2.f) * std::sin(y * 0.17f + x * 0.013f);
        if (band > 1.f - sky.cloudCover * 0.8f) px = Mix(px, sky.cloudColor, 0.7f);
      }
      // The mixes blend alpha as well, so it is set back to opaque at the end.
      px.a = 1;
      img.SetPixel(x, y, px);
    }
  }
  return img;
}

void BuildRenderDemo(Scene& s) {
  auto& rs = s.System<RenderSettings>();
  // Replaces the whole gradient and the fog colour, so custom edits to either must come after it.
  rs.SetSky(SkyType::Cloud);
  rs.ambientColor = {0.55f, 0.57f, 0.66f};
  rs.fogStart = 30;
  rs.fogEnd = 140;

  GameObject* camGo = s.CreateGameObject("Main Camera");
  camGo->SetTag("MainCamera");
  camGo->transform().SetPosition({0, 4.2f, -11.5f});
  // Needs the position set above, because the direction is worked out from where the camera
  // stands.
  camGo->transform().LookAt({0, 1.1f, 1.5f});
  Camera* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 55;

  GameObject* sun = s.CreateGameObject("Sun");
  sun->transform().SetEulerAngles({50, -30, 0});
  Light* light = sun->AddComponent<Light>();
  light->color = {1.0f, 0.93f, 0.80f};
  light->intensity = 1.0f;

  Prop(s, "Ground", Mesh::Plane(16), Flat(Mix(kGrass, kOlive, 0.3f)), {0, 0, 40}, {40, 1, 40});

  // Every primitive in a row on low pedestals, one palette colour each.
  struct Item {
    const char* name;
    MeshPtr mesh;
    Color color;
    Vec3 scale;
    // Height of the object's origin above y = 0.2, where the row starts: the sphere's 0.6 puts it
    // at y = 0.8.
    float lift;
  };
  const Item items[] = {
      {"Box", Mesh::Box(), kTerracotta, Vec3(1.1f), 0.55f},
      {"Sphere", Mesh::Sphere(), kTeal, Vec3(1.2f), 0.6f},
      {"Capsule", Mesh::Capsule(), kMustard, Vec3(0.8f), 0.8f},
      {"Cylinder", Mesh::Cylinder(), kPlum, Vec3(0.9f, 0.55f, 0.9f), 0.55f},
      {"Cone", Mesh::Cone(), kCoral, Vec3(1.1f, 1.3f, 1.1f), 0.65f},
  };
  auto pedestal = Mesh::Cylinder(8);
  auto stone = Flat(Mix(kSand, kCream, 0.4f));
  // The count must match the items array. The objects stand at x = -5, -2.5, 0, 2.5 and 5.
  for (int i = 0; i < 5; ++i) {
    float x = -5.0f + 2.5f * i;
    Prop(s, "Pedestal", pedestal, stone, {x, 0.1f, 0}, {1.6f, 0.1f, 1.6f});
    GameObject* go = Prop(s, items[i].name, items[i].mesh, Flat(items[i].color), {x, 0.2f + items[i].lift, 0},
                          items[i].scale, {0, i == 0 ? 25.f : 0.f, 0});
    (void)go;
  }
  // A textured, tiled crate and a plain quad sign.
  auto crate = std::make_shared<Material>(Color::White(), "Crate");
  crate->texture = Checker();
  crate->tiling = {2, 2};
  Prop(s, "Crate", Mesh::Box(), crate, {-6.3f, 0.5f, -3.2f}, Vec3(1.0f), {0, -20, 0});
  auto signMat = Flat(kNavy);
  signMat->emission = {0.05f, 0.08f, 0.12f};
  Prop(s, "Quad", Mesh::Quad(), signMat, {6.6f, 0.8f, -3.0f}, {1.2f, 1.2f, 1}, {0, 15, 0});

  // Merged low-poly models.
  MeshPtr tree = Tree();
  // The three trees share one mesh and differ only in place and scale.
  Prop(s, "Tree", tree, Flat(Color::White()), {-8.5f, 0, 4.5f}, Vec3(1.3f));
  Prop(s, "Tree", tree, Flat(Color::White()), {-11.0f, 0, 9.0f}, Vec3(1.6f));
  Prop(s, "Tree", tree, Flat(Color::White()), {9.5f, 0, 10.0f}, Vec3(1.5f));
  Prop(s, "House", House(), Flat(Color::White()), {6.5f, 0, 7.0f}, Vec3(1.2f), {0, -25, 0});

  // The other two skies, as swatches on framed panels.
  auto desert = std::make_shared<Image>(MakeSkySwatch(SkyGradient::Preset(SkyType::Desert), 160, 104));
  auto winter = std::make_shared<Image>(MakeSkySwatch(SkyGradient::Preset(SkyType::Winter), 160, 104));
  Panel(s, "Desert Sky", desert, {-2.2f, 0, 5.5f}, -8);
  Panel(s, "Winter Sky", winter, {2.2f, 0, 5.5f}, 8);

  // A nextbot-style face that keeps turning towards the camera.
  GameObject* bot = s.CreateGameObject("Nextbot");
  bot->transform().SetPosition({-8.2f, 1.5f, 1.5f});
  Billboard* bb = bot->AddComponent<Billboard>();
  bb->sprite = Sprite::Whole(Face());
  bb->size = {2.4f, 2.4f};

  // A beam from the crate to the cone, sagging like the physics-gun rope.
  GameObject* beam = s.CreateGameObject("Beam");
  LineRenderer* line = beam->AddComponent<LineRenderer>();
  std::vector<Vec3> pts;
  Vec3 a(-6.3f, 1.1f, -3.2f), b(5.0f, 1.6f, 0.0f);
  // Both ends are included, so 17 points make 16 segments.
  for (int i = 0; i <= 16; ++i) {
    float t = i / 16.f;
    Vec3 p = glm::mix(a, b, t);
    // The sine is zero at both ends, so the beam still meets its end points. The middle drops by
    // 1.2 x 0.6 = 0.72, from y = 1.35 to 0.63.
    p.y -= 1.2f * std::sin(t * 3.14159265f) * 0.6f;
    pts.push_back(p);
  }
  line->SetPositions(pts);
  line->startWidth = 0.12f;
  line->endWidth = 0.06f;
  line->startColor = kTeal;
  line->endColor = kCoral;

  // A burst of sparks over the sphere.
  GameObject* fx = s.CreateGameObject("Sparks");
  fx->transform().SetPosition({2.6f, 2.2f, -1.0f});
  fx->transform().SetEulerAngles({-90, 0, 0});
  ParticleSystem* ps = fx->AddComponent<ParticleSystem>();
  ps->shape = ParticleShape::Sphere;
  ps->radius = 0.15f;
  ps->duration = 1.5f;
  ps->looping = true;
  ps->rateOverTime = 25;
  ps->bursts = {{0.f, 60}};
  ps->startSpeedMin = 1.5f;
  ps->startSpeedMax = 3.5f;
  ps->startLifetimeMin = 0.9f;
  ps->startLifetimeMax = 1.4f;
  ps->startSizeMin = 0.12f;
  ps->startSizeMax = 0.22f;
  ps->gravityModifier = 0.35f;
  ps->startColorA = kMustard;
  ps->startColorB = kCoral;
  // Zero alpha at the end lets a spark fade out instead of vanishing abruptly.
  ps->colorAtDeath = {1, 0.6f, 0.4f, 0};
  ps->sizeAtDeath = 0.4f;
  ps->blend = ParticleBlend::Additive;
  ps->Simulate(0.35f);  // mid-burst from the first frame
}

}  // namespace eng
