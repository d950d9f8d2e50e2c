#pragma once
// Holds the game state, selects and places the active player body for a map, and owns the
// scene's main directional light.
#include "core/game/GameState.h"
#include "core/game/Singleton.h"
#include "core/level/MapType.h"
#include "engine/core/GameObject.h"

class BasePlayer;
namespace eng {
class Light;
}

class GameManager : public Singleton<GameManager> {
 public:
  // The four player bodies, set in the scene; exactly one is active while a map is played.
  eng::Handle<eng::GameObject> playerSandbox, playerBackroom, playerHunt, playerProp;
  /// The object carrying the directional light (switched on and off as a whole).
  eng::Handle<eng::GameObject> m_Light;
  /// The directional light itself (intensity and direction are set per map).
  eng::Handle<eng::Light> directionalLight;
  /// Read by the ads: interstitials skipped, rewards granted at once.
  bool mktBuild = false;
  /// The active body's object.
  eng::Handle<eng::GameObject> player;

  static inline GameState gameState = GameState::MainMenu;
  static inline bool IsBombImpact = true;
  static inline bool IsVolumeOn = true;
  int winCount = 0;

  static void ChangeState(GameState state) { gameState = state; }
  static bool IsState(GameState state) { return gameState == state; }
  bool MktBuild() const { return mktBuild; }

  void SelectPlayer(MapType mapType, bool isHuntSide);
  /// Moves the active body to the world position of a placement object (rotation untouched).
  void TransferPlayer(const eng::Transform& place);
  /// Calls OnInit(isReviveWithAds) on the active body.
  void InitPlayer(bool isReviveWithAds);
  void LightSwitch(bool state);
  void SetLightIntensity(float intensity);
  void SetLightDirection(const eng::Vec3& eulerAngles);

  void Awake() override;
  void Start() override;
  void Update() override;

  /// Back to the values a fresh process starts with (the statics outlive scenes).
  static void ResetStatics();
};
