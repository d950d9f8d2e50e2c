// Camera maths and mesh building, without GL.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"

namespace eng {
namespace {

TEST(Camera, ScreenCentreRayPointsWhereTheCameraLooks) {
  Screen::SetSize(1281, 721);  // odd sizes: the centre is in whole pixels
  const Vec3 angles[] = {{0, 0, 0}, {30, 0, 0}, {-20, 135, 0}, {10, -70, 15}};
  for (const Vec3& e : angles) {
    Scene s;
    GameObject* go = s.CreateGameObject("Cam");
    go->transform().SetPosition({3, 2, -5});
    go->transform().SetEulerAngles(e);
    Camera* cam = go->AddComponent<Camera>();
    Vec2 c = cam->ScreenCenter();
    EXPECT_EQ(c, Vec2(640, 360));
    // A width of 1281 has its middle at 640.5, half a pixel past the whole-pixel centre 640;
    // likewise 360.5 for a height of 721.
    Ray r = cam->ScreenPointToRay(c + Vec2(0.5f, 0.5f));  // the exact middle of the screen
    EXPECT_GT(glm::dot(r.direction, go->transform().Forward()), 0.99999f) << ToString(e);
    // Screen rays start on the near plane, not at the camera's position.
    EXPECT_NEAR(cam->CameraSpaceDepth(r.origin), cam->nearClip, 1e-3f);
    // A world point maps to a screen point whose ray passes through it.
    Vec3 p = go->transform().TransformPoint({1.5f, -0.7f, 9});
    Vec3 sp = cam->WorldToScreenPoint(p);
    // The z of a screen point is the distance along the view axis in world units: the local point
    // was placed 9 ahead.
    EXPECT_NEAR(sp.z, 9, 1e-3f);
    Ray back = cam->ScreenPointToRay({sp.x, sp.y});
    // Projects p onto the ray to get the nearest point on it; the gap to p is then the error of
    // the round trip.
    Vec3 onRay = back.origin + back.direction * glm::dot(p - back.origin, back.direction);
    EXPECT_LT(glm::length(onRay - p), 1e-3f) << ToString(e);
  }
  // Positive x goes right and positive y goes up on the screen.
  Scene s;
  Camera* cam = s.CreateGameObject("Cam")->AddComponent<Camera>();
  Vec3 right = cam->WorldToScreenPoint({1, 0, 5}), up = cam->WorldToScreenPoint({0, 1, 5});
  EXPECT_GT(right.x, 640.5f);
  EXPECT_GT(up.y, 360.5f);
  EXPECT_LT(cam->WorldToScreenPoint({0, 0, -5}).z, 0) << "behind the camera";
  // The screen size is static and outlives this test, so the default is put back for whatever runs
  // next in the process.
  Screen::SetSize(1280, 720);
}

TEST(Camera, MainPrefersTheTaggedCameraThenTheLowestDepth) {
  Scene s;
  EXPECT_EQ(Camera::Main(s), nullptr);
  Camera* a = s.CreateGameObject("A")->AddComponent<Camera>();
  Camera* b = s.CreateGameObject("B")->AddComponent<Camera>();
  a->depth = 2;
  b->depth = 1;
  EXPECT_EQ(Camera::Main(s), b);
  a->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(s), a);
  // A disabled camera is passed over even when it carries the tag, so the choice falls back to B.
  a->SetEnabled(false);
  EXPECT_EQ(Camera::Main(s), b);
}

TEST(Mesh, EveryPrimitiveIsClosedFlatAndFacesOutwards) {
  struct Case {
    const char* name;
    MeshPtr mesh;
    Vec3 size;
  };
  const Case cases[] = {
      {"box", Mesh::Box(), {1, 1, 1}},          {"sphere", Mesh::Sphere(), {1, 1, 1}},
      {"capsule", Mesh::Capsule(), {1, 2, 1}},  {"cylinder", Mesh::Cylinder(), {1, 2, 1}},
      {"cone", Mesh::Cone(), {1, 1, 1}},
  };
  for (const Case& c : cases) {
    const auto& v = c.mesh->Vertices();
    const auto& idx = c.mesh->Indices();
    ASSERT_EQ(idx.size() % 3, 0u) << c.name;
    ASSERT_GT(idx.size(), 0u) << c.name;
    Vec3 size = c.mesh->LocalBounds().max - c.mesh->LocalBounds().min;
    // Round shapes are inscribed polygons: within a few hundredths of the nominal size.
    EXPECT_LT(glm::length(size - c.size), 0.05f) << c.name;
    // Each cross product is a normal scaled by twice its triangle's area. Over a closed surface
    // these vectors cancel to zero, so a missing or flipped triangle would leave a remainder.
    Vec3 sumArea(0);
    for (size_t i = 0; i < idx.size(); i += 3) {
      const MeshVertex &a = v[idx[i]], &b = v[idx[i + 1]], &d = v[idx[i + 2]];
      Vec3 n = glm::cross(b.position - a.position, d.position - a.position);
      // The winding order gives one normal and the vertices store another; they must agree, or
      // culling and lighting would treat the face differently.
      EXPECT_GT(glm::dot(glm::normalize(n), a.normal), 0.999f) << c.name << " flat normal matches the winding";
      EXPECT_EQ(a.normal, d.normal) << c.name;
      // These shapes surround the origin, so a triangle's centre also serves as a direction
      // outwards, and its normal must lean the same way.
      EXPECT_GT(glm::dot(a.normal, (a.position + b.position + d.position) / 3.f), 0) << c.name << " faces outward";
      sumArea += n;
    }
    EXPECT_LT(glm::length(sumArea), 1e-3f) << c.name << " is closed";
  }
  // The plane faces up and the quad faces a camera looking along +Z.
  EXPECT_EQ(Mesh::Plane()->Vertices()[0].normal, Vec3(0, 1, 0));
  EXPECT_EQ(Mesh::Quad()->Vertices()[0].normal, Vec3(0, 0, -1));
}

TEST(Mesh, MergedModelsKeepPartColoursAndOutwardFacesUnderMirroring) {
  auto box = Mesh::Box();
  ModelBuilder b;
  b.Add(*box, {0, 0, 0}, Vec3(1), Color(1, 0, 0));
  // A negative scale on one axis reverses the winding of each triangle, so the builder has to swap
  // it back for the faces to keep pointing outwards.
  b.Add(*box, {3, 0, 0}, {-1, 1, 1}, Color(0, 0, 1));  // mirrored part
  MeshPtr m = b.Build();
  ASSERT_EQ(m->Vertices().size(), 2 * box->Vertices().size());
  size_t half = box->Vertices().size();
  EXPECT_EQ(m->Vertices()[0].color, Color(1, 0, 0));
  EXPECT_EQ(m->Vertices()[half].color, Color(0, 0, 1));
  for (size_t i = half * 3 / 3; i < m->Indices().size(); i += 3) {
    const auto& v = m->Vertices();
    const auto& idx = m->Indices();
    Vec3 a = v[idx[i]].position, bb = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
    // Vertices of the second part follow those of the first, so an index below half belongs to the
    // box at the origin and the others to the one at x = 3.
    Vec3 centre = idx[i] < half ? Vec3(0) : Vec3(3, 0, 0);
    Vec3 n = glm::cross(bb - a, c - a);
    EXPECT_GT(glm::dot(n, (a + bb + c) / 3.f - centre), 0) << "triangle " << i / 3;
  }
  // The mirrored unit box is centred at x = 3 and reaches half a unit further: 3 + 0.5 = 3.5.
  EXPECT_EQ(m->LocalBounds().max.x, 3.5f);
}

TEST(MeshRenderer, OwnMaterialsAreCopiesAndTheOverrideWins) {
  Scene s;
  auto shared = std::make_shared<Material>(Color(1, 0, 0));
  auto* a = s.CreateGameObject("A")->AddComponent<MeshRenderer>(Mesh::Box(), shared);
  auto* b = s.CreateGameObject("B")->AddComponent<MeshRenderer>(Mesh::Box(), shared);
  // Asking for the material gives this renderer its own copy, so the green stays with A while the
  // shared material remains red and B still points to it.
  a->GetMaterial()->color = Color(0, 1, 0);
  EXPECT_EQ(shared->color, Color(1, 0, 0));
  EXPECT_EQ(b->MaterialForSubmesh(0), shared.get());
  EXPECT_EQ(a->MaterialForSubmesh(0)->color, Color(0, 1, 0));
  auto ice = std::make_shared<Material>(Color(0.7f, 0.9f, 1));
  a->SetOverrideMaterial(ice);
  EXPECT_EQ(a->MaterialForSubmesh(0), ice.get());
  // The override answers for any submesh index, here one beyond the first, and is returned as the
  // same object, not a copy.
  EXPECT_EQ(a->MaterialForSubmesh(3), ice.get());
  a->SetOverrideMaterial(nullptr);
  EXPECT_EQ(a->MaterialForSubmesh(0)->color, Color(0, 1, 0)) << "its own look comes back";
}

}  // namespace
}  // namespace eng
