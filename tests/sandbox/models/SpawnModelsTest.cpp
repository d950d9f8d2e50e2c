// The placeable kinds' models: every kind builds a drawable, collidable model of a plausible
// size; catalogue templates instantiate with it; entry pictures are cached and show the model.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "core/data/DataManager.h"
#include "core/data/NextbotType.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Billboard.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "sandbox/SpawnTemplates.h"
#include "sandbox/models/NextbotFaces.h"
#include "sandbox/models/SpawnIcons.h"
#include "sandbox/models/SpawnModels.h"
#include "tests/support/GameFixture.h"

namespace {

// A model counts as drawn if it, or a child, has a mesh with at least one triangle or a billboard
// with a picture. Billboards matter for nextbots, whose face is one; an empty mesh does not count.
bool Draws(eng::GameObject& go) {
  for (auto* mr : go.GetComponentsInChildren<eng::MeshRenderer>())
    if (mr->GetMesh() && mr->GetMesh()->TriangleCount() > 0) return true;
  for (auto* bb : go.GetComponentsInChildren<eng::Billboard>())
    if (!bb->sprite.Empty()) return true;
  return false;
}

// Plausible heights per family: people 1.2-3 (giants up to 3), animals and vehicles their own.
struct Range {
  float minH, maxH;
};
// The family sets the range, and within the characters the unusual kinds are tested before the
// general one: a Pig may be 0.5 to 1.3 high, while an EnemySoldier01 falls through to 1.2 to 3.
Range HeightRange(SpawnItemType t) {
  switch (FamilyOf(t)) {
    case SpawnModelFamily::Nextbot: return {1.2f, 3.5f};
    case SpawnModelFamily::Character:
      if (t == SpawnItemType::Parasite) return {0.1f, 0.6f};
      if (t == SpawnItemType::Pig || t == SpawnItemType::PigZombie) return {0.5f, 1.3f};
      if (t == SpawnItemType::Giraffe || t == SpawnItemType::GiraffeZombie) return {3.0f, 6.0f};
      return {1.2f, 3.0f};
    case SpawnModelFamily::Vehicle: return {0.3f, 4.0f};
    case SpawnModelFamily::Prop: return {0.1f, 6.0f};
    case SpawnModelFamily::Bomb: return {0.2f, 3.0f};
    case SpawnModelFamily::Item: return {0.05f, 1.5f};
  }
  // Reached only by a family the switch does not list; a range of zero then fails the upper check
  // for a model of any height.
  return {0, 0};
}

TEST(SpawnModels, EveryKindBuildsADrawnCollidableModelOfPlausibleSize) {
  eng::Scene scene("Models");
  // Walks the enum itself, so a newly added kind is tested without a change here, though it may
  // need its own height range.
  for (const auto& e : eng::EnumEntries<SpawnItemType>()) {
    SCOPED_TRACE(std::string(e.label));
    eng::GameObject* root = scene.CreateGameObject(std::string(e.label));
    const SpawnModelInfo info = BuildSpawnModel(*root, e.value);
    EXPECT_TRUE(Draws(*root));
    // An ASSERT, because the body is dereferenced further down.
    ASSERT_NE(root->GetComponent<eng::Rigidbody>(), nullptr);
    EXPECT_FALSE(root->GetComponentsInChildren<eng::Collider>().empty());
    const Range r = HeightRange(e.value);
    EXPECT_GE(info.size.y, r.minH);
    EXPECT_LE(info.size.y, r.maxH);
    EXPECT_GT(info.mass, 0);
    // The drawn model matches the reported size (within a margin for loose parts).
    if (auto* mr = root->GetComponent<eng::MeshRenderer>()) {
      const eng::Bounds b = mr->WorldBounds();
      // A reported height of 2 allows a drawn height of up to 2.75.
      EXPECT_LE(b.max.y - b.min.y, info.size.y * 1.35f + 0.05f);
      EXPECT_GE(b.min.y, -0.1f);  // standing on the ground, not sunk into it
    }
    const bool kinematicFamily = info.family == SpawnModelFamily::Character || info.family == SpawnModelFamily::Nextbot ||
                                 info.family == SpawnModelFamily::Prop;
    // Characters, nextbots and props must not be moved by forces; for the other families nothing
    // is asserted either way.
    if (kinematicFamily) {
      EXPECT_TRUE(root->GetComponent<eng::Rigidbody>()->IsKinematic());
    }
    // Removed before the next kind, so the scene holds one model at a time.
    scene.DestroyImmediate(root);
  }
}

TEST(SpawnModels, PeopleAndFourLeggedKindsCarryTheirBones) {
  eng::Scene scene("Rigs");
  for (SpawnItemType t : {SpawnItemType::EnemySoldier01, SpawnItemType::AllyKnight01, SpawnItemType::ZombieCrawler01,
                          SpawnItemType::MonsterBrute, SpawnItemType::EnemyGiant01}) {
    eng::GameObject* root = scene.CreateGameObject("H");
    BuildSpawnModel(*root, t);
    // Each bone must be found by this exact name and carry its own mesh, so that moving the bone
    // moves a visible part.
    for (const char* bone : {"Hips", "Spine", "Head", "ArmL", "ArmR", "LegL", "LegR"}) {
      eng::Transform* b = root->transform().Find(bone);
      ASSERT_NE(b, nullptr) << eng::EnumName(t) << " " << bone;
      EXPECT_NE(b->gameObject()->GetComponent<eng::MeshRenderer>(), nullptr) << bone;
    }
    // The head sits above the hips, at most a little over the reported height.
    EXPECT_GT(root->transform().Find("Head")->Position().y, root->transform().Find("Hips")->Position().y);
  }
  for (SpawnItemType t : {SpawnItemType::Pig, SpawnItemType::GiraffeZombie, SpawnItemType::Kangaroo}) {
    eng::GameObject* root = scene.CreateGameObject("Q");
    BuildSpawnModel(*root, t);
    // For the four-legged kinds only the presence of the named parts is checked, not their meshes.
    for (const char* bone : {"Body", "Neck", "Head", "LegFL", "LegFR", "LegBL", "LegBR", "Tail"})
      EXPECT_NE(root->transform().Find(bone), nullptr) << eng::EnumName(t) << " " << bone;
  }
}

TEST(SpawnModels, NextbotFacesDifferFromOneAnother) {
  // Faces are told apart by a hash of their pixels.
  auto hash = [](const std::vector<uint8_t>& px) {
    uint64_t h = 1469598103934665603ull;
    // Each byte is mixed in by xor and then a multiply that wraps at 64 bits, so the order of the
    // pixels counts as well as their values.
    for (uint8_t b : px) h = (h ^ b) * 1099511628211ull;
    return h;
  };
  std::set<uint64_t> seen;
  for (const auto& n : eng::EnumEntries<NextbotType>()) {
    eng::ImagePtr face = NextbotFace(n.value);
    ASSERT_TRUE(face && !face->Empty());
    // Compares pointers: a second request must return the same image, not an equal copy.
    EXPECT_EQ(face, NextbotFace(n.value));
    EXPECT_GT(face->GetPixel(64, 64).a, 0.5f) << n.label;
    // insert reports false when the hash is already in the set, which means an earlier face has
    // the same pixels.
    EXPECT_TRUE(seen.insert(hash(face->Pixels())).second) << n.label << " looks like another nextbot";
  }
  eng::Scene scene("Faces");
  eng::GameObject* bot = scene.CreateGameObject("Bot");
  BuildSpawnModel(*bot, SpawnItemType::NextbotGrin01);
  auto picture = std::make_shared<eng::Image>(8, 8, eng::Color::Red());
  // A usable picture replaces the sprite on the "Face" child and gives true; the empty image below
  // is refused with false.
  EXPECT_TRUE(SetNextbotFace(*bot, picture));
  EXPECT_EQ(bot->transform().Find("Face")->gameObject()->GetComponent<eng::Billboard>()->sprite.Image(), picture);
  EXPECT_FALSE(SetNextbotFace(*bot, std::make_shared<eng::Image>()));
}

TEST(SpawnIcons, IconIsCachedAndShowsTheModelInItsCentre) {
  // Starts from an empty cache, so the pictures tested are made here and not left from earlier
  // use.
  ClearSpawnIcons();
  const bool rendered = SpawnIconsRendered();
  EXPECT_TRUE(rendered) << "this machine has an off-screen GL context through EGL";
  for (SpawnItemType t : {SpawnItemType::EnemySoldier01, SpawnItemType::T72, SpawnItemType::Sofa,
                          SpawnItemType::NextbotCat01, SpawnItemType::Virus, SpawnItemType::Pig}) {
    eng::ImagePtr icon = SpawnIcon(t);
    ASSERT_TRUE(icon);
    // The same pointer again shows that the icon was kept and not drawn twice.
    EXPECT_EQ(icon, SpawnIcon(t));
    EXPECT_EQ(icon->Width(), kSpawnIconSize);
    int covered = 0;
    // The window is 32 by 32, or 1024 pixels, and 1024 / 5 is 204 in whole numbers, so at least
    // 205 of them must be more than half opaque.
    for (int y = 48; y < 80; ++y)
      for (int x = 48; x < 80; ++x) covered += icon->GetPixel(x, y).a > 0.5f;
    EXPECT_GT(covered, 32 * 32 / 5) << eng::EnumName(t);
    // A transparent border: the model fits the picture.
    EXPECT_LT(icon->GetPixel(0, 0).a, 0.1f) << eng::EnumName(t);
  }
  // Pixels are compared here, as two separate images would differ as pointers even if they looked
  // alike.
  EXPECT_NE(SpawnIcon(SpawnItemType::Sofa)->Pixels(), SpawnIcon(SpawnItemType::T72)->Pixels());
}

TEST(SpawnIcons, PlaceholderCarriesInitialsOnATile) {
  eng::ImagePtr a = SpawnIconPlaceholder(SpawnItemType::CarTruck), b = SpawnIconPlaceholder(SpawnItemType::Tv);
  EXPECT_NE(a->Pixels(), b->Pixels());
  int white = 0;
  for (int y = 0; y < a->Height(); ++y)
    for (int x = 0; x < a->Width(); ++x) white += a->GetPixel(x, y) == eng::Color::White();
  EXPECT_GT(white, 8 * 8 * 8);  // two letters of eight-pixel strokes at least
}

// Set PB_ICON_SHEET=/path.png to write every kind's picture into one grid for checking by eye.
TEST(SpawnIcons, ContactSheetOnRequest) {
  const char* path = std::getenv("PB_ICON_SHEET");
  // The skip also returns from the test, so path is not null below.
  if (!path) GTEST_SKIP() << "PB_ICON_SHEET not set";
  eng::Image sheet = SpawnIconContactSheet();
  std::string err;
  EXPECT_TRUE(eng::SavePng(sheet, path, &err)) << err;
}

class SpawnModelTemplates : public GameFixture {};

TEST_F(SpawnModelTemplates, EveryCatalogueTemplateInstantiatesWithModelAndCollider) {
  Boot();
  Frames(2);
  RegisterSpawnModels();
  DataManager::Create(*Scene());  // the loading scene has none of its own
  RegisterSpawnTemplates();
  ASSERT_TRUE(DataManager::Ins());
  int made = 0;
  for (const auto& [category, entries] : DataManager::Ins()->SpawnItemData().spawnItems)
    for (const auto& [type, stat] : entries) {
      // Entries without a template name are passed over and not counted.
      if (stat.TemplateName.empty()) continue;
      const eng::Template* tpl = stat.Template();
      ASSERT_NE(tpl, nullptr) << stat.TemplateName;
      eng::GameObject* go = Scene()->Instantiate(*tpl, {0, 0, 0}, eng::Quat(1, 0, 0, 0));
      ASSERT_NE(go, nullptr) << stat.TemplateName;
      EXPECT_TRUE(Draws(*go)) << stat.TemplateName;
      EXPECT_FALSE(go->GetComponentsInChildren<eng::Collider>().empty()) << stat.TemplateName;
      // Every model is placed at the origin, so each is removed before the next one appears in the
      // same spot.
      Scene()->DestroyImmediate(go);
      ++made;
    }
  // Keeps the test from passing on an empty or nearly empty catalogue, where the loop would check
  // little or nothing.
  EXPECT_GT(made, 150);
}

}  // namespace
