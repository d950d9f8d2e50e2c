#pragma once
// A nextbot of the sandbox: a flat face with a looping cry that chases and hits like any armed
// character. Its face and cry come from the nextbot catalogue by type, or its face is cut from
// a picture the player saved (the custom nextbot). It dies by tilting over and fading out three
// seconds later, shatters at once when it dies frozen (when it has a fake model), and shows its
// burned or wet face when set on fire or soaked.
#include <optional>

#include "characters/ShooterCharacter.h"
#include "core/data/NextbotData.h"
#include "core/data/NextbotType.h"
#include "core/types/INextbot.h"
#include "core/upload/UploadedImageData.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Billboard.h"
#include "engine/tween/Tween.h"

class LookAtCameraObject;

class NextbotCharacter : public ShooterCharacter, public INextbot {
 public:
  /// Seconds a dead nextbot stays before it is destroyed.
  static constexpr float kDestroyDelay = 3.f;
  /// World units per face pixel scale: a custom face cut from a picture W pixels wide shows at
  /// W * kCustomPixelsPerUnitAt512 / 512 pixels per unit, scaled by kCustomFaceScale.
  static constexpr float kCustomPixelsPerUnitAt512 = 26.6666f;
  static constexpr float kCustomFaceScale = 0.125f;

  /// The face (an oriented billboard under the face pivot).
  eng::Handle<eng::Billboard> _renderer;
  /// The looping cry.
  eng::Handle<eng::AudioSource> _audioSource;
  /// A breakable slab of the face used when it dies frozen (optional; inactive while alive).
  eng::Handle<eng::GameObject> fakeModel;
  /// The catalogue record; none for a custom nextbot.
  std::optional<NextbotStat> _stat;
  /// Turns the face to the camera.
  eng::Handle<LookAtCameraObject> lookAtCamera;
  /// Picture pixels per world unit of the face's sprite (before kCustomFaceScale for custom faces).
  float facePixelsPerUnit = 0;

  /// Face and cry of the catalogue type (placed from the menu, spawned by an auto spawner).
  void InitNextbot(NextbotType type) override;
  /// The face cut from a saved picture. A record naming an unsafe or missing picture gets the
  /// custom nextbot's placeholder face (one log line) but still becomes the custom nextbot.
  /// Returns whether the picture's face is worn.
  bool CustomNextbot(const UploadedImageData& data) override;
  /// InitNextbot with its own type (preset load of a catalogue nextbot).
  void InitSelf() override;
  /// The burned / wet face of its catalogue record, when it has one; custom faces stay.
  void OnBurned() override;
  void OnWet() override;

  void Die() override;
  void DieOnFrozen() override;
  void OnResurrection() override;
  void Awake() override;

  /// The current face picture (tests and the shatter colouring).
  eng::ImagePtr FacePicture() const;

 private:
  void Tilt(float degrees);
  void SetFace(const eng::ImagePtr& picture);
  void LookAtCamera();
  bool destroyPending_ = false;
};
