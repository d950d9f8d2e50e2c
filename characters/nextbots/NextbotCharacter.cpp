/*
 * Gives a character a flat picture for a face and a looping sound for a cry, taken from a built-in
 * nextbot's data or from a player's uploaded card. InitNextbot and CustomNextbot are the two ways
 * in, and _stat records which was used: it is filled by the first and cleared by the second. Death
 * and revival then act on the same face and sound, and a dead nextbot is removed for good after a
 * delay.
 */
#include "characters/nextbots/NextbotCharacter.h"

#include "characters/FakeModelController.h"
#include "characters/nextbots/LookAtCameraObject.h"
#include "core/data/DataManager.h"
#include "core/data/NextbotContent.h"
#include "core/events/EventDispatcher.h"
#include "core/level/LevelManager.h"
#include "core/upload/UploadedPictures.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"

void NextbotCharacter::Awake() {
  ShooterCharacter::Awake();
  eng::GameObject* go = gameObject();
  if (!_renderer) _renderer = go->GetComponentInChildren<eng::Billboard>(true);
  if (!_audioSource) _audioSource = go->GetComponent<eng::AudioSource>();
  if (!lookAtCamera) lookAtCamera = go->GetComponentInChildren<LookAtCameraObject>(true);
  if (!_renderer) eng::Log::Warning(Name() + " face renderer not found!");
  if (!_audioSource) eng::Log::Warning(Name() + " audio source not found!");
}

eng::ImagePtr NextbotCharacter::FacePicture() const {
  eng::Billboard* bb = _renderer.Get();
  return bb ? bb->sprite.Image() : nullptr;
}

void NextbotCharacter::SetFace(const eng::ImagePtr& picture) {
  eng::Billboard* bb = _renderer.Get();
  // A missing or empty picture leaves the current face on.
  if (!bb || !picture || picture->Empty()) return;
  // The whole picture is used, with the pivot at the middle of its bottom edge, so Tilt swings the
  // face about its foot.
  bb->sprite = eng::Sprite::Create(picture, {0, 0, picture->Width(), picture->Height()}, {0.5f, 0.f});
}

void NextbotCharacter::LookAtCamera() {
  if (LookAtCameraObject* l = lookAtCamera.Get()) l->LookNow();
}

void NextbotCharacter::InitNextbot(NextbotType t) {
  DataManager* dm = DataManager::Ins();
  const NextbotStat* stat = dm ? dm->NextbotData().GetNextbotStat(t) : nullptr;
  if (stat) {
    // A copy is kept because OnBurned and OnWet look up their pictures in it later.
    _stat = *stat;
    SetFace(NextbotContent::Picture(stat->image));
    if (eng::AudioSource* a = _audioSource.Get()) {
      // When the sound cannot be loaded, the source keeps whatever clip it had and is not started
      // here.
      if (eng::AudioClipPtr clip = NextbotContent::Sound(stat->audio)) {
        a->clip = clip;
        a->loop = true;
        a->Play();
      }
    }
  }
  // Set even when no data was found, so the object still reports the kind it was asked to be.
  type = ToSpawnItemType(t);
  LookAtCamera();
}

void NextbotCharacter::InitSelf() {
  if (auto t = ToNextbotType(type)) InitNextbot(*t);
}

bool NextbotCharacter::CustomNextbot(const UploadedImageData& data) {
  // The nextbot keeps its own copy: editing or overwriting the card later never moves this face.
  uploadImageData = data;
  // With no stat, OnBurned and OnWet do nothing and an uploaded face is never swapped for a
  // built-in one.
  _stat.reset();
  bool worn = false;
  eng::ImagePtr picture = UploadedPictures::Get(data.texturePath);
  eng::Billboard* bb = _renderer.Get();
  if (picture && bb) {
    bb->sprite = UploadedPictures::CutFace(picture, data, {0.5f, 0.f});
    // Scaling by the picture's width makes the face size independent of resolution: a cut 256 wide
    // from a 512 picture and one 512 wide from a 1024 picture come out equally large.
    facePixelsPerUnit = float(picture->Width()) * kCustomPixelsPerUnitAt512 / 512.f;
    const float side = float(bb->sprite.Rect().w) / facePixelsPerUnit * kCustomFaceScale;
    bb->size = {side, side};
    worn = true;
  } else if (!picture) {
    // The custom nextbot's own placeholder face stands in until a readable picture is worn.
    eng::Log::Warning(Name() + ": custom face " + data.texturePath + " unavailable, wearing the placeholder");
    DataManager* dm = DataManager::Ins();
    if (const NextbotStat* custom = dm ? dm->NextbotData().GetNextbotStat(NextbotType::CustomNextbot) : nullptr)
      SetFace(NextbotContent::Picture(custom->image));
  }
  // The clip is not chosen here; whatever the source already holds is looped.
  if (eng::AudioSource* a = _audioSource.Get(); a && a->clip) {
    a->loop = true;
    a->Play();
  }
  type = ToSpawnItemType(NextbotType::CustomNextbot);
  LookAtCamera();
  return worn;
}

void NextbotCharacter::OnBurned() {
  // The face changes only if the stat names a burned picture and it loads.
  if (_stat && !_stat->burnedImage.empty())
    if (eng::ImagePtr p = NextbotContent::Picture(_stat->burnedImage)) SetFace(p);
}

void NextbotCharacter::OnWet() {
  if (_stat && !_stat->wetImage.empty())
    if (eng::ImagePtr p = NextbotContent::Picture(_stat->wetImage)) SetFace(p);
}

void NextbotCharacter::Tilt(float degrees) {
  if (eng::Billboard* bb = _renderer.Get()) {
    // Ends a tilt still in progress, so a revival during the fall does not leave two tweens
    // pulling the face in opposite directions.
    eng::KillTweens(bb->transform());
    eng::TweenLocalRotate(bb->transform(), {degrees, 0, 0}, 1.f);
  }
}

void NextbotCharacter::Die() {
  ShooterCharacter::Die();
  Tilt(-90);
  if (eng::AudioSource* a = _audioSource.Get()) a->SetEnabled(false);
  if (LevelManager* lm = LevelManager::Ins()) lm->RemoveSpawnedObject(this, false);
  // A nextbot revived and killed again within the delay gets here twice; the flag keeps it to one
  // scheduled destruction.
  if (destroyPending_) return;
  destroyPending_ = true;
  eng::TweenDelayedCall(*this, kDestroyDelay, [this] {
    // Revived meanwhile, it still goes (the destruction is not cancelled); its lists must
    // forget it, so it is announced as dead once more.
    if (!isDead) Events::Post<EventID::OnCharacterDead>(static_cast<ITargetable*>(this));
    GetScene()->Destroy(gameObject());
  });
}

void NextbotCharacter::DieOnFrozen() {
  isDead = true;
  eng::GameObject* model = fakeModel.Get();
  if (!model) return;
  model->SetActive(true);
  // Detached first, because the nextbot's own object is destroyed at the end of this method and
  // would take its children along; the fragments must last for kFragmentLife.
  model->transform().SetParent(nullptr, true);
  Events::Post<EventID::OnCharacterDead>(static_cast<ITargetable*>(this));
  if (auto* pieces = model->GetComponent<FakeModelController>()) pieces->OnDestructionByFrozen();
  GetScene()->Destroy(model, FakeModelController::kFragmentLife);
  if (LevelManager* lm = LevelManager::Ins()) lm->RemoveSpawnedObject(this, false);
  GetScene()->Destroy(gameObject());
}

void NextbotCharacter::OnResurrection() {
  ShooterCharacter::OnResurrection();
  Tilt(0);
  // Die disabled the source, so the cry needs switching back on here.
  if (eng::AudioSource* a = _audioSource.Get()) a->SetEnabled(true);
}
