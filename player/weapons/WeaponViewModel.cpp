/*
 * Builds the weapon model seen in first person from coloured boxes and cylinders.
 * AddWeaponViewModel maps the weapon type to a family, BuildModel assembles that family's parts
 * into one mesh, and the result hangs under the weapon slot, scaled down about the muzzle. Part
 * positions are given as distances back from the muzzle, so models of different length share the
 * same muzzle point. Colours go into the mesh itself, which lets the models share one white
 * material; the tool gun's screen is a separate object because its colour changes during play.
 */
#include "player/weapons/WeaponViewModel.h"

#include "player/weapons/ToolGunImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

using eng::Color;
using eng::Vec3;

const Color kMetal{0.22f, 0.23f, 0.26f}, kDark{0.12f, 0.12f, 0.14f}, kWood{0.45f, 0.3f, 0.18f};
const Color kGlove{0.16f, 0.16f, 0.17f}, kSleeve{0.25f, 0.32f, 0.22f};

// The muzzle of every slot is at (0.12, -0.1, 0.6): models are built around that line.
constexpr float kX = 0.12f, kY = -0.1f, kMuzzleZ = 0.6f;

// One silhouette per family; the weapon type then varies a colour or a thickness within it.
enum class Family { Rifle, Pistol, Shotgun, Smg, Sniper, Launcher, Device, Melee };

Family FamilyOf(WeaponType t) {
  switch (t) {
    case WeaponType::AR01:
    case WeaponType::AR02:
    case WeaponType::AR03: return Family::Rifle;
    case WeaponType::Handgun01:
    case WeaponType::Handgun02:
    case WeaponType::Handgun03:
    case WeaponType::Handgun04: return Family::Pistol;
    case WeaponType::Shotgun01: return Family::Shotgun;
    case WeaponType::SMG01:
    case WeaponType::SMG02:
    case WeaponType::SMG03:
    case WeaponType::SMG04:
    case WeaponType::SMG05: return Family::Smg;
    case WeaponType::Sniper01:
    case WeaponType::Sniper02:
    case WeaponType::Sniper03: return Family::Sniper;
    case WeaponType::GL01:
    case WeaponType::RL01:
    case WeaponType::Stinger: return Family::Launcher;
    case WeaponType::Crowbar: return Family::Melee;
    // Takes the special guns and any type not listed above, so a newly added weapon type still
    // gets a model: a device in DeviceColor's fallback grey.
    default: return Family::Device;
  }
}

// The device guns tell themselves apart by colour.
Color DeviceColor(WeaponType t) {
  switch (t) {
    case WeaponType::SpawnGun: return {0.2f, 0.55f, 0.95f};
    case WeaponType::ToolGun: return {0.35f, 0.8f, 0.45f};
    case WeaponType::FlameThrower: return {0.9f, 0.35f, 0.15f};
    case WeaponType::WaterGun: return {0.2f, 0.7f, 0.95f};
    case WeaponType::PortalGun: return {0.95f, 0.6f, 0.15f};
    case WeaponType::BalloonGun: return {0.95f, 0.35f, 0.6f};
    case WeaponType::WormThumper: return {0.75f, 0.6f, 0.3f};
    case WeaponType::IceGun: return {0.6f, 0.9f, 1.0f};
    default: return {0.6f, 0.6f, 0.65f};
  }
}

// Collects the parts of one model. The box and cylinder are created on first use and kept in
// statics, so the references here stay valid and further models reuse the same two meshes.
struct Parts {
  eng::ModelBuilder mb;
  const eng::Mesh& box = *Box();
  const eng::Mesh& cyl = *Cyl();
  static const eng::MeshPtr& Box() {
    static eng::MeshPtr m = eng::Mesh::Box();
    return m;
  }
  static const eng::MeshPtr& Cyl() {
    static eng::MeshPtr m = eng::Mesh::Cylinder(10);
    return m;
  }
  /// A box whose front face ends `back` units behind the muzzle.
  void Block(Vec3 size, float back, Color c, Vec3 off = Vec3(0)) {
    // The rifle body, 0.42 long with back 0.18, is centred at 0.6 - 0.18 - 0.21 = 0.21 and spans z
    // 0.42 down to 0. The offset is added afterwards, so a z offset shifts the front face as well.
    mb.Add(box, Vec3(kX, kY, kMuzzleZ - back - size.z * 0.5f) + off, size, c);
  }
  /// A barrel along +Z ending at the muzzle (cylinder meshes are 2 tall along Y).
  void Barrel(float length, float diameter, Color c, Vec3 off = Vec3(0)) {
    // The mesh is 2 tall, so half the length is the right scale: 0.18 gives 0.09, which makes a
    // barrel 0.18 long. The 90 degree turn about X lays its height along Z, which is why the
    // length goes into the Y scale.
    mb.Add(cyl, Vec3(kX, kY, kMuzzleZ - length * 0.5f) + off, Vec3(diameter, length * 0.5f, diameter), c, Vec3(90, 0, 0));
  }
  // Distances run back from the muzzle to each hand. The sleeve follows the grip hand, 0.12
  // farther back and tilted down; a foreBack of 0 means a one-handed weapon and leaves out the
  // second glove.
  void Hands(float gripBack, float foreBack) {
    mb.Add(box, Vec3(kX, kY - 0.08f, kMuzzleZ - gripBack), Vec3(0.07f, 0.09f, 0.09f), kGlove);
    mb.Add(box, Vec3(kX + 0.02f, kY - 0.14f, kMuzzleZ - gripBack - 0.12f), Vec3(0.08f, 0.08f, 0.26f), kSleeve, Vec3(-25, 0, 0));
    if (foreBack > 0)
      mb.Add(box, Vec3(kX - 0.02f, kY - 0.06f, kMuzzleZ - foreBack), Vec3(0.08f, 0.07f, 0.1f), kGlove);
  }
};

// The switch has no default, so a new family needs its own case here, or its weapons get a mesh
// without parts.
eng::MeshPtr BuildModel(WeaponType type) {
  Parts p;
  switch (FamilyOf(type)) {
    case Family::Rifle:
      p.Barrel(0.18f, 0.025f, kDark);
      // The parts are chained by their back distances: the barrel takes 0 to 0.18, this body 0.18
      // to 0.60, and the stock starts at 0.60. Changing one length means moving what lies behind
      // it.
      p.Block({0.06f, 0.09f, 0.42f}, 0.18f, kMetal);
      p.Block({0.04f, 0.12f, 0.06f}, 0.32f, kDark, {0, -0.09f, 0});  // magazine
      p.Block({0.05f, 0.08f, 0.2f}, 0.6f, type == WeaponType::AR02 ? kWood : kDark, {0, -0.01f, 0});  // stock
      p.Hands(0.48f, 0.24f);
      break;
    case Family::Pistol:
      // Back is 0, so the slide itself reaches the muzzle and no barrel is needed.
      p.Block({0.045f, 0.06f, 0.2f}, 0.0f, kMetal);
      p.Block({0.04f, 0.1f, 0.05f}, 0.14f, kDark, {0, -0.07f, 0});  // grip
      p.Hands(0.16f, 0);
      break;
    case Family::Shotgun:
      // The barrel runs over the pump and 0.05 into the body, which starts at 0.45. The body ends
      // at 0.67 and the stock begins at 0.66; such small overlaps keep gaps from showing at the
      // joints.
      p.Barrel(0.5f, 0.03f, kDark);
      p.Block({0.05f, 0.05f, 0.14f}, 0.12f, kWood, {0, -0.035f, 0});  // pump
      p.Block({0.06f, 0.08f, 0.22f}, 0.45f, kMetal);
      p.Block({0.05f, 0.09f, 0.22f}, 0.66f, kWood, {0, -0.02f, 0});
      p.Hands(0.56f, 0.2f);
      break;
    case Family::Smg:
      p.Barrel(0.1f, 0.025f, kDark);
      p.Block({0.06f, 0.09f, 0.28f}, 0.1f, kMetal);
      p.Block({0.035f, 0.14f, 0.05f}, 0.2f, kDark, {0, -0.1f, 0});
      p.Hands(0.32f, 0.16f);
      break;
    case Family::Sniper:
      p.Barrel(0.35f, 0.022f, kDark);
      p.Block({0.06f, 0.08f, 0.4f}, 0.35f, type == WeaponType::Sniper02 ? kWood : kMetal);
      // The z offset moves the scope's front end 0.42 behind the muzzle, so it covers 0.42 to
      // 0.64, above a body that spans 0.35 to 0.75.
      p.Barrel(0.22f, 0.05f, kDark, {0, 0.08f, -0.42f});  // scope
      p.Block({0.05f, 0.09f, 0.24f}, 0.75f, kDark, {0, -0.02f, 0});
      p.Hands(0.62f, 0.4f);
      break;
    case Family::Launcher:
      // One long tube serves the three launchers: GL01 is thinner and the Stinger is green. The
      // offset lifts the tube off the muzzle line, leaving room for the grip and hands below.
      p.Barrel(0.9f, type == WeaponType::GL01 ? 0.08f : 0.12f, type == WeaponType::Stinger ? Color(0.3f, 0.36f, 0.25f) : kMetal, {0.02f, 0.04f, 0});
      p.Block({0.05f, 0.1f, 0.06f}, 0.4f, kDark, {0, -0.08f, 0});
      p.Hands(0.42f, 0.2f);
      break;
    case Family::Device: {
      Color c = DeviceColor(type);
      p.Block({0.09f, 0.11f, 0.3f}, 0.06f, c);
      // A darker shade of the body colour, at 60 percent, so the nozzle stands out on any device.
      p.Barrel(0.08f, 0.06f, Color(c.r * 0.6f, c.g * 0.6f, c.b * 0.6f));
      p.Block({0.05f, 0.05f, 0.12f}, 0.12f, Color(1, 1, 1), {0, 0.08f, 0});  // glowing strip
      p.Block({0.045f, 0.1f, 0.05f}, 0.26f, kDark, {0, -0.09f, 0});
      p.Hands(0.28f, 0.14f);
      break;
    }
    case Family::Melee:
      // Added straight to the builder because Block cannot tilt a part. The shaft leans by -20
      // degrees and the short piece at its top by 40, which forms the hook.
      p.mb.Add(p.box, Vec3(kX, kY + 0.05f, kMuzzleZ - 0.25f), Vec3(0.03f, 0.03f, 0.6f), Color(0.75f, 0.12f, 0.1f), Vec3(-20, 0, 0));
      p.mb.Add(p.box, Vec3(kX, kY + 0.16f, kMuzzleZ + 0.02f), Vec3(0.03f, 0.03f, 0.1f), Color(0.75f, 0.12f, 0.1f), Vec3(40, 0, 0));
      p.Hands(0.5f, 0);
      break;
  }
  return p.mb.Build();
}

}  // namespace

// Adds a new child on each call and does not look for an earlier one, so call it once per slot; a
// second call would draw two models over each other.
void AddWeaponViewModel(eng::GameObject& weaponSlot, WeaponType type) {
  // White leaves the mesh's own colours unchanged. It is shared by the view models, so tinting it
  // would tint them all.
  static const eng::MaterialPtr kVertexColour = std::make_shared<eng::Material>(eng::Color::White(), "WeaponView");
  eng::GameObject* view = weaponSlot.GetScene()->CreateGameObject("ViewModel", &weaponSlot.transform());
  // Built at full size around the muzzle, shown smaller about it so it sits low in the corner.
  constexpr float kScale = 0.55f;
  view->transform().SetLocalScale(eng::Vec3(kScale));
  // Scaling alone would pull the muzzle towards the slot's origin; adding 0.45 of its position
  // puts it back. For z: 0.6 * 0.55 = 0.33, plus 0.6 * 0.45 = 0.27, gives 0.6 again. The last term
  // then moves the whole model 0.03 sideways and 0.03 down.
  view->transform().SetLocalPosition(Vec3(kX, kY, kMuzzleZ) * (1 - kScale) + Vec3(0.03f, -0.03f, 0));
  auto* r = view->AddComponent<eng::MeshRenderer>(BuildModel(type), kVertexColour);
  r->castShadows = false;
  if (type == WeaponType::ToolGun) {
    // The screen on the gun's left side, tinted with the chosen syringe's colour.
    eng::GameObject* screen = weaponSlot.GetScene()->CreateGameObject("ToolGunScreen", &view->transform());
    // The gun body is 0.045 wide to each side and the screen 0.012 thick, so at 0.05 its inner
    // face sinks 0.001 into the body and the rest stands out. As a child of the view it is scaled
    // along with the gun.
    screen->transform().SetLocalPosition(Vec3(kX - 0.05f, kY + 0.02f, kMuzzleZ - 0.2f));
    // Needs a material of its own: ToolGunImage writes the colour into the renderer's first
    // material, and with the shared one each weapon would change colour. It starts in the tool
    // gun's device colour.
    auto* sr = screen->AddComponent<eng::MeshRenderer>(
        eng::Mesh::Box(Vec3(0.012f, 0.06f, 0.12f)), std::make_shared<eng::Material>(eng::Color(0.35f, 0.8f, 0.45f), "ToolGunScreen"));
    sr->castShadows = false;
    // The renderer is added before this component because ToolGunImage looks for one on its own
    // object when screenImage is still unset in Awake.
    screen->AddComponent<ToolGunImage>()->screenImage = sr;
  }
}
