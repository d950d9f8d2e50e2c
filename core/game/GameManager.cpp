/*
 * Runs the startup sequence and controls which player body and what lighting a map uses. Awake
 * applies application settings and saved options, then Start opens the menu and announces the
 * game. SelectPlayer must run before TransferPlayer and InitPlayer, since both act on the body it
 * stores and do nothing while that handle is empty.
 */
#include "core/game/GameManager.h"

#include "core/events/EventDispatcher.h"
#include "core/types/BasePlayer.h"
#include "core/ui/screens/ScreenSetup.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/storage/SaveStore.h"

void GameManager::ResetStatics() {
  gameState = GameState::MainMenu;
  IsBombImpact = true;
  IsVolumeOn = true;
}

void GameManager::Awake() {
  eng::Application::multiTouchEnabled = true;
  eng::Application::targetFrameRate = 60;
  eng::Application::neverSleep = true;
  PreloadStartupScreens();
  // An option with no saved value keeps its current static value, which may come from an earlier
  // scene.
  if (auto v = eng::SaveStore::LoadAs<bool>("BombImpact")) IsBombImpact = *v;
  if (auto v = eng::SaveStore::LoadAs<bool>("VolumeSetting")) IsVolumeOn = *v;
}

void GameManager::Start() {
  // The first frame: the menus take over (UISetting preloaded, MainMenu, the main menu opened
  // over the default map), then OnGameStarted goes out (the spawn gun takes its first item on it). The banner ad comes with ads.
  OpenStartupMenu();
  // Listeners run inside this call, so they already find the startup menu opened.
  Events::Post<EventID::OnGameStarted>();
}

void GameManager::Update() {
  eng::Log::Write(eng::LogLevel::Info, "state", "Current game state: " + eng::EnumName(gameState));
}

void GameManager::SelectPlayer(MapType mapType, bool isHuntSide) {
  auto setActive = [](eng::Handle<eng::GameObject>& h, bool on) {
    if (auto* go = h.Get()) go->SetActive(on);
  };
  // The unwanted bodies are switched off before the chosen one goes on. For PropHunt with
  // isHuntSide true, playerHunt becomes player and playerProp is switched off; on other maps
  // isHuntSide is ignored.
  if (mapType == MapType::PropHunt) {
    setActive(playerSandbox, false);
    setActive(playerBackroom, false);
    player = isHuntSide ? playerHunt : playerProp;
    setActive(isHuntSide ? playerProp : playerHunt, false);
    setActive(player, true);
  } else {
    setActive(playerProp, false);
    setActive(playerHunt, false);
    bool backroom = mapType == MapType::TheBackroom;
    player = backroom ? playerBackroom : playerSandbox;
    setActive(backroom ? playerSandbox : playerBackroom, false);
    setActive(player, true);
  }
}

void GameManager::TransferPlayer(const eng::Transform& place) {
  if (auto* go = player.Get()) go->transform().SetPosition(place.Position());
}

void GameManager::InitPlayer(bool isReviveWithAds) {
  if (eng::GameObject* go = player.Get())
    if (auto* body = go->GetComponent<BasePlayer>()) body->OnInit(isReviveWithAds);
}

void GameManager::LightSwitch(bool state) {
  if (auto* go = m_Light.Get()) go->SetActive(state);
}

void GameManager::SetLightIntensity(float intensity) {
  if (eng::Light* l = directionalLight.Get()) l->intensity = intensity;
}

void GameManager::SetLightDirection(const eng::Vec3& eulerAngles) {
  // Sets an absolute rotation from the angles, so repeated calls do not accumulate.
  if (eng::Light* l = directionalLight.Get()) l->transform().SetRotation(eng::QuatFromEuler(eulerAngles));
}
