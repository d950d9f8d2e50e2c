/*
 * Makes one picture per spawn type and keeps it. When a GL renderer can be had, the type's model
 * is built in a private studio scene, photographed and cut out of its background; otherwise a
 * coloured tile with initials stands in. SpawnIcon is the way in and fills the cache on first
 * request, and the contact sheet goes through it too. Renderer, studio, cache and the chosen mode
 * live in one shared state, which stays as it is until ClearSpawnIcons resets it.
 */
#include "sandbox/models/SpawnIcons.h"

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>

#include "core/data/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Billboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "sandbox/models/SpawnModels.h"

using eng::Color;
using eng::Vec2;
using eng::Vec3;

namespace {

// The studio's background; pixels of exactly this colour become transparent afterwards (the
// GL target keeps no alpha of its own).
constexpr Color kKey{0.82f, 0.86f, 0.9f, 1};

// Members are destroyed in reverse order, so the studio goes before the renderer declared above
// it. ClearSpawnIcons keeps that order for these two.
struct IconState {
  std::map<SpawnItemType, eng::ImagePtr> cache;
  std::unique_ptr<eng::Renderer> ownRenderer;  // made when the game has no GL renderer
  std::unique_ptr<eng::Scene> studio;          // a private scene holding one model at a time
  int mode = -1;                               // -1 undecided, 0 placeholders, 1 rendered
};

IconState& S() {
  static IconState s;
  return s;
}

// Prefers the game's own renderer if it is a real one, then an off-screen renderer made earlier,
// and creates one only as a last resort. Returns nullptr when that failed; mode 0 remembers the
// failure, so the creation is not tried again on every call.
eng::Renderer* IconRenderer() {
  IconState& s = S();
  eng::Renderer* active = eng::Renderer::Active();
  if (active && !active->IsNull()) return active;
  if (s.ownRenderer) return s.ownRenderer.get();
  if (s.mode == 0) return nullptr;
  std::string err;
  s.ownRenderer = eng::Renderer::CreateOffscreen(kSpawnIconSize, kSpawnIconSize, &err, 4);
  if (active) active->MakeActive();  // the game's captures keep going through its own renderer
  if (!s.ownRenderer) {
    s.mode = 0;
    eng::Log::Info("spawn icons: no off-screen GL context (" + err + "), entry pictures are placeholders");
    return nullptr;
  }
  return s.ownRenderer.get();
}

// White stands for "no tint" when the data manager does not exist yet or has no entry for the
// type.
Color TintOf(SpawnItemType type) {
  if (!DataManager::Exists()) return Color::White();
  const SpawnItemStat* stat = DataManager::Ins()->SpawnItemData().GetSpawnItemStat(type);
  return stat ? stat->Color : Color::White();
}

// Bounds of everything the model draws, in world space.
bool ModelBounds(eng::GameObject& root, Vec3& mn, Vec3& mx) {
  // The first box replaces the caller's values instead of growing them. A model that draws nothing
  // returns false and leaves mn and mx untouched, so Render falls back on the unit cube it put
  // there.
  bool any = false;
  auto grow = [&](Vec3 a, Vec3 b) {
    if (!any) mn = a, mx = b;
    mn = glm::min(mn, a);
    mx = glm::max(mx, b);
    any = true;
  };
  for (eng::MeshRenderer* mr : root.GetComponentsInChildren<eng::MeshRenderer>()) {
    const eng::Bounds b = mr->WorldBounds();
    grow(b.min, b.max);
  }
  for (eng::Billboard* bb : root.GetComponentsInChildren<eng::Billboard>()) {
    // The picture's centre sits above or below its position by where its pivot is.
    const Vec2 pivot = bb->sprite.Empty() ? Vec2(0.5f) : bb->sprite.Pivot();
    const Vec3 p = bb->transform().Position() + Vec3(0, (0.5f - pivot.y) * bb->size.y, 0);
    // A billboard can turn, so it gets the same extent in x and z, cut to 0.6 of the half side. A
    // 2.4 square picture counts as 1.44 wide and deep and 2.4 high.
    const float r = std::max(bb->size.x, bb->size.y) * 0.5f;
    grow(p - Vec3(r * 0.6f, r, r * 0.6f), p + Vec3(r * 0.6f, r, r * 0.6f));
  }
  return any;
}

eng::ImagePtr Render(SpawnItemType type, eng::Renderer& renderer) {
  IconState& s = S();
  // Built once and reused: camera and light stay, and only the model changes from icon to icon.
  if (!s.studio) {
    s.studio = std::make_unique<eng::Scene>("SpawnIconStudio");
    eng::RenderSettings& rs = s.studio->System<eng::RenderSettings>();
    rs.fog = false;
    rs.ambientColor = {0.62f, 0.64f, 0.7f, 1};
    eng::GameObject* sun = s.studio->CreateGameObject("Sun");
    sun->transform().SetRotation(eng::LookRotation(glm::normalize(Vec3(0.4f, -0.8f, -0.5f))));
    sun->AddComponent<eng::Light>()->shadows = false;
    eng::GameObject* cam = s.studio->CreateGameObject("IconCamera");
    auto* c = cam->AddComponent<eng::Camera>();
    c->clearFlags = eng::CameraClear::SolidColor;
    c->backgroundColor = kKey;
    c->fieldOfView = 30;
  }
  eng::Scene& scene = *s.studio;
  eng::GameObject* root = scene.CreateGameObject("IconModel");
  BuildSpawnModel(*root, type, TintOf(type));
  Vec3 mn(-0.5f), mx(0.5f);
  ModelBounds(*root, mn, mx);
  const Vec3 centre = (mn + mx) * 0.5f;
  // Half the box's diagonal, the radius of a sphere around the model. The floor of 0.05 keeps the
  // camera distance above zero for an empty box.
  const float radius = std::max(0.05f, glm::length(mx - mn) * 0.5f);
  auto* cam = scene.Find("IconCamera")->GetComponent<eng::Camera>();
  // The sine gives the distance at which the sphere just touches the sides of the view cone. At 30
  // degrees that is radius / sin 15 = 3.86 radii, or 3.94 with the 2 percent margin; the clip
  // planes then lie two radii to either side of the centre.
  const float dist = radius / std::sin(glm::radians(cam->fieldOfView * 0.5f)) * 1.02f;
  cam->nearClip = std::max(0.01f, dist - radius * 2);
  cam->farClip = dist + radius * 2;
  // A three-quarter view from the front right, a little above.
  cam->transform().SetPosition(centre + glm::normalize(Vec3(0.75f, 0.55f, 1.0f)) * dist);
  cam->transform().LookAt(centre);
  auto img = std::make_shared<eng::Image>();
  // A failed or empty capture gives nullptr, but the function runs on so that the model is still
  // removed from the studio.
  if (!renderer.Capture(*cam, kSpawnIconSize, kSpawnIconSize, *img) || img->Empty()) img.reset();
  if (img) {
    // The key colour is rounded to bytes as 0.82 * 255 = 209, and each channel may be off by one,
    // so red from 208 to 210 matches. Only alpha is changed.
    const uint8_t kr = uint8_t(kKey.r * 255 + 0.5f), kg = uint8_t(kKey.g * 255 + 0.5f), kb = uint8_t(kKey.b * 255 + 0.5f);
    std::vector<uint8_t>& px = img->MutablePixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4)
      if (std::abs(px[i] - kr) <= 1 && std::abs(px[i + 1] - kg) <= 1 && std::abs(px[i + 2] - kb) <= 1) px[i + 3] = 0;
  }
  // Must be gone at once, or the next icon would show this model as well.
  scene.DestroyImmediate(root);
  return img;
}

// A 3 x 5 pixel font for the placeholder initials (A-Z, 0-9), rows top first.
const char* Glyph(char ch) {
  // Each string is five rows of three pixels, read as g[row * 3 + column]. The A is 010, 101, 111,
  // 101, 101.
  static const char* letters[26] = {
      "010101111101101", "110101110101110", "011100100100011", "110101101101110", "111100110100111",
      "111100110100100", "011100101101011", "101101111101101", "111010010010111", "001001001101010",
      "101101110101101", "100100100100111", "101111111101101", "110101101101101", "010101101101010",
      "110101110100100", "010101101111011", "110101110101101", "011100010001110", "111010010010010",
      "101101101101111", "101101101101010", "101101111111101", "101101010101101", "101101010010010",
      "111001010100111"};
  static const char* digits[10] = {"111101101101111", "010110010010111", "110001010100111", "110001010001110",
                                   "101101111001001", "111100110001110", "011100111101111", "111001010010010",
                                   "111101111101111", "111101111001110"};
  if (ch >= 'A' && ch <= 'Z') return letters[ch - 'A'];
  if (ch >= 'a' && ch <= 'z') return letters[ch - 'a'];
  if (ch >= '0' && ch <= '9') return digits[ch - '0'];
  return nullptr;
}

}  // namespace

// Settles the mode on the first call and then repeats that answer until ClearSpawnIcons.
bool SpawnIconsRendered() {
  if (S().mode < 0) S().mode = IconRenderer() ? 1 : 0;
  return S().mode == 1;
}

eng::ImagePtr SpawnIconPlaceholder(SpawnItemType type) {
  auto img = std::make_shared<eng::Image>(kSpawnIconSize, kSpawnIconSize, Color::Clear());
  const int n = kSpawnIconSize;
  // A tile whose colour follows the kind's family.
  static const Color family[] = {{0.35f, 0.5f, 0.75f}, {0.6f, 0.45f, 0.7f}, {0.45f, 0.6f, 0.4f},
                                 {0.7f, 0.6f, 0.45f}, {0.75f, 0.4f, 0.35f}, {0.5f, 0.55f, 0.6f}};
  // The family's number is used directly as an index, so a new family needs its own colour in the
  // table.
  const Color tile = family[int(FamilyOf(type))];
  for (int y = 6; y < n - 6; ++y)
    for (int x = 6; x < n - 6; ++x) img->SetPixel(x, y, tile);
  // Initials: the capital letters and digits of the label, at most three.
  std::string initials;
  const std::string label = eng::EnumName(type);
  // The first character counts whenever it has a glyph, and a run of digits gives only its first
  // digit. "Kitchen1" becomes K1, and "BaseWallWindowLow" stops at BWW.
  for (size_t i = 0; i < label.size() && initials.size() < 3; ++i)
    if ((label[i] >= 'A' && label[i] <= 'Z') || (i == 0 && Glyph(label[i])) || (label[i] >= '0' && label[i] <= '9' && (i == 0 || !(label[i - 1] >= '0' && label[i - 1] <= '9'))))
      initials += label[i];
  const int px = 8, gw = 3 * px, gap = px;
  // Three initials take 3 * 24 + 2 * 8 = 88 pixels. With none the total is negative, but the loop
  // below then draws nothing.
  const int total = int(initials.size()) * gw + (int(initials.size()) - 1) * gap;
  int x0 = (n - total) / 2;
  const int y0 = (n - 5 * px) / 2;
  for (char ch : initials) {
    if (const char* g = Glyph(ch))
      for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
          if (g[r * 3 + c] == '1')
            for (int dy = 0; dy < px; ++dy)
              for (int dx = 0; dx < px; ++dx) img->SetPixel(x0 + c * px + dx, y0 + r * px + dy, Color::White());
    x0 += gw + gap;
  }
  return img;
}

eng::ImagePtr SpawnIcon(SpawnItemType type) {
  IconState& s = S();
  // A map reference stays valid while other keys are added, so the slot can be filled after
  // rendering. Placeholders are stored too, so a failed render is not repeated for each request.
  eng::ImagePtr& slot = s.cache[type];
  if (slot) return slot;
  if (SpawnIconsRendered())
    if (eng::Renderer* r = IconRenderer()) slot = Render(type, *r);
  if (!slot) slot = SpawnIconPlaceholder(type);
  return slot;
}

eng::Image SpawnIconContactSheet() {
  const auto& entries = eng::EnumEntries<SpawnItemType>();
  // Adding cols - 1 rounds up: 40 entries need (40 + 15) / 16 = 3 rows.
  const int cols = 16, rows = (int(std::size(entries)) + cols - 1) / cols, n = kSpawnIconSize;
  eng::Image sheet(cols * n, rows * n, Color(0.8f, 0.82f, 0.85f, 1));
  int i = 0;
  for (const auto& e : entries) {
    eng::ImagePtr icon = SpawnIcon(e.value);
    const int ox = (i % cols) * n, oy = (i / cols) * n;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x) {
        // Blends the icon over the sheet by its alpha, so cut-out pixels show the sheet's grey and
        // the result is opaque.
        const Color c = icon->GetPixel(x, y), bg = sheet.GetPixel(ox + x, oy + y);
        sheet.SetPixel(ox + x, oy + y, Color(bg.r + (c.r - bg.r) * c.a, bg.g + (c.g - bg.g) * c.a, bg.b + (c.b - bg.b) * c.a, 1));
      }
    ++i;
  }
  return sheet;
}

// Icons already handed out live on through their shared pointers. The mode returns to undecided,
// so the next request looks for a renderer again.
void ClearSpawnIcons() {
  IconState& s = S();
  s.cache.clear();
  s.studio.reset();
  s.ownRenderer.reset();
  s.mode = -1;
}
