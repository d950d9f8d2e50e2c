// Sandbox nextbots: they chase and hit, die flat and go 3 s later (also when revived), shatter
// when they die frozen, and swap to their burned and wet faces.
#include <cmath>

#include "CharacterWorld.h"
#include "characters/nextbots/LookAtCameraObject.h"
#include "characters/nextbots/NextbotCharacter.h"
#include "characters/nextbots/NextbotSetup.h"
#include "core/data/NextbotContent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Png.h"
#include "engine/storage/UserFolder.h"
#include "engine/render/Camera.h"
#include "sandbox/models/NextbotFaces.h"
#include "sandbox/models/SpawnModels.h"

namespace {

// Extends the armed-character world with what nextbots need: their registered content and a main
// camera for the face to turn towards. Soldiers from Place and nextbots from PlaceBot share one
// battle and one registry.
class NextbotWorld : public CharacterWorld {
 protected:
  void BuildWorld() override {
    CharacterWorld::BuildWorld();
    RegisterNextbotContent();
    eng::GameObject* cam = S().CreateGameObject("Main Camera");
    // The tag marks this as the main camera, which the face-turning test fetches through
    // Camera::Main and moves about.
    cam->SetTag("MainCamera");
    cam->AddComponent<eng::Camera>();
    cam->transform().SetPosition({0, 2, -30});
  }

  // Builds a nextbot in the order the tests rely on: model, then setup, then the requested type,
  // then the battle and registry lists, and InitCharacter last. Every bot starts from the Grin01
  // model and key, so InitNextbot has to come before InitCharacter for the character to begin life
  // as the type asked for.
  NextbotCharacter* PlaceBot(NextbotType type, const eng::Vec3& at, bool init = true) {
    S().BeginConstruction();
    eng::GameObject* go = S().CreateGameObject("Bot");
    go->transform().SetPosition(at);
    BuildSpawnModel(*go, SpawnItemType::NextbotGrin01);  // the shared template's model
    NextbotCharacter* bot = SetupNextbot(*go, SpawnItemCategory::Nextbots, SpawnItemType::NextbotGrin01);
    S().EndConstruction();
    bot->InitNextbot(type);
    Battle().AddCharacter(bot);
    Registry().AddSpawnedObject(bot);
    if (init) bot->InitCharacter();
    return bot;
  }

  // How upright the face stands: 1 standing, 0 lying flat.
  static float FaceUp(NextbotCharacter* bot) { return bot->_renderer->transform().Up().y; }

  // Compares addresses without dereferencing the argument, so a nextbot can be looked up right
  // after its death.
  bool InRegistry(ISpawnable* s) {
    for (ISpawnable* o : Registry().SpawnedObjects())
      if (o == s) return true;
    return false;
  }
};

}  // namespace

TEST_F(NextbotWorld, ChasesAndHitsAnAllyThenDiesFlatAndLeavesAfterThreeSeconds) {
  Figures(SpawnItemType::NextbotCat01, 100, 25);
  // An ally with 100000 hit points and an attack of 0 survives the whole chase and cannot wear the
  // bot down before the test kills it.
  Figures(SpawnItemType::AllySoldier01, 100000, 0);
  ShooterCharacter* ally = Place(SpawnItemType::AllySoldier01, CharacterParty::Ally, {0, 0, 0}, "Ally");
  NextbotCharacter* bot = PlaceBot(NextbotType::NextbotCat01, {0, 0, 14});
  EXPECT_EQ(bot->Type(), SpawnItemType::NextbotCat01);
  EXPECT_EQ(bot->FacePicture(), NextbotFace(NextbotType::NextbotCat01));
  ASSERT_TRUE(bot->_audioSource->clip);
  EXPECT_TRUE(bot->_audioSource->loop);
  // The level of the samples is checked because a clip can exist and loop yet hold only silence.
  EXPECT_GT(bot->_audioSource->clip->Rms(), 0.01f);
  const int hpBefore = ally->currentHp;
  Seconds(8);
  EXPECT_LT(glm::length(bot->transform().Position() - ally->transform().Position()), 3.f) << "it ran to the ally";
  // One hit of 25 is enough. How many land in the eight seconds depends on how long the run of 14
  // units takes.
  EXPECT_LE(ally->currentHp, hpBefore - 25) << "and hit it with its attack figure";

  // The handle is taken while the bot lives, since the raw pointer must not be used once the
  // object is destroyed; the handle then simply returns null.
  eng::Handle<eng::GameObject> go(bot->gameObject());
  bot->TakeDamage(1000);
  EXPECT_TRUE(bot->IsDead());
  // From here to the Editor check no frame has run, so leaving the lists, silencing the sound and
  // ending the battle must all happen inside TakeDamage.
  EXPECT_FALSE(InRegistry(bot));
  EXPECT_FALSE(bot->_audioSource->IsEnabled());
  EXPECT_EQ(Battle().EnemyCount(), 0);
  EXPECT_TRUE(GameManager::IsState(GameState::Editor)) << "its death ends the battle";
  // Time since death adds up to 1.2 s (face flat), 2.7 s (object still there) and 3.2 s (gone),
  // which brackets the three-second delay from both sides.
  Seconds(1.2f);
  EXPECT_NEAR(FaceUp(bot), 0.f, 0.02f) << "the face lies flat";
  Seconds(1.5f);
  EXPECT_TRUE(go.Get());
  Seconds(0.5f);
  EXPECT_FALSE(go.Get()) << "destroyed 3 s after its death";
}

TEST_F(NextbotWorld, RevivedWithinThreeSecondsStandsUpAndStillGoesFromEveryList) {
  ShooterCharacter* ally = Place(SpawnItemType::AllySoldier01, CharacterParty::Ally, {0, 0, 0}, "Ally");
  NextbotCharacter* bot = PlaceBot(NextbotType::NextbotGrin01, {0, 0, 20});
  eng::Handle<eng::GameObject> go(bot->gameObject());
  bot->OnSuicide();
  // The clock starts at the suicide: revived at 1 s, upright by about 2.1 s and destroyed by about
  // 3.1 s, because revival does not restart or stop the countdown.
  Seconds(1.f);
  bot->OnResurrection();
  Frames(2);
  EXPECT_FALSE(bot->IsDead());
  EXPECT_EQ(Battle().EnemyCount(), 1) << "back in the battle";
  EXPECT_TRUE(bot->_audioSource->IsEnabled());
  Seconds(1.1f);
  EXPECT_NEAR(FaceUp(bot), 1.f, 0.02f) << "stood up again";
  Seconds(1.f);
  EXPECT_FALSE(go.Get()) << "the pending destruction is not cancelled";
  // Reviving put the bot back into the battle, so the destruction must take it out a second time.
  // Otherwise the target search below could hand the ally a pointer to a destroyed object.
  EXPECT_EQ(Battle().EnemyCount(), 0) << "no list keeps the destroyed nextbot";
  EXPECT_EQ(Battle().GetNearestTargetToAttack(ally), nullptr);
}

TEST_F(NextbotWorld, DyingFrozenShattersAtOnceAndLeavesTheRegistry) {
  NextbotCharacter* bot = PlaceBot(NextbotType::NextbotGrin01, {0, 0, 10});
  ASSERT_TRUE(bot->fakeModel.Get());
  // This raw pointer stays usable after the bot is gone, because the fake model is detached from
  // the bot before the bot is destroyed.
  eng::GameObject* model = bot->fakeModel.Get();
  EXPECT_FALSE(model->ActiveSelf()) << "hidden while alive";
  eng::Handle<eng::GameObject> go(bot->gameObject());
  bot->DieOnFrozen();
  EXPECT_TRUE(bot->IsDead());
  EXPECT_FALSE(InRegistry(bot));
  EXPECT_EQ(Battle().EnemyCount(), 0);
  EXPECT_TRUE(model->ActiveSelf());
  EXPECT_EQ(model->transform().Parent(), nullptr) << "the fake model is detached";
  Frames(1);
  EXPECT_FALSE(go.Get()) << "the nextbot is destroyed at once";
  int flying = 0;
  // Counts bodies whose name starts with "Piece" (rfind at position 0 is a prefix test) and that
  // physics moves. Kinematic ones are left out, as they would not fly apart.
  for (eng::Rigidbody* rb : S().FindObjectsOfType<eng::Rigidbody>())
    if (rb->gameObject()->Name().rfind("Piece", 0) == 0 && !rb->IsKinematic()) ++flying;
  EXPECT_EQ(flying, 9) << "the slab broke into physical pieces";

  // Without a fake model it only becomes dead.
  NextbotCharacter* plain = PlaceBot(NextbotType::NextbotGrin01, {5, 0, 10});
  // Destroying the fake model up front empties the bot's handle to it, which sends DieOnFrozen
  // down its other path: dead, but neither shattered nor unregistered.
  S().DestroyImmediate(plain->fakeModel.Get());
  plain->DieOnFrozen();
  Frames(1);
  EXPECT_TRUE(plain->IsDead());
  EXPECT_TRUE(InRegistry(plain));
}

TEST_F(NextbotWorld, BurnedAndWetFacesSwapButACustomFaceStays) {
  NextbotCharacter* bot = PlaceBot(NextbotType::NextbotRage01, {0, 0, 10});
  bot->OnBurned();
  // The same burned picture is reached in two ways, by its content name and by type and look, so
  // the name and the lookup must agree.
  EXPECT_EQ(bot->FacePicture(), NextbotContent::Picture("Nextbots/Rage01_Burned"));
  EXPECT_EQ(bot->FacePicture(), NextbotFaceVariant(NextbotType::NextbotRage01, NextbotFaceLook::Burned));
  bot->OnWet();
  EXPECT_EQ(bot->FacePicture(), NextbotFaceVariant(NextbotType::NextbotRage01, NextbotFaceLook::Wet));
  EXPECT_NE(NextbotFaceVariant(NextbotType::NextbotRage01, NextbotFaceLook::Wet)->Pixels(),
            NextbotFace(NextbotType::NextbotRage01)->Pixels());

  NextbotCharacter* custom = PlaceBot(NextbotType::NextbotGrin01, {4, 0, 10});
  UploadedImageData data;
  data.texturePath = "UpTxt_missing.png";
  data.cutSize = 10;
  // A failed load still turns the bot into the custom type, with a placeholder for a face, so
  // false does not mean that nothing changed.
  EXPECT_FALSE(custom->CustomNextbot(data)) << "no such picture";
  const eng::ImagePtr before = custom->FacePicture();
  EXPECT_EQ(before, NextbotFace(NextbotType::CustomNextbot)) << "the placeholder stands in";
  // A custom face has no burned or wet variant to swap to, so both calls must leave the picture as
  // it is.
  custom->OnBurned();
  custom->OnWet();
  EXPECT_EQ(custom->FacePicture(), before);
  EXPECT_EQ(custom->Type(), SpawnItemType::CustomNextbot);
}

TEST_F(NextbotWorld, FaceTurnsToTheCameraAboutTheVerticalOnlyAndKeepsItsTurnWithTheCameraOverhead) {
  NextbotCharacter* bot = PlaceBot(NextbotType::NextbotGrin01, {10, 0, 0});
  LookAtCameraObject* look = bot->lookAtCamera.Get();
  ASSERT_TRUE(look);
  eng::Camera* cam = eng::Camera::Main(S());
  // Seen from the bot at (10, 0, 0), the camera is 8 up and 10 back along z. With the height
  // dropped, the direction is (0, 0, -1), which is the forward expected below.
  cam->transform().SetPosition({10, 8, -10});
  Frames(1);
  eng::Vec3 f = look->transform().Forward();
  EXPECT_NEAR(f.y, 0.f, 1e-4f) << "upright";
  EXPECT_NEAR(f.z, -1.f, 1e-3f) << "towards the camera";
  // Directly overhead, the horizontal offset is zero and gives no direction to turn to, so the
  // face has to keep the one it had.
  cam->transform().SetPosition({10, 30, 0});
  Frames(1);
  EXPECT_NEAR(look->transform().Forward().z, -1.f, 1e-3f) << "straight above: the last turn stays";
}

// Pixels per unit follow the width of the whole picture, not of the cut: 512 / 19.2 = 26.67 and
// 1024 / 19.2 = 53.33. That is why the oversized cut in the last case expects the same value as
// the ordinary one before it.
TEST_F(NextbotWorld, CustomFaceIsTheRecordsSquareAtPixelsPerUnitOfThePictureWidth) {
  struct Case {
    int w, h;
    UploadedImageData data;
    float ppu;
  };
  auto record = [](const char* file, int x, int y, int cut) {
    UploadedImageData d;
    d.texturePath = file;
    d.startXCut = x, d.startYCut = y, d.cutSize = cut;
    return d;
  };
  const Case cases[] = {
      {512, 384, record("UpTxt_small.png", 64, 0, 384), 26.6666f},
      {1024, 768, record("UpTxt_large.png", 128, 0, 768), 53.3333f},
      // A square reaching past the picture is fitted inside it.
      {1024, 768, record("UpTxt_edge.png", 900, 700, 5000), 53.3333f},
  };
  for (const Case& c : cases) {
    // CustomNextbot finds the picture by its file name in the user folder, so the file has to be
    // written there first.
    ASSERT_TRUE(eng::SavePng(eng::Image(c.w, c.h, eng::Color(0.2f, 0.6f, 0.9f)), eng::UserFolder::File(c.data.texturePath)));
    NextbotCharacter* bot = PlaceBot(NextbotType::NextbotGrin01, {0, 0, 10});
    ASSERT_TRUE(bot->CustomNextbot(c.data)) << c.data.texturePath;
    EXPECT_NEAR(bot->facePixelsPerUnit, c.ppu, 0.01f) << c.data.texturePath;
    const eng::PixelRect r = bot->_renderer->sprite.Rect();
    // The fitted cut must stay square as well as inside the picture. The last case asks for 5000
    // pixels from (900, 700) in a 1024 by 768 picture, which cannot be used as given.
    EXPECT_EQ(r.w, r.h) << c.data.texturePath;
    EXPECT_LE(r.x + r.w, c.w) << c.data.texturePath;
    EXPECT_LE(r.y + r.h, c.h) << c.data.texturePath;
    EXPECT_EQ(bot->_renderer->sprite.Pivot(), eng::Vec2(0.5f, 0.f)) << "stands on its lower edge";
    // World size is the cut's pixels over pixels per unit, times the custom scale. A 384 cut at
    // 26.67 and a 768 cut at 53.33 both give 14.4 before scaling, so resolution does not change
    // how big the face looks.
    EXPECT_NEAR(bot->_renderer->size.x, r.w / c.ppu * NextbotCharacter::kCustomFaceScale, 1e-3f);
    EXPECT_EQ(bot->Type(), SpawnItemType::CustomNextbot);
  }
}
