/*
 * Assembles the whole mode in code. RegisterPropHunt stores the content callbacks, registers the
 * screens and ties a controller and a map check to the map type; when the map is built, the
 * controller gets the field template, whose builder pulls in the hunter, prop and furniture
 * templates. Each template is looked up by name first and added only if missing. SetupPropPlayer
 * and MakeHuntPlayer prepare the two player bodies, and the script queries at the end read the
 * state of the running round.
 */
#include "prophunt/PropHuntSetup.h"

#include <cmath>

#include "characters/AISensor.h"
#include "core/game/GameManager.h"
#include "core/level/MapBuilder.h"
#include "core/level/layout/MapLayout.h"
#include "core/script/ScriptRunner.h"
#include "core/ui/screens/UIManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "prophunt/AIHunt.h"
#include "prophunt/AIProp.h"
#include "prophunt/CameraHandler.h"
#include "prophunt/HideChar.h"
#include "prophunt/HideObj.h"
#include "prophunt/HuntAttackHandler.h"
#include "prophunt/HuntPlayer.h"
#include "prophunt/PropEnterTrigger.h"
#include "prophunt/PropHuntController.h"
#include "prophunt/PropHuntMap.h"
#include "prophunt/PropPlayer.h"
#include "prophunt/UIPropHunt.h"
#include "prophunt/UIPropHuntResults.h"

namespace {

// Created on first use and filled by RegisterPropHunt. The builders read it when they run, so
// registration has to come before the first map build.
PropHuntContent& Content() {
  static PropHuntContent c;
  return c;
}

constexpr const char* kHidePrefix = "Hide:";
// The creature the props and the prop player are before they disguise.
constexpr SpawnItemType kCreature = SpawnItemType::Parasite;
constexpr SpawnItemType kHunterLook = SpawnItemType::EnemySoldier01;

// The two layers split the roles: "HuntObject" is what the hunters' sensor looks for, "HideObject"
// is the furniture that the props' sensor and the player's aim look for.
int HuntObjectLayer() { return eng::Layers::Define("HuntObject"); }
int HideObjectLayer() { return eng::Layers::Define("HideObject"); }

// The height and radius of the capsule that fits a model lying on y = 0.
void FitController(eng::GameObject& root, eng::CharacterController& cc) {
  // The bounds start inverted, so the first vertex sets both corners.
  eng::Vec3 lo(1e9f), hi(-1e9f);
  for (eng::MeshRenderer* mr : root.GetComponentsInChildren<eng::MeshRenderer>(true)) {
    if (!mr->GetMesh()) continue;
    for (const eng::MeshVertex& v : mr->GetMesh()->Vertices()) {
      // Going through world space into the root's space counts the offsets and scales of child
      // meshes, while the root's own placement cancels out.
      eng::Vec3 w = root.transform().InverseTransformPoint(mr->transform().TransformPoint(v.position));
      lo = glm::min(lo, w);
      hi = glm::max(hi, w);
    }
  }
  // Still inverted means that no vertex was found: a box 0.8 wide and 1 high stands in.
  if (lo.x > hi.x) lo = eng::Vec3(-0.4f, 0, -0.4f), hi = eng::Vec3(0.4f, 1, 0.4f);
  // The minimum of 0.3 also keeps the clamp below valid: half of it is 0.15, equal to the lower
  // bound, and std::clamp is undefined when the lower bound exceeds the upper.
  const float height = std::max(0.3f, hi.y);
  // A model 2 wide and 1 high has a half width of 1, cut to 0.5, half its height; one 0.2 wide is
  // raised from 0.1 to 0.15.
  const float radius = std::clamp(0.5f * std::max(hi.x - lo.x, hi.z - lo.z), 0.15f, height * 0.5f);
  cc.SetRadius(radius);
  cc.SetHeight(height);
  // Centred at half the height, the capsule has its bottom on y = 0.
  cc.SetCenter(eng::Vec3(0, height * 0.5f, 0));
}

// A hideable object of a furniture kind: its model on "HideObject", a HideObj and a (resting)
// character controller the copies of it walk with.
const eng::Template* HideableTemplate(SpawnItemType type) {
  // One template per kind, found again by this name. The "prophunt.disguise" query strips the same
  // prefix, so the two must change together.
  const std::string name = "PropHuntHide" + eng::EnumName(type);
  if (const eng::Template* t = eng::Templates::Find(name)) return t;
  // The kind is captured by value, so the builder does not depend on this call's locals.
  return eng::Templates::Add(name, [type](eng::GameObject& root, const eng::Template& tpl) {
    if (Content().buildModel) Content().buildModel(root, type);
    root.SetLayerRecursively(HideObjectLayer());
    auto* cc = root.AddComponent<eng::CharacterController>();
    FitController(root, *cc);
    // Stays off on furniture; taking control of a copy through InitializeHideObject enables it.
    cc->SetEnabled(false);
    auto* h = root.AddComponent<HideObj>();
    h->sourceTemplate = &tpl;
  });
}

const eng::Template* HunterTemplate() {
  if (const eng::Template* t = eng::Templates::Find("PropHuntHunter")) return t;
  return eng::Templates::Add("PropHuntHunter", [](eng::GameObject& root, const eng::Template&) {
    if (Content().buildModel) Content().buildModel(root, kHunterLook);
    eng::Scene& scene = *root.GetScene();
    auto* agent = root.AddComponent<eng::NavMeshAgent>();
    agent->SetRadius(0.4f);
    agent->SetSpeed(4);
    agent->SetStoppingDistance(0.5f);
    auto* sensor = root.AddComponent<AISensor>();
    sensor->viewRadius = 16;
    sensor->viewAngle = 110;
    sensor->targetMask = eng::Layers::Bit(HuntObjectLayer());
    sensor->obstacleMask = eng::Layers::Mask("Ground", "Wall");
    sensor->isHighRaycast = true;
    // Added only when the model did not bring an animator of its own.
    if (!root.GetComponentInChildren<eng::Animator>()) root.AddComponent<eng::Animator>()->SetController(std::string("Humanoid"));
    eng::GameObject* gun = scene.CreateGameObject("HunterGun", &root.transform());
    gun->transform().SetLocalPosition(eng::Vec3(0.25f, 1.35f, 0.5f));
    eng::GameObject* muzzle = scene.CreateGameObject("Muzzle", &gun->transform());
    // Together with the gun's offset this puts the muzzle 1.1 in front of the root and 1.35 above
    // it.
    muzzle->transform().SetLocalPosition(eng::Vec3(0, 0, 0.6f));
    auto* handler = gun->AddComponent<HuntAttackHandler>();
    // Asked for when the builder runs. With no bullet the template stays null, and Attack returns
    // without firing.
    handler->bulletTemplate = Content().bullet ? Content().bullet() : nullptr;
    handler->firePos = muzzle;
    auto* hunt = root.AddComponent<AIHunt>();
    hunt->attackHandler = handler;
  });
}

const eng::Template* PropTemplate() {
  if (const eng::Template* t = eng::Templates::Find("PropHuntProp")) return t;
  return eng::Templates::Add("PropHuntProp", [](eng::GameObject& root, const eng::Template&) {
    if (Content().buildModel) Content().buildModel(root, kCreature);
    // Done before the alarm child exists, because the recursive call would otherwise be the one to
    // set its layer.
    root.SetLayerRecursively(HuntObjectLayer());
    root.SetTag("Blood");
    eng::Scene& scene = *root.GetScene();
    auto* agent = root.AddComponent<eng::NavMeshAgent>();
    agent->SetRadius(0.35f);
    agent->SetSpeed(3.5f);
    agent->SetStoppingDistance(0.6f);
    auto* sensor = root.AddComponent<AISensor>();
    sensor->viewRadius = 14;
    sensor->viewAngle = 200;
    sensor->targetMask = eng::Layers::Bit(HideObjectLayer());
    sensor->obstacleMask = eng::Layers::Mask("Wall");
    root.AddComponent<AIProp>();
    eng::GameObject* alarm = scene.CreateGameObject("Alarm", &root.transform());
    // Kept off "HuntObject", so the alarm sphere, far larger than the prop, does not match the
    // hunters' target mask.
    alarm->SetLayer(eng::Layers::NameToLayer("Ignore Raycast"));
    auto* s = alarm->AddComponent<eng::SphereCollider>(5.f, eng::Vec3(0, 0.5f, 0));
    s->SetTrigger(true);
    // Its Awake finds the AIProp by searching the parents, so the alarm must stay under the prop's
    // root.
    alarm->AddComponent<PropEnterTrigger>();
  });
}

// The field of one game: spawn points and the hideable furniture from the map's markers.
const eng::Template* FieldTemplate() {
  if (const eng::Template* t = eng::Templates::Find("PropHuntField")) return t;
  return eng::Templates::Add("PropHuntField", [](eng::GameObject& root, const eng::Template&) {
    auto* field = root.AddComponent<PropHuntMap>();
    field->huntTemplate = HunterTemplate();
    field->propTemplate = PropTemplate();
    const MapLayout* layout = MapBuilder::Layout(MapType::PropHunt);
    // Without a layout the field stays empty: its point lists have no entries and both spawn calls
    // return nullptr.
    if (!layout) return;
    eng::Scene& scene = *root.GetScene();
    eng::GameObject* points = scene.CreateGameObject("SpawnPoints", &root.transform());
    eng::GameObject* furniture = scene.CreateGameObject("Hideables", &root.transform());
    const float scale = layout->scale;
    for (const MapMarker& m : layout->markers) {
      // Markers are stored unscaled: with a scale of 2, a marker at x = 3 lands at x = 6.
      const eng::Vec3 at = m.position * scale;
      const eng::Quat rot = eng::QuatFromEuler({0, m.yaw, 0});
      if (m.name == "HuntSpawn" || m.name == "PropSpawn") {
        eng::GameObject* p = scene.CreateGameObject(m.name, &points->transform());
        p->transform().SetPosition(at);
        // Used by SpawnProp only; hunters start unrotated whatever the marker's yaw.
        p->transform().SetRotation(rot);
        (m.name == "HuntSpawn" ? field->huntSpawnPoints : field->propSpawnPoints).emplace_back(p);
      } else if (m.name.rfind(kHidePrefix, 0) == 0) {
        auto type = eng::EnumParse<SpawnItemType>(m.name.substr(std::string(kHidePrefix).size()));
        if (!type) continue;  // refused by the map check
        // Furniture of the same kind shares one template, however many markers name it.
        scene.Instantiate(*HideableTemplate(*type), at, rot, &furniture->transform());
      }
    }
  });
}

// The map check: both spawn-point lists and every hideable kind must be there.
std::string ValidateField(const MapLayout& layout) {
  // Returns the first problem as text, or an empty string when the layout is accepted. An unknown
  // kind is reported at once, missing spawn points only after all markers are counted.
  int hunt = 0, prop = 0;
  for (const MapMarker& m : layout.markers) {
    if (m.name == "HuntSpawn") ++hunt;
    if (m.name == "PropSpawn") ++prop;
    // The 5 is the length of kHidePrefix and has to follow it if the prefix changes.
    if (m.name.rfind(kHidePrefix, 0) == 0 && !eng::EnumParse<SpawnItemType>(m.name.substr(5)))
      return "Maps/PropHunt.json: markers: '" + m.name + "' names no catalogue kind";
  }
  if (hunt == 0) return "Maps/PropHunt.json: markers: no \"HuntSpawn\" point";
  if (prop == 0) return "Maps/PropHunt.json: markers: no \"PropSpawn\" point";
  return {};
}

}  // namespace

void RegisterPropHunt(PropHuntContent content) {
  Content() = std::move(content);
  UIManager::RegisterScreen<PopupSelectSidePropHunt>();
  UIManager::RegisterScreen<PopupTutPropHunt>();
  UIManager::RegisterScreen<UIPropHunt>();
  UIManager::RegisterScreen<UIWinPropHunt>();
  UIManager::RegisterScreen<UILosePropHunt>();
  MapBuilder::MapBehaviour b;
  b.build = [](eng::GameObject& root, const MapLayout&) {
    auto* c = root.AddComponent<PropHuntController>();
    // Called when a map root is built, not at registration, so no template is made before it is
    // needed.
    c->mapTemplate = FieldTemplate();
  };
  b.validate = ValidateField;
  MapBuilder::RegisterMapBehaviour(MapType::PropHunt, std::move(b));
}

// Builds the prop player as two separate roots, the body with its creature and the camera rig,
// wires them together and hands the body to the game manager. Both roots are returned switched
// off, so whoever starts the prop side has to activate them.
eng::GameObject* SetupPropPlayer(eng::Scene& scene) {
  scene.BeginConstruction();
  eng::GameObject* root = scene.CreateGameObject("PlayerProp");
  root->SetTag("Player");
  auto* body = root->AddComponent<PropPlayer>();
  body->hp = 100;
  auto* hide = root->AddComponent<HideChar>();
  body->hideChar = hide;
  eng::GameObject* creature = scene.CreateGameObject("Creature", &root->transform());
  if (Content().buildModel) Content().buildModel(*creature, kCreature);
  creature->SetLayerRecursively(HuntObjectLayer());
  auto* cc = creature->AddComponent<eng::CharacterController>();
  FitController(*creature, *cc);
  cc->SetEnabled(false);
  creature->AddComponent<HideObj>();
  hide->Character = creature;
  // The player starts undisguised: currentObject equal to Character is what the disguise query
  // reports as "none".
  hide->currentObject = creature;
  hide->aimMask = eng::Layers::Bit(HideObjectLayer());
  auto mat = std::make_shared<eng::Material>();
  mat->color = eng::Color(1.f, 0.85f, 0.2f, 0.55f);
  hide->selectionEffectMaterial = mat;

  // The orbit camera: rig → pivot → camera, active while the body is.
  eng::GameObject* rig = scene.CreateGameObject("PropCameraRig");
  eng::GameObject* pivot = scene.CreateGameObject("Pivot", &rig->transform());
  eng::GameObject* camGo = scene.CreateGameObject("Prop Camera", &pivot->transform());
  camGo->SetTag("MainCamera");
  auto* cam = camGo->AddComponent<eng::Camera>();
  cam->fieldOfView = 70;
  // Draws all layers except "FirstPerson", whose bit is cleared from the full mask.
  cam->cullingMask = eng::Layers::kAll & ~eng::Layers::Bit(eng::Layers::NameToLayer("FirstPerson"));
  auto* handler = rig->AddComponent<CameraHandler>();
  handler->pivot = pivot;
  handler->cameraNode = camGo;
  handler->IgnoreLayer = eng::Layers::Bit(HuntObjectLayer()) | eng::Layers::Bit(HideObjectLayer()) |
                         eng::Layers::Bit(eng::Layers::NameToLayer("Ignore Raycast"));
  // Without a UI manager at this moment the look pad is left unset.
  if (UIManager* ui = UIManager::Ins()) handler->lookpad = ui->LookPad();
  hide->cameraHandler = handler;
  hide->CameraNode = camGo;
  body->cameraFollow = rig;
  rig->SetActive(false);
  root->SetActive(false);
  scene.EndConstruction();
  if (GameManager* gm = GameManager::Ins()) {
    // The previous body is destroyed before the handle is overwritten, since the handle is how it
    // is reached here.
    if (eng::GameObject* old = gm->playerProp.Get()) scene.DestroyImmediate(old);
    gm->playerProp = root;
  }
  return root;
}

void MakeHuntPlayer(eng::GameObject& body, std::function<void()> refillAmmunition) {
  auto* hunter = body.GetComponent<HuntPlayer>();
  // An existing component is reused, so a repeated call adds no second set of event subscriptions
  // and only replaces the callback.
  if (!hunter) hunter = body.AddComponent<HuntPlayer>();
  hunter->refillAmmunition = std::move(refillAmmunition);
}

namespace {
std::optional<std::string> CountByState(const ScriptRunner::Args& a, bool hunters) {
  PropHuntController* c = PropHuntController::Live();
  // Stays 0 without a controller, so the query still answers with a number. Hunters count while
  // active in the hierarchy, props while not dead; a first argument narrows the count to the state
  // of that name.
  int n = 0;
  if (c) {
    if (hunters) {
      for (auto& h : c->hunts)
        if (AIHunt* x = h.Get(); x && x->gameObject()->ActiveInHierarchy() && (a.empty() || x->StateName() == a[0])) ++n;
    } else {
      for (auto& p : c->props)
        if (AIProp* x = p.Get(); x && !x->IsDead() && (a.empty() || x->StateName() == a[0])) ++n;
    }
  }
  return std::to_string(n);
}
}  // namespace

void RegisterPropHuntScriptCommands() {
  // The queries look everything up when asked, so they can be registered before any map or player
  // exists.
  ScriptRunner::RegisterQuery("prophunt.side", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    PropHuntController* c = PropHuntController::Live();
    return c ? (c->isHunt ? "hunt" : "prop") : "none";
  });
  ScriptRunner::RegisterQuery("prophunt.count", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    UIPropHunt* hud = UIPropHunt::Live();
    return std::to_string(hud ? hud->currentCount : 0);
  });
  // Unlike the others, these two read an optional argument: none counts players in every state.
  ScriptRunner::RegisterQuery("prophunt.props", -1, [](const ScriptRunner::Args& a) { return CountByState(a, false); });
  ScriptRunner::RegisterQuery("prophunt.hunters", -1, [](const ScriptRunner::Args& a) { return CountByState(a, true); });
  ScriptRunner::RegisterQuery("prophunt.result", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    UIManager* ui = UIManager::Ins();
    if (ui && ui->IsOpened<UIWinPropHunt>()) return std::string("won");
    if (ui && ui->IsOpened<UILosePropHunt>()) return std::string("lost");
    return std::string("none");
  });
  ScriptRunner::RegisterQuery("prophunt.hovered", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    GameManager* gm = GameManager::Ins();
    // Each step of the chain passes nullptr on, so a missing manager, body or component ends as
    // "none".
    eng::GameObject* body = gm ? gm->playerProp.Get() : nullptr;
    HideChar* h = body ? body->GetComponent<HideChar>() : nullptr;
    eng::GameObject* hovered = h ? h->_hoveredObject.Get() : nullptr;
    return hovered ? hovered->Name() : std::string("none");
  });
  ScriptRunner::RegisterQuery("prophunt.disguise", 0, [](const ScriptRunner::Args&) -> std::optional<std::string> {
    GameManager* gm = GameManager::Ins();
    eng::GameObject* body = gm ? gm->playerProp.Get() : nullptr;
    HideChar* h = body ? body->GetComponent<HideChar>() : nullptr;
    eng::GameObject* cur = h ? h->currentObject.Get() : nullptr;
    if (!cur || cur == h->Character.Get()) return std::string("none");
    HideObj* obj = cur->GetComponent<HideObj>();
    // The template's name gives the kind, and the object's own name is the fallback. A template
    // called "PropHuntHideX" is answered as "X"; a name without the prefix is returned whole.
    std::string name = obj && obj->sourceTemplate ? obj->sourceTemplate->name : cur->Name();
    const std::string prefix = "PropHuntHide";
    return name.rfind(prefix, 0) == 0 ? name.substr(prefix.size()) : name;
  });
}
