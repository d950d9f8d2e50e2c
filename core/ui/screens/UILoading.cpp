/*
 * Runs the wait between choosing a map and playing it. SelectMap stores the map and shows its name
 * and colour; it belongs before Open, because Close later reads mapToOpen and would otherwise set
 * up BigCity, the default. Open starts the bar's fill and the coroutine that bounces the dots.
 * That coroutine also keeps the time: once timer passes loadingTime it calls Close(0), which
 * switches game state, light and HUD to the chosen map.
 */
#include "core/ui/screens/UILoading.h"

#include "core/ui/screens/ScreenNames.h"

#include "core/util/Utilities.h"
#include "core/audio/AudioManager.h"
#include "core/game/GameManager.h"
#include "core/ui/hud/UIGameplay.h"
#include "core/ui/screens/UIManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// The picture colour of each map on the loading screen (the maps have no artwork yet).
eng::Color MapColor(MapType map) {
  // Maps without a case of their own, BigCity among them, get the default blue-grey.
  switch (map) {
    case MapType::Desert: return {0.86f, 0.66f, 0.38f, 1};
    case MapType::Winter: return {0.7f, 0.84f, 0.95f, 1};
    case MapType::TheBackroom: return {0.82f, 0.76f, 0.42f, 1};
    case MapType::PropHunt: return {0.55f, 0.4f, 0.75f, 1};
    case MapType::Farm: return {0.5f, 0.72f, 0.33f, 1};
    case MapType::FlatGrass: return {0.36f, 0.68f, 0.38f, 1};
    case MapType::GiantPits: return {0.5f, 0.45f, 0.42f, 1};
    case MapType::HotelPortals: return {0.35f, 0.45f, 0.7f, 1};
    case MapType::GeneratedMaze: return {0.4f, 0.55f, 0.6f, 1};
    default: return {0.42f, 0.52f, 0.62f, 1};
  }
}

}  // namespace

void UILoading::Awake() {
  eng::GameObject& root = *gameObject();
  mapImage = eng::ui::Bind<eng::ui::Image>(root, "mapImage");
  fillBar = eng::ui::Bind<eng::ui::Image>(root, "fillBar");
  txtMapName = eng::ui::Bind<eng::ui::Text>(root, "txtMapName");
  // The order of the children under textDots becomes the order in which the dots bounce; a child
  // without a RectTransform is left out.
  if (eng::GameObject* dots = eng::ui::BindObject(root, "textDots"))
    for (eng::Transform* t : dots->transform().Children())
      if (auto* rt = t->gameObject()->GetComponent<eng::ui::RectTransform>()) textDots.emplace_back(rt);
}

void UILoading::SelectMap(MapType map) {
  mapToOpen = map;
  if (auto* t = txtMapName.Get()) t->text = Utilities::BeautifyText(eng::EnumName(map));
  if (auto* img = mapImage.Get()) img->color = MapColor(map);
}

void UILoading::SelectMap(MapType map, bool huntSide) {
  SelectMap(map);
  isHuntSide = huntSide;
}

void UILoading::Open() {
  UICanvas::Open();
  if (eng::ui::Image* bar = fillBar.Get()) {
    bar->SetFillAmount(0);
    // The tween's callbacks hold a handle, not the raw pointer, so a bar destroyed during the fill
    // is skipped; the getter then reports 1, the end value.
    eng::Handle<eng::ui::Image> h(bar);
    eng::TweenFill(
        *bar, [h] { return h ? h->FillAmount() : 1.f; },
        [h](float v) {
          if (h) h->SetFillAmount(v);
        },
        1.f, loadingTime);
  }
  timer = 0;
  textEffectCor = StartCoroutine(IETextEffect());
  UIManager::Ins()->ActivePlayerUI(false);
  AudioManager::Ins()->StopBGM();
}

eng::Routine UILoading::IETextEffect() {
  // Works on its own copy, so the index stays valid across the waits even if textDots changes.
  // Without a first dot there is nothing to animate and the screen closes at once.
  std::vector<eng::Handle<eng::ui::RectTransform>> dots = textDots;
  if (dots.empty() || !dots[0]) {
    Close(0);
    co_return;
  }
  // Canvas y grows downwards, so "up" is a smaller y.
  float rest = dots[0]->anchoredPosition.y;
  size_t index = 0;
  while (timer <= loadingTime) {
    eng::Handle<eng::ui::RectTransform> dot = dots[index];
    if (eng::ui::RectTransform* rt = dot.Get()) {
      auto get = [dot] { return dot ? dot->anchoredPosition.y : 0.f; };
      auto set = [dot](float y) {
        if (dot) dot->anchoredPosition.y = y;
      };
      // Later dots rise less: 7.5 units for the first, 3.75 for the second, 2.5 for the third. The
      // return to rest is not awaited, so the next dot starts up while this one is still falling.
      eng::Tween up = eng::TweenFloat(*rt, get, set, rest - 7.5f / float(index + 1), 0.25f);
      co_await up.WaitForCompletion();
      if (dot) eng::TweenFloat(*dot.Get(), get, set, rest, 0.25f);
    }
    index = (index + 1) % dots.size();
    // Each pass counts its quarter second plus the frame waited below, so with loadingTime at 3
    // the loop ends after about twelve passes.
    timer += 0.25f + eng::Time::DeltaTime();
    co_await eng::WaitFrame{};
  }
  for (auto& d : dots)
    if (eng::ui::RectTransform* rt = d.Get()) {
      // The last fall may still be running; it has to stop first or it would overwrite the
      // position set next. Every dot returns to the first dot's height.
      eng::KillTweens(rt->transform());
      rt->anchoredPosition.y = rest;
    }
  Close(0);
}

void UILoading::Close(float delayTime) {
  UIManager* ui = UIManager::Ins();
  GameManager* gm = GameManager::Ins();
  switch (mapToOpen) {
    case MapType::TheBackroom:
      // The backroom HUD (UIBackroom) opens here once the backroom screens exist.
      ui->CloseUI<UIGameplay>();
      GameManager::ChangeState(GameState::BackroomPrepare);
      gm->LightSwitch(false);
      break;
    case MapType::PropHunt:
      ui->CloseUI<UIGameplay>();
      GameManager::ChangeState(GameState::PropHuntPrepare);
      gm->LightSwitch(true);
      ui->OpenUI(kPropHuntSideScreen);
      break;
    default:
      if (UIGameplay* hud = ui->OpenUI<UIGameplay>()) {
        hud->ResetState();
        if (mapToOpen == MapType::FlatGrass) hud->ShowBombNotice();
      }
      ui->CloseUI("UIBackroom");
      GameManager::ChangeState(GameState::Editor);
      gm->LightSwitch(true);
      break;
  }
  bool dim = mapToOpen == MapType::BigCity || mapToOpen == MapType::Farm || mapToOpen == MapType::Winter;
  gm->SetLightIntensity(dim ? 0.8f : 1.0f);
  gm->SetLightDirection(mapToOpen == MapType::Winter ? eng::Vec3(50, 0, 0) : eng::Vec3(50, -30, 0));
  // GetUI builds the HUD if there is none yet, so the gun is registered even for the maps that
  // keep the HUD closed.
  if (UIGameplay* hud = ui->GetUI<UIGameplay>())
    hud->RegisterSpecialGun(mapToOpen == MapType::Desert ? WeaponType::WormThumper : WeaponType::IceGun);
  // Undoes the hiding done in Open.
  ui->ActivePlayerUI(true);
  UICanvas::Close(delayTime);
}

void UILoading::CloseDirectly() {
  UICanvas::CloseDirectly();
  // The banner advertisement is asked for here once the ads service offers banners.
}
