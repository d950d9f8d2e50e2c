/*
 * Runs the backroom's heads-up display and, through its two countdowns, the course of the round
 * itself. Awake binds the layout, reads the count lengths and subscribes to events; Open starts
 * the preparation count, whose end calls StartRound. That announces the start and sets marks on
 * the gameplay clock, which bring out keys and switch on the chase and hunt phases, until the end
 * of the count tells the manager to finish. A player's death pauses the gameplay clock, a revive
 * through OnPlayerReviveAds resumes it, and a level reset stops both clocks.
 */
#include "backroom/UIBackroom.h"

#include "backroom/BackroomKeyIndicator.h"
#include "backroom/BackroomManager.h"
#include "backroom/BackroomMapController.h"
#include "backroom/BackroomRoundData.h"
#include "core/audio/AudioManager.h"
#include "core/data/DataManager.h"
#include "core/game/GameManager.h"
#include "core/ui/hud/MainGunTap.h"
#include "core/ui/screens/ScreenButtons.h"
#include "core/ui/screens/UIManager.h"
#include "core/ui/screens/UISetting.h"
#include "core/ui/widgets/AutoFadeText.h"
#include "core/ui/widgets/CountdownTimer.h"
#include "core/ui/widgets/ShowOutPopup.h"
#include "core/ui/widgets/WarningText.h"
#include "core/util/Utilities.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace {

template <class T>
void Show(const eng::Handle<T>& h, bool on) {
  if (T* c = h.Get()) c->gameObject()->SetActive(on);
}
// A game object is switched directly rather than through an owning component, so it needs its own
// overload; being no template, it is preferred for this handle type.
void Show(const eng::Handle<eng::GameObject>& h, bool on) {
  if (eng::GameObject* go = h.Get()) go->SetActive(on);
}

// Reuses a component the object already carries, so a widget isn't doubled when the layout brings
// it along. Gives nullptr when the layout has no object of that name, which is why later code
// tests each handle.
template <class T>
T* AddOn(eng::GameObject& root, const std::string& name) {
  eng::GameObject* go = eng::ui::BindObject(root, name);
  if (!go) return nullptr;
  if (T* t = go->GetComponent<T>()) return t;
  return go->AddComponent<T>();
}

}  // namespace

void UIBackroom::Awake() {
  using eng::ui::Bind;
  eng::GameObject& root = *gameObject();
  btnMainGun = BindButton(root, "btnMainGun", this, &UIBackroom::OnMainGunButtonClick);
  mainGunImage = Bind<eng::ui::Image>(root, "mainGunImage");
  txtMainGunBullet = Bind<eng::ui::Text>(root, "txtMainGunBullet");
  btnSetting = BindButton(root, "btnSetting", this, &UIBackroom::OnSetting);
  btnInfo = BindButton(root, "btnInfo", this, &UIBackroom::OnInfo);
  keyCountText = Bind<eng::ui::Text>(root, "keyCountText");
  healthBar = Bind<eng::ui::Image>(root, "healthBar");
  txtHealth = Bind<eng::ui::Text>(root, "txtHealth");
  redScreen = eng::ui::BindObject(root, "redScreen");
  // The widgets' behaviours sit on the layout's objects of the same names.
  countdownTimer = AddOn<CountdownTimer>(root, "countdownTimer");
  gameplayCountdown = AddOn<CountdownTimer>(root, "gameplayCountdown");
  phase1Warning = AddOn<WarningText>(root, "phase1Warning");
  phase2Warning = AddOn<WarningText>(root, "phase2Warning");
  textKeyNotice = AddOn<AutoFadeText>(root, "textKeyNotice");
  if (auto* n = textKeyNotice.Get()) n->delayTime = 2.5f;
  popupInfo = AddOn<ShowOutPopup>(root, "popupInfo");
  if (ShowOutPopup* p = popupInfo.Get()) {
    p->openPos = eng::Vec2(0, 0);
    // The closed position lies 1100 units from the open one along y, so the popup travels
    // vertically as it opens and closes.
    p->closePos = eng::Vec2(0, 1100);
  }
  keyIndicator = AddOn<BackroomKeyIndicator>(root, "keyIndicator");

  std::string error;
  // The map's marker count isn't known here, hence -1. If loading fails, prepareTime and
  // gameplayTime keep the values they had.
  if (const BackroomRoundData* round = BackroomRoundData::Load(-1, &error)) {
    prepareTime = round->prepareCountdown;
    gameplayTime = round->gameplayCountdown;
  }
  if (auto* c = countdownTimer.Get()) c->countdownTime = prepareTime;
  if (auto* c = gameplayCountdown.Get()) c->countdownTime = gameplayTime;

  if (EventDispatcher* hub = EventDispatcher::Exists() ? EventDispatcher::Ins() : nullptr) {
    // The subscriptions are kept in subs_ for as long as the HUD needs them. They are made in
    // Awake, so a HUD that is loaded but hidden already follows weapon changes.
    subs_.push_back(hub->Subscribe<EventID::ActiveTextGunBullet>(this, &UIBackroom::ActiveTextGunBullet));
    subs_.push_back(hub->Subscribe<EventID::ChangeMainGunImage>(this, &UIBackroom::OnChangeMainGunImage));
    subs_.push_back(
        hub->Subscribe<EventID::ChangeMainGunToCachedImage>(this, &UIBackroom::ChangeMainGunToCachedImage));
    subs_.push_back(hub->Subscribe<EventID::SetMelee>(this, &UIBackroom::OnSetMelee));
    subs_.push_back(hub->Subscribe<EventID::UpdateMainGunBullet>(this, &UIBackroom::OnUpdateMainGunBullet));
    subs_.push_back(hub->Subscribe<EventID::OnClaimWeapon>(this, &UIBackroom::OnClaimWeapon));
    subs_.push_back(hub->Subscribe<EventID::OnPlayerRevive>(this, &UIBackroom::OnPlayerRevive));
    subs_.push_back(hub->Subscribe<EventID::OnPlayerDeadBackroom>(this, &UIBackroom::OnPlayerDeadBackroom));
    subs_.push_back(hub->Subscribe<EventID::OnPlayerReviveAds>(this, &UIBackroom::OnPlayerReviveAds));
    subs_.push_back(hub->Subscribe<EventID::OnResetLevel>(this, &UIBackroom::OnResetLevel));
  }
  // Registered at creation (the HUD is preloaded hidden): the first shown frame keeps it.
  RegisterMainGun(WeaponType::Handgun01);
}

void UIBackroom::Start() { UICanvas::Start(); }

CountdownTimer* UIBackroom::PrepareCountdown() const { return countdownTimer.Get(); }
CountdownTimer* UIBackroom::GameplayCountdown() const { return gameplayCountdown.Get(); }

void UIBackroom::Open() {
  UICanvas::Open();
  if (CountdownTimer* c = countdownTimer.Get()) {
    // The length is set again on every opening, so each round starts from the full preparation
    // time.
    c->countdownTime = prepareTime;
    // The callback holds a handle instead of this, so a count that ends after the HUD has been
    // destroyed does nothing.
    eng::Handle<UIBackroom> self(this);
    c->SetOncompleteAction([self] {
      if (UIBackroom* hud = self.Get()) hud->StartRound();
    });
    c->StartCountDown(false);
  }
  // A gameplay clock still running from an earlier round would fire its marks during the
  // preparation.
  if (CountdownTimer* g = gameplayCountdown.Get()) g->StopCountDown();
  Show(phase1Warning, false);
  Show(phase2Warning, false);
  if (ShowOutPopup* p = popupInfo.Get()) {
    // Closing at once first puts the popup in its closed position, so that opening it plays in
    // full even if it was left open.
    p->CloseDirectly();
    p->Open();
  }
  if (AudioManager* audio = AudioManager::Exists() ? AudioManager::Ins() : nullptr) audio->PlayBGM(BGMType::Backroom);
}

void UIBackroom::Close(float delay) { UICanvas::Close(delay); }
void UIBackroom::CloseDirectly() { UICanvas::CloseDirectly(); }

void UIBackroom::StartRound() {
  // The game state changes before the start event goes out, because spawn points create their
  // nextbots while handling that event, and those should find the round already running.
  GameManager::ChangeState(GameState::Backroom);
  if (auto* hub = EventDispatcher::Exists() ? EventDispatcher::Ins() : nullptr) hub->Post<EventID::BackroomGameStart>();
  if (ShowOutPopup* p = popupInfo.Get(); p && p->IsOpen()) p->Close();
  CountdownTimer* g = gameplayCountdown.Get();
  if (!g) return;
  // A fresh set of marks each round: none left over from a round that was cut short.
  g->ClearInvokeActions();
  eng::Handle<UIBackroom> self(this);
  auto keyMark = [self](float) {
    if (UIBackroom* hud = self.Get()) hud->OnKeyMark();
  };
  // Marks are measured in time left. With 180 s on the clock, a mark at 147 falls 33 s after the
  // start.
  g->AddInvokeAction(kKeyMarks[0], keyMark);
  g->AddInvokeAction(kKeyMarks[1], keyMark);
  g->AddInvokeAction(kKeyMarks[2], keyMark);
  g->AddInvokeAction(kChaseMark, [self](float) {
    if (UIBackroom* hud = self.Get()) hud->OnChaseMark();
  });
  g->AddInvokeAction(kHuntMark, [self](float) {
    if (UIBackroom* hud = self.Get()) hud->OnHuntMark();
  });
  g->SetOncompleteAction([self] {
    if (UIBackroom* hud = self.Get()) hud->OnGameplayComplete();
  });
  // The clock is started last, when all marks and the completion action are in place, so that none
  // can be missed.
  g->countdownTime = gameplayTime;
  g->StartCountDown(true);
}

void UIBackroom::OnKeyMark() {
  // The notice below is shown even if no map is current, so it follows the mark and not a
  // successful spawn.
  if (BackroomMapController* map = BackroomMapController::Current()) map->SpawnKey();
  NoticeTextKey();
}

void UIBackroom::OnChaseMark() {
  // The event changes the game and the warning merely informs the player, so a missing warning
  // widget doesn't hold up the phase.
  if (auto* hub = EventDispatcher::Exists() ? EventDispatcher::Ins() : nullptr) hub->Post<EventID::BackroomChaseOn>();
  if (WarningText* w = phase1Warning.Get()) w->StartWarning();
  eng::Log::Info("Chase on");
}

void UIBackroom::OnHuntMark() {
  if (auto* hub = EventDispatcher::Exists() ? EventDispatcher::Ins() : nullptr) hub->Post<EventID::BackroomHuntOn>();
  if (WarningText* w = phase2Warning.Get()) w->StartWarning();
  eng::Log::Info("Hunt on");
}

void UIBackroom::OnGameplayComplete() {
  // Time running out doesn't decide win or loss here; the manager is left to settle the result.
  if (BackroomManager* m = BackroomManager::Exists() ? BackroomManager::Ins() : nullptr) m->OnGameFinish();
}

void UIBackroom::Update() {
  // The desktop key of the main gun goes through the button, so taps and double taps match.
  if (eng::Input::GetKeyDown("2") && GameManager::IsState(GameState::Backroom))
    if (eng::ui::Button* b = btnMainGun.Get(); b && b->gameObject()->ActiveInHierarchy()) b->onClick.Invoke();
}

// --- buttons ---

void UIBackroom::OnSetting() {
  PlayClickSound();
  if (UIManager* ui = UIManager::Exists() ? UIManager::Ins() : nullptr) ui->OpenUI<UISetting>();
}

void UIBackroom::OnInfo() {
  PlayClickSound();
  ShowOutPopup* p = popupInfo.Get();
  if (!p) return;
  if (p->IsOpen())
    p->Close();
  else
    p->Open();
}

void UIBackroom::OnMainGunButtonClick() {
  if (auto* hub = EventDispatcher::Exists() ? EventDispatcher::Ins() : nullptr)
    hub->Post<EventID::OnChangeWeapon>(MainGunTap(eng::Time::GameTime(), doubleClickThreshold, lastClickTime,
                                                  doubleClickDetected, isMelee, mainGunWeapon));
}

void UIBackroom::ToggleMainGunAndMelee() {
  if (auto* hub = EventDispatcher::Exists() ? EventDispatcher::Ins() : nullptr)
    hub->Post<EventID::OnChangeWeapon>(::ToggleMainGunAndMelee(isMelee, mainGunWeapon));
}

// --- weapon display ---

void UIBackroom::RegisterMainGun(WeaponType weapon) {
  mainGunWeapon = weapon;
  // Cleared first, so a weapon with no stats or sprite doesn't keep the previous gun's picture.
  // The new picture is cached and not yet shown; ChangeMainGunToCachedImage does that.
  cachedMainGunSprite = nullptr;
  if (DataManager::Exists())
    if (const WeaponStat* stat = DataManager::Ins()->WeaponData().GetWeaponStat(weapon))
      if (auto sprite = eng::ui::Sprites::Find(stat->sprite)) cachedMainGunSprite = sprite->image;
  if (eng::ui::Image* img = mainGunImage.Get())
    if (eng::Transform* parent = img->transform().Parent())
      if (eng::Transform* c = parent->Find("Caption"))
        if (auto* text = c->gameObject()->GetComponent<eng::ui::Text>())
          text->text = Utilities::BeautifyText(eng::EnumName(weapon));
}

void UIBackroom::ChangeMainGunImage(const eng::ImagePtr& sprite) {
  if (eng::ui::Image* img = mainGunImage.Get()) {
    img->sprite = sprite ? eng::ui::Sprites::FromImage(sprite) : nullptr;
    // An image without a sprite could still be drawn as a plain rectangle, so its colour is made
    // fully transparent.
    img->color = sprite ? eng::Color::White() : eng::Color(0, 0, 0, 0);
  }
}

void UIBackroom::ChangeMainGunImage(WeaponType weapon) {
  eng::ImagePtr picture;
  // Looks the picture up afresh and leaves the cached one alone. A weapon that can't be found ends
  // up as an empty, invisible image.
  if (DataManager::Exists())
    if (const WeaponStat* stat = DataManager::Ins()->WeaponData().GetWeaponStat(weapon))
      if (auto sprite = eng::ui::Sprites::Find(stat->sprite)) picture = sprite->image;
  ChangeMainGunImage(picture);
}

void UIBackroom::ChangeMainGunToCachedImage() { ChangeMainGunImage(cachedMainGunSprite); }

void UIBackroom::ActiveTextGunBullet(bool active) { Show(txtMainGunBullet, active); }

void UIBackroom::UpdateMainGunBullet(const std::string& text) {
  if (eng::ui::Text* t = txtMainGunBullet.Get()) t->text = text;
}

void UIBackroom::ResetState() {
  // Registering comes first because it refreshes the cached picture that is shown two lines below.
  RegisterMainGun(WeaponType::Handgun01);
  isMelee = false;
  ChangeMainGunToCachedImage();
  if (auto* hub = EventDispatcher::Exists() ? EventDispatcher::Ins() : nullptr)
    hub->Post<EventID::OnChangeWeapon>(WeaponType::Handgun01);
}

// --- health, keys, counts ---

void UIBackroom::UpdateHealthUI(int health) {
  eng::ui::Image* bar = healthBar.Get();
  // The flash needs a drop in health and a visible HUD. Going from 100 to 75 flashes and fills the
  // bar to 0.75; going from 75 back to 100 takes the other branch, which also clears a red screen
  // left on.
  if (health < currentHealth && bar && bar->gameObject()->ActiveInHierarchy()) {
    // An older flash would switch the screen off too early: with hits at 0 s and 0.3 s, the first
    // would end the second at 0.5 s instead of 0.8 s.
    if (healthWarning.IsValid()) StopCoroutine(healthWarning);
    healthWarning = StartCoroutine(RedFlash());
  } else {
    Show(redScreen, false);
  }
  // Stored after the comparison above, which needs the previous value.
  currentHealth = health;
  if (eng::ui::Text* t = txtHealth.Get()) t->text = std::to_string(health);
  if (bar) bar->SetFillAmount(float(health) / 100.f);
}

eng::Routine UIBackroom::RedFlash() {
  Show(redScreen, true);
  // The wait hands control back to the engine, so the game goes on while the screen is red.
  co_await eng::WaitSeconds{0.5f};
  Show(redScreen, false);
}

void UIBackroom::UpdateKeyCountText(int n) {
  if (eng::ui::Text* t = keyCountText.Get())
    t->text = std::to_string(n) + "/" + std::to_string(BackroomManager::kKeysToWin);
}

void UIBackroom::NoticeTextKey() {
  if (AutoFadeText* n = textKeyNotice.Get()) n->Fade();
}

void UIBackroom::PauseCountdown() {
  if (CountdownTimer* g = gameplayCountdown.Get()) g->OnPause();
}

// --- events ---

void UIBackroom::OnClaimWeapon(WeaponType weapon) { RegisterMainGun(weapon); }

void UIBackroom::OnPlayerRevive(GameMode mode) {
  // Other modes can post the same event, so anything not meant for the backroom is ignored.
  if (mode != GameMode::Backroom) return;
  RegisterMainGun(WeaponType::Handgun01);
  // Registering only fills the cache, so the picture is set separately to replace whatever was
  // held at death.
  ChangeMainGunImage(WeaponType::Handgun01);
  isMelee = false;
  ActiveTextGunBullet(true);
}

void UIBackroom::OnPlayerDeadBackroom(BasePlayer*) { PauseCountdown(); }

void UIBackroom::OnPlayerReviveAds(GameMode mode) {
  if (mode != GameMode::Backroom) return;
  // Undoes the pause made in OnPlayerDeadBackroom; the clock goes on from where it stood, with its
  // remaining marks still ahead.
  if (CountdownTimer* g = gameplayCountdown.Get()) g->OnResume();
}

void UIBackroom::OnResetLevel() {
  // Both clocks are stopped because a reset may come during preparation or during the round. Open
  // starts the next preparation count.
  if (CountdownTimer* c = countdownTimer.Get()) c->StopCountDown();
  if (CountdownTimer* g = gameplayCountdown.Get()) g->StopCountDown();
}

void UIBackroom::OnChangeMainGunImage(eng::ImagePtr sprite) { ChangeMainGunImage(sprite); }
void UIBackroom::OnSetMelee(bool melee) { isMelee = melee; }
void UIBackroom::OnUpdateMainGunBullet(std::string text) { UpdateMainGunBullet(text); }
