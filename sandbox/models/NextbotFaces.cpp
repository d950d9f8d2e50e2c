/*
 * Paints the nextbots' faces in code and derives their cries from the same table of features.
 * SpecOf picks skin, eyes, mouth and extra for a type; DrawFace paints them through Canvas,
 * DrawBurned and DrawWet rework a copy, and VoiceOf reads the spec for the sound. Catalogue names
 * are parsed back into a type and a look by two lookups, which RegisterNextbotContent hands to
 * NextbotContent. Pictures are cached in static maps without a lock and handed out as shared
 * pointers, so call from one thread at a time and do not edit a returned image.
 */
#include "sandbox/models/NextbotFaces.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "core/data/NextbotContent.h"
#include "engine/audio/CrySynth.h"
#include "engine/core/EnumTable.h"
#include "engine/core/Scene.h"
#include "engine/render/Billboard.h"
#include "sandbox/models/ModelKit.h"

using eng::Color;

namespace {

// DrawFace uses absolute coordinates made for 128 pixels, so changing this alone would shift the
// face off centre instead of scaling it.
constexpr int kSize = 128;

// Paints filled shapes onto an image it holds by reference, so the image must outlive it. A later
// shape covers an earlier one, which makes the order of calls the stacking order. All shapes end
// in Put, which does the clipping, so they may overrun the edges.
class Canvas {
 public:
  explicit Canvas(eng::Image& img) : img_(img) {}
  // Tests pixel centres, hence the 0.5. With cx 64 and rx 4, pixel 60 gives -0.875 and is inside,
  // pixel 59 gives -1.125 and is not. The loop reaches one pixel further each way because int()
  // drops the fraction. Both radii must be above zero, as they are divisors.
  void Ellipse(float cx, float cy, float rx, float ry, Color c) {
    for (int y = int(cy - ry) - 1; y <= int(cy + ry) + 1; ++y)
      for (int x = int(cx - rx) - 1; x <= int(cx + rx) + 1; ++x) {
        const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
        if (dx * dx + dy * dy <= 1) Put(x, y, c);
      }
  }
  // The far edges are exclusive: x from 18 to 110 fills columns 18 to 109.
  void Rect(float x0, float y0, float x1, float y1, Color c) {
    for (int y = int(y0); y < int(y1); ++y)
      for (int x = int(x0); x < int(x1); ++x) Put(x, y, c);
  }
  // Stamps discs of diameter w along the segment, no more than a pixel apart on the longer axis,
  // so the ends are round and reach w / 2 past the end points. From (0, 0) to (10, 4), n is 11 and
  // 12 discs are drawn. The + 1 also keeps n from being zero when both ends coincide.
  void Line(float x0, float y0, float x1, float y1, float w, Color c) {
    const int n = int(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
    for (int i = 0; i <= n; ++i) {
      const float t = float(i) / float(n);
      Ellipse(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, w * 0.5f, w * 0.5f, c);
    }
  }
  // Works out on which side of each edge a pixel centre lies. Inside, the three signs agree; a
  // zero means the centre is on an edge and counts as inside. Either winding works, so DrawFace
  // can mirror a triangle without reordering its corners.
  void Triangle(float ax, float ay, float bx, float by, float cx, float cy, Color c) {
    const int minX = int(std::min({ax, bx, cx})), maxX = int(std::max({ax, bx, cx}));
    const int minY = int(std::min({ay, by, cy})), maxY = int(std::max({ay, by, cy}));
    for (int y = minY; y <= maxY; ++y)
      for (int x = minX; x <= maxX; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float d1 = (px - bx) * (ay - by) - (ax - bx) * (py - by);
        const float d2 = (px - cx) * (by - cy) - (bx - cx) * (py - cy);
        const float d3 = (px - ax) * (cy - ay) - (cx - ax) * (py - ay);
        const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) Put(x, y, c);
      }
  }

 private:
  void Put(int x, int y, Color c) {
    if (x >= 0 && y >= 0 && x < img_.Width() && y < img_.Height()) img_.SetPixel(x, y, c);
  }
  eng::Image& img_;
};

enum class Eyes { Round, Wide, Angry, Closed, Wink, Tiny, Spiral, Hollow, Sad, Cross };
enum class Mouth { Grin, Scream, Flat, Smirk, Frown, Open, Teeth, Tongue, O, Zigzag, Drool, None, Beak };
// DrawFace paints Petals, CatEars, DogEars, Horns and Spikes before the head, so the head hides
// their roots; the others go on top of it.
enum class Extra { None, CatEars, DogEars, Horns, Petals, Crack, Tears, Hat, Stitches, Nose, Spikes, Dots };

struct FaceSpec {
  Color skin;
  Eyes eyes;
  Mouth mouth;
  Extra extra = Extra::None;
  bool square = false;  // a square head (robots, boxes)
};

// The feature table for both picture and sound: VoiceOf takes growl and breath from the eyes and
// mouth, so editing a row can change the cry as well. A type without a row gets the plain pale
// face after the switch.
FaceSpec SpecOf(NextbotType t) {
  using N = NextbotType;
  const Color pale{0.96f, 0.92f, 0.85f}, yellow{1, 0.85f, 0.3f};
  switch (t) {
    case N::NextbotGrin01: return {pale, Eyes::Wide, Mouth::Grin};
    case N::NextbotScream01: return {{0.85f, 0.8f, 0.75f}, Eyes::Hollow, Mouth::Scream};
    case N::NextbotStare01: return {pale, Eyes::Wide, Mouth::Flat};
    case N::CustomNextbot: return {{0.6f, 0.6f, 0.62f}, Eyes::Tiny, Mouth::O, Extra::Dots};
    case N::NextbotSmirk01: return {{1, 0.8f, 0.65f}, Eyes::Round, Mouth::Smirk};
    case N::NextbotFrown01: return {{0.7f, 0.8f, 0.95f}, Eyes::Sad, Mouth::Frown};
    case N::NextbotWink01: return {yellow, Eyes::Wink, Mouth::Grin};
    case N::NextbotCry01: return {{0.75f, 0.85f, 1}, Eyes::Sad, Mouth::Frown, Extra::Tears};
    case N::NextbotLaugh01: return {yellow, Eyes::Closed, Mouth::Open};
    case N::NextbotRage01: return {{0.95f, 0.35f, 0.3f}, Eyes::Angry, Mouth::Teeth};
    case N::NextbotShock01: return {{0.9f, 0.95f, 0.8f}, Eyes::Wide, Mouth::O};
    case N::NextbotSleepy01: return {{0.8f, 0.75f, 0.95f}, Eyes::Closed, Mouth::Flat};
    case N::NextbotDrool01: return {{0.9f, 0.85f, 0.6f}, Eyes::Spiral, Mouth::Drool};
    case N::NextbotSneer01: return {{0.85f, 0.9f, 0.7f}, Eyes::Angry, Mouth::Smirk};
    case N::NextbotGasp01: return {{1, 0.75f, 0.8f}, Eyes::Round, Mouth::O};
    case N::NextbotPout01: return {{1, 0.7f, 0.75f}, Eyes::Sad, Mouth::Smirk, Extra::Nose};
    case N::NextbotGlare01: return {{0.55f, 0.5f, 0.6f}, Eyes::Angry, Mouth::Flat};
    case N::NextbotBlank01: return {{0.98f, 0.98f, 0.98f}, Eyes::Tiny, Mouth::None};
    case N::NextbotTongue01: return {{0.6f, 0.85f, 0.95f}, Eyes::Wink, Mouth::Tongue};
    case N::NextbotTeeth01: return {pale, Eyes::Wide, Mouth::Teeth};
    case N::NextbotSkull01: return {{0.92f, 0.9f, 0.82f}, Eyes::Hollow, Mouth::Teeth, Extra::Crack};
    case N::NextbotClown01: return {{0.98f, 0.98f, 0.98f}, Eyes::Cross, Mouth::Grin, Extra::Nose};
    case N::NextbotGhost01: return {{0.9f, 0.95f, 1, 0.9f}, Eyes::Hollow, Mouth::O};
    case N::NextbotGrin02: return {{0.55f, 0.9f, 0.55f}, Eyes::Angry, Mouth::Grin};
    case N::NextbotScream02: return {{0.6f, 0.55f, 0.8f}, Eyes::Wide, Mouth::Scream, Extra::Crack};
    case N::NextbotStare02: return {{0.95f, 0.6f, 0.35f}, Eyes::Tiny, Mouth::Flat, Extra::Dots};
    case N::NextbotRobot01: return {{0.65f, 0.7f, 0.75f}, Eyes::Tiny, Mouth::Zigzag, Extra::Horns, true};
    case N::NextbotCat01: return {{0.95f, 0.6f, 0.25f}, Eyes::Round, Mouth::Smirk, Extra::CatEars};
    case N::NextbotDog01: return {{0.75f, 0.55f, 0.35f}, Eyes::Round, Mouth::Tongue, Extra::DogEars};
    case N::NextbotFrog01: return {{0.4f, 0.75f, 0.3f}, Eyes::Wide, Mouth::Flat};
    case N::NextbotOwl01: return {{0.6f, 0.45f, 0.3f}, Eyes::Spiral, Mouth::Beak, Extra::CatEars};
    case N::NextbotMoon01: return {{0.85f, 0.88f, 0.95f}, Eyes::Closed, Mouth::Smirk, Extra::Dots};
    case N::NextbotSun01: return {{1, 0.78f, 0.15f}, Eyes::Round, Mouth::Grin, Extra::Petals};
    case N::NextbotPumpkin01: return {{0.95f, 0.5f, 0.1f}, Eyes::Angry, Mouth::Zigzag, Extra::Stitches};
    case N::NextbotDoll01: return {{0.98f, 0.85f, 0.85f}, Eyes::Hollow, Mouth::Smirk, Extra::Stitches};
    case N::NextbotMask01: return {{0.85f, 0.2f, 0.25f}, Eyes::Angry, Mouth::Teeth, Extra::Horns};
    case N::NextbotSnowman01: return {{0.97f, 0.98f, 1}, Eyes::Tiny, Mouth::Grin, Extra::Hat};
    case N::NextbotCactus01: return {{0.35f, 0.65f, 0.35f}, Eyes::Round, Mouth::Open, Extra::Spikes};
    case N::NextbotCamel01: return {{0.85f, 0.7f, 0.45f}, Eyes::Closed, Mouth::Smirk, Extra::DogEars};
    case N::NextbotScarecrow01: return {{0.9f, 0.8f, 0.5f}, Eyes::Cross, Mouth::Zigzag, Extra::Hat};
    case N::NextbotYeti01: return {{0.85f, 0.92f, 1}, Eyes::Angry, Mouth::Scream, Extra::Horns};
    case N::NextbotPenguin01: return {{0.2f, 0.22f, 0.28f}, Eyes::Round, Mouth::Beak};
    case N::NextbotSandstorm01: return {{0.8f, 0.65f, 0.4f}, Eyes::Spiral, Mouth::Scream, Extra::Dots};
  }
  return {pale, Eyes::Round, Mouth::Flat};
}

// Paints from back to front: rear extras, head, hat, eyes, tears and nose, mouth, then surface
// marks. Moving a step changes what covers what. The background starts clear, and whatever is not
// painted stays transparent.
eng::ImagePtr DrawFace(NextbotType type) {
  auto img = std::make_shared<eng::Image>(kSize, kSize, Color::Clear());
  Canvas c(*img);
  const FaceSpec f = SpecOf(type);
  const Color ink{0.08f, 0.07f, 0.08f}, white{1, 1, 1}, red{0.8f, 0.1f, 0.12f}, pink{0.95f, 0.45f, 0.55f};
  const float cx = 64, cy = 66;  // rows grow downwards
  // Extras behind the head.
  if (f.extra == Extra::Petals)
    for (int i = 0; i < 12; ++i) {
      // Twelve petals, 30 degrees apart. Their bases lie at radius 44, inside the 48 by 52 head
      // that is painted later, and only the tips at 62 stand out.
      const float a = float(i) * 6.2831853f / 12.f;
      c.Triangle(cx + 44 * std::cos(a + 0.2f), cy + 44 * std::sin(a + 0.2f), cx + 44 * std::cos(a - 0.2f),
                 cy + 44 * std::sin(a - 0.2f), cx + 62 * std::cos(a), cy + 62 * std::sin(a), Shade(f.skin, 1.1f));
    }
  if (f.extra == Extra::CatEars) {
    // The right-hand shape is the left one mirrored about x = 64, so each x becomes 128 - x: 22
    // and 106, 40 and 88. Change both together.
    c.Triangle(22, 40, 40, 18, 50, 36, Shade(f.skin, 0.85f));
    c.Triangle(106, 40, 88, 18, 78, 36, Shade(f.skin, 0.85f));
  }
  if (f.extra == Extra::DogEars) {
    c.Ellipse(20, 60, 12, 26, Shade(f.skin, 0.6f));
    c.Ellipse(108, 60, 12, 26, Shade(f.skin, 0.6f));
  }
  if (f.extra == Extra::Horns) {
    c.Triangle(30, 34, 44, 28, 22, 4, {0.95f, 0.9f, 0.8f});
    c.Triangle(98, 34, 84, 28, 106, 4, {0.95f, 0.9f, 0.8f});
  }
  if (f.extra == Extra::Spikes)
    for (int i = 0; i < 10; ++i) {
      const float a = float(i) * 6.2831853f / 10.f;
      // Starts inside the head's outline so that no gap shows at the root.
      c.Line(cx + 40 * std::cos(a), cy + 42 * std::sin(a), cx + 56 * std::cos(a), cy + 58 * std::sin(a), 3, {0.95f, 0.95f, 0.8f});
    }
  // The head, with a dark outline.
  if (f.square) {
    c.Rect(14, 18, 114, 118, ink);
    c.Rect(18, 22, 110, 114, f.skin);
  } else {
    // The dark shape goes first and a skin shape 3 pixels smaller covers its middle, leaving the
    // outline.
    c.Ellipse(cx, cy, 48, 52, ink);
    c.Ellipse(cx, cy, 45, 49, f.skin);
  }
  if (f.extra == Extra::Hat) {
    c.Rect(26, 22, 102, 28, ink);
    // Very light skin gets a dark hat, other skin a brown one: red 0.97 for the snowman passes the
    // 0.95 test, 0.9 for the scarecrow does not.
    c.Rect(40, 0, 88, 24, f.extra == Extra::Hat && f.skin.r > 0.95f ? ink : Color{0.55f, 0.4f, 0.2f});
  }
  // Eyes.
  const float ey = 54, ex = 20;
  // s is -1 for the eye at x = 44 and +1 for the one at x = 84; offsets multiplied by s are
  // mirrored between the two.
  for (int s = -1; s <= 1; s += 2) {
    const float x = cx + s * ex;
    switch (f.eyes) {
      case Eyes::Round: c.Ellipse(x, ey, 10, 11, white); c.Ellipse(x, ey + 2, 5, 6, ink); break;
      case Eyes::Wide: c.Ellipse(x, ey, 14, 15, white); c.Ellipse(x, ey, 3, 3, ink); break;
      case Eyes::Angry:
        c.Ellipse(x, ey + 3, 10, 8, white); c.Ellipse(x, ey + 4, 4, 4, red);
        c.Line(x - 12, ey - 6 - s * 4.f * -1.f * 0, x + 12, ey - 6, 4, ink);
        // The brow's inner end is 10 pixels lower than its outer end, on both sides thanks to s,
        // which gives the scowl.
        c.Line(cx + s * 6.f, ey - 2, cx + s * 32.f, ey - 12, 5, ink);
        break;
      case Eyes::Closed: c.Line(x - 9, ey, x + 9, ey, 4, ink); c.Line(x - 9, ey, x - 12, ey - 4, 3, ink); break;
      case Eyes::Wink:
        // Only the left eye is open; the right one is two strokes meeting in a peak.
        if (s < 0) { c.Ellipse(x, ey, 10, 11, white); c.Ellipse(x, ey + 2, 5, 6, ink); }
        else { c.Line(x - 9, ey + 2, x, ey - 4, 4, ink); c.Line(x, ey - 4, x + 9, ey + 2, 4, ink); }
        break;
      case Eyes::Tiny: c.Ellipse(x, ey, 4, 4, ink); break;
      case Eyes::Spiral:
        c.Ellipse(x, ey, 12, 12, white);
        for (int i = 0; i < 40; ++i) {
          // Angle and radius grow together, so the 40 dots wind outwards for nearly three turns,
          // to radius 10.9 on a white disc of radius 12.
          const float a = float(i) * 0.45f, r = float(i) * 0.28f;
          c.Ellipse(x + r * std::cos(a), ey + r * std::sin(a), 1.3f, 1.3f, ink);
        }
        break;
      case Eyes::Hollow: c.Ellipse(x, ey, 12, 14, ink); c.Ellipse(x, ey + 2, 2.5f, 2.5f, {1, 0.9f, 0.3f}); break;
      case Eyes::Sad:
        c.Ellipse(x, ey + 2, 9, 10, white); c.Ellipse(x, ey + 5, 5, 5, ink);
        // Slopes the opposite way to the angry brow: the inner end is the higher one.
        c.Line(cx + s * 10.f, ey - 14, cx + s * 30.f, ey - 8, 3, ink);
        break;
      case Eyes::Cross:
        c.Line(x - 8, ey - 8, x + 8, ey + 8, 4, ink); c.Line(x - 8, ey + 8, x + 8, ey - 8, 4, ink);
        break;
    }
  }
  if (f.extra == Extra::Tears) {
    c.Ellipse(cx - 22, ey + 20, 4, 8, {0.3f, 0.6f, 1});
    c.Ellipse(cx + 22, ey + 24, 4, 8, {0.3f, 0.6f, 1});
  }
  // Crossed eyes select the red nose, as on the clown; otherwise it is a darker tone of the skin.
  if (f.extra == Extra::Nose) c.Ellipse(cx, 72, 8, 8, f.eyes == Eyes::Cross ? red : Shade(f.skin, 0.75f));
  // Mouth.
  const float my = 90;
  switch (f.mouth) {
    case Mouth::Grin:
      // The skin rectangle wipes out the ellipse above row 84, which leaves a smile curving down
      // to about row 102. The teeth have to come after it or they would lose their place to the
      // next fill.
      c.Ellipse(cx, my - 4, 30, 16, ink); c.Rect(cx - 32, my - 22, cx + 32, my - 6, f.skin);
      c.Rect(cx - 22, my - 6, cx + 22, my - 1, white);
      break;
    case Mouth::Scream: c.Ellipse(cx, my + 2, 16, 22, ink); c.Ellipse(cx, my + 12, 9, 8, red); break;
    case Mouth::Flat: c.Line(cx - 18, my, cx + 18, my, 4, ink); break;
    case Mouth::Smirk: c.Line(cx - 16, my + 2, cx + 10, my, 4, ink); c.Line(cx + 10, my, cx + 20, my - 7, 4, ink); break;
    case Mouth::Frown: c.Line(cx - 18, my + 6, cx, my - 2, 4, ink); c.Line(cx, my - 2, cx + 18, my + 6, 4, ink); break;
    case Mouth::Open: c.Ellipse(cx, my, 24, 14, ink); c.Ellipse(cx, my + 7, 14, 6, pink); break;
    case Mouth::Teeth:
      c.Rect(cx - 28, my - 10, cx + 28, my + 12, ink);
      for (int i = 0; i < 6; ++i) {
        // Six teeth of 9.3 pixels fill the 56 pixel mouth. The upper row points down to row 90 and
        // the lower one up to row 93, so a dark gap stays between them.
        c.Triangle(cx - 28 + i * 9.3f, my - 10, cx - 18.7f + i * 9.3f, my - 10, cx - 23.3f + i * 9.3f, my, white);
        c.Triangle(cx - 28 + i * 9.3f, my + 12, cx - 18.7f + i * 9.3f, my + 12, cx - 23.3f + i * 9.3f, my + 3, white);
      }
      break;
    case Mouth::Tongue: c.Line(cx - 16, my - 2, cx + 16, my - 2, 4, ink); c.Ellipse(cx + 4, my + 7, 8, 10, pink); break;
    case Mouth::O: c.Ellipse(cx, my, 10, 12, ink); break;
    case Mouth::Zigzag:
      // Odd and even strokes slope opposite ways, and each begins where the previous one ended:
      // the first goes from (37, 95) to (46, 85), the second from there to (55, 95).
      for (int i = 0; i < 6; ++i) c.Line(cx - 27 + i * 9.f, my + (i % 2 ? -5.f : 5.f), cx - 18 + i * 9.f, my + (i % 2 ? 5.f : -5.f), 4, ink);
      break;
    case Mouth::Drool: c.Ellipse(cx, my, 20, 9, ink); c.Ellipse(cx + 10, my + 14, 4, 10, {0.7f, 0.9f, 1}); break;
    case Mouth::None: break;
    case Mouth::Beak: c.Triangle(cx - 10, my - 14, cx + 10, my - 14, cx, my + 4, {1, 0.65f, 0.1f}); break;
  }
  // The comma joins both strokes into one statement, so the condition governs the two of them.
  if (f.extra == Extra::Crack) c.Line(cx + 10, 18, cx + 20, 40, 3, ink), c.Line(cx + 20, 40, cx + 12, 52, 3, ink);
  if (f.extra == Extra::Stitches)
    for (int i = 0; i < 4; ++i) c.Line(cx - 30 + i * 20.f, 106, cx - 26 + i * 20.f, 112, 3, ink);
  if (f.extra == Extra::Dots)
    for (int i = 0; i < 5; ++i) c.Ellipse(cx - 34 + 17.f * i, 30 + 6.f * (i % 2), 3, 3, Shade(f.skin, 0.7f));
  return img;
}








// The burned look: charred colours, soot blotches and a few glowing embers; transparent
// pixels stay transparent so the outline is kept.
eng::ImagePtr DrawBurned(const eng::Image& face, uint32_t seed) {
  // Works on a copy, because the face passed in is the shared cached picture.
  auto img = std::make_shared<eng::Image>(face);
  std::vector<uint8_t>& px = img->MutablePixels();
  // The generator below stays at zero once its state is zero; adding 1 gives seed 0 a usable
  // start. The same seed repeats the same picture.
  uint32_t s = seed * 2654435761u + 1;
  auto rnd = [&s] {
    s ^= s << 13, s ^= s >> 17, s ^= s << 5;
    // Keeps the top 24 bits and divides by 2 to the 24th, so the result is at least 0 and below 1.
    return float(s >> 8) / 16777216.f;
  };
  float blobs[10][3];
  // Each blotch is a centre x and y between 16 and 112 and a radius between 8 and 24.
  for (auto& b : blobs) b[0] = 16 + rnd() * 96, b[1] = 16 + rnd() * 96, b[2] = 8 + rnd() * 16;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      // Four bytes per pixel in rows of kSize, so the face must be a kSize square.
      uint8_t* p = &px[size_t(y * kSize + x) * 4];
      if (p[3] == 0) continue;
      float soot = 0;
      for (auto& b : blobs) {
        const float dx = x - b[0], dy = y - b[1];
        // Soot is 1 at a blotch's centre and falls to 0 at its rim: 6 pixels out in a radius of 12
        // gives 0.5. The strongest blotch wins, so overlaps do not add up.
        soot = std::max(soot, 1.f - std::sqrt(dx * dx + dy * dy) / b[2]);
      }
      const float k = 0.55f - 0.4f * soot;
      // Green and blue lose more than red, which leaves a brown tone. A white pixel without soot
      // has k = 0.55 and becomes (158, 105, 77); at full soot k is 0.15.
      p[0] = uint8_t(std::min(255.f, p[0] * k + 18)), p[1] = uint8_t(p[1] * k * 0.75f), p[2] = uint8_t(p[2] * k * 0.55f);
    }
  Canvas c(*img);
  // The embers come after the darkening so that they keep their full brightness.
  for (int i = 0; i < 7; ++i) c.Ellipse(24 + rnd() * 80, 30 + rnd() * 70, 1.6f, 1.6f, {1, 0.55f, 0.1f});
  return img;
}

// The soaked look: cooler, bluer colours, a glossy highlight and drips running down.
eng::ImagePtr DrawWet(const eng::Image& face, uint32_t seed) {
  auto img = std::make_shared<eng::Image>(face);
  std::vector<uint8_t>& px = img->MutablePixels();
  for (size_t i = 0; i < px.size(); i += 4) {
    if (px[i + 3] == 0) continue;
    // Keeps 70 percent of the pixel and adds 30 percent of a blue (90, 150, 235); black becomes
    // (27, 45, 70). The weights add up to 1, so no channel can exceed 255.
    px[i] = uint8_t(px[i] * 0.7f + 0.3f * 90), px[i + 1] = uint8_t(px[i + 1] * 0.7f + 0.3f * 150);
    px[i + 2] = uint8_t(px[i + 2] * 0.7f + 0.3f * 235);
  }
  Canvas c(*img);
  c.Ellipse(44, 34, 12, 6, {0.92f, 0.97f, 1, 0.85f});
  for (int i = 0; i < 5; ++i) {
    // Seed and index alone place the drips, so a type's wet face is the same every time. Seed 0
    // gives x = 28, 47, 66, 85 and 32.
    const float x = 28 + float((seed * 37 + uint32_t(i) * 19) % 72), y0 = 40 + float((seed + uint32_t(i) * 11) % 30);
    // Drips are 18, 26 or 34 pixels long in turn, and the drop below hangs 2 pixels past the end,
    // so the two lengths must change together.
    c.Line(x, y0, x, y0 + 18 + float(i % 3) * 8, 3, {0.45f, 0.7f, 1, 0.9f});
    c.Ellipse(x, y0 + 20 + float(i % 3) * 8, 3, 4, {0.45f, 0.7f, 1, 0.9f});
  }
  return img;
}

// Catalogue names: "Nextbots/<label without Nextbot>" and "Custom" for the custom nextbot,
// "_Burned" and "_Wet" for the variants, "NextbotSounds/<same>" for the cries.
std::string ShortName(NextbotType t) {
  if (t == NextbotType::CustomNextbot) return "Custom";
  std::string label(eng::EnumLabel(t));
  // Cuts the seven letters of the prefix and passes any other label through whole: NextbotGrin01
  // becomes Grin01.
  return label.rfind("Nextbot", 0) == 0 ? label.substr(7) : label;
}

// Compares against the names ShortName makes, so the two directions cannot drift apart. The match
// is exact, including case.
std::optional<NextbotType> TypeOfShortName(const std::string& name) {
  for (const auto& e : eng::EnumEntries<NextbotType>())
    if (ShortName(e.value) == name) return e.value;
  return std::nullopt;
}

eng::CryVoice VoiceOf(NextbotType t) {
  // A voice per type, derived from its number so every nextbot sounds its own way.
  const uint32_t n = uint32_t(t);
  eng::CryVoice v;
  const FaceSpec f = SpecOf(t);
  v.seed = n * 7919u + 3;
  // The remainders spread neighbouring types over a fixed range, here 110 to 418. For n = 5, 185 %
  // 23 is 1 and the pitch is 124.
  v.pitch = 110.f + float((n * 37) % 23) * 14.f;
  v.wobbleRate = 2.f + float(n % 7) * 0.9f;
  v.wobbleDepth = 0.04f + float((n * 13) % 5) * 0.025f;
  // The condition is the whole of teeth or angry eyes: either gives 0.6, and other faces get 0.2
  // to 0.4.
  v.growl = f.mouth == Mouth::Teeth || f.eyes == Eyes::Angry ? 0.6f : 0.2f + float(n % 3) * 0.1f;
  v.breath = f.mouth == Mouth::Scream ? 0.35f : 0.1f + float(n % 4) * 0.04f;
  v.formantLow = 250.f + float(n % 5) * 80.f;
  v.formantHigh = 1800.f + float((n * 11) % 9) * 250.f;
  v.length = 1.2f;
  v.pulses = 1 + int(n % 3);
  return v;
}

}  // namespace

eng::ImagePtr NextbotFace(NextbotType type) {
  static std::map<NextbotType, eng::ImagePtr> cache;
  // Looking up a new type creates an empty slot, which is filled once; later calls return the same
  // image.
  eng::ImagePtr& slot = cache[type];
  if (!slot) slot = DrawFace(type);
  return slot;
}

eng::ImagePtr NextbotFaceVariant(NextbotType type, NextbotFaceLook look) {
  // Plain faces stay in NextbotFace's own cache, so they are not stored twice.
  if (look == NextbotFaceLook::Plain) return NextbotFace(type);
  static std::map<std::pair<NextbotType, NextbotFaceLook>, eng::ImagePtr> cache;
  eng::ImagePtr& slot = cache[{type, look}];
  if (!slot) {
    const eng::ImagePtr plain = NextbotFace(type);
    // Any look other than Burned is drawn wet; a further look needs its own branch here.
    slot = look == NextbotFaceLook::Burned ? DrawBurned(*plain, uint32_t(type)) : DrawWet(*plain, uint32_t(type));
  }
  return slot;
}

// Strips the prefix, then a look suffix, and matches what is left to a type:
// "Nextbots/Grin01_Burned" gives Grin01 with the burned look. A wrong prefix or an unknown name
// returns null.
eng::ImagePtr NextbotPictureByName(const std::string& name) {
  const std::string prefix = "Nextbots/";
  if (name.rfind(prefix, 0) != 0) return nullptr;
  std::string rest = name.substr(prefix.size());
  NextbotFaceLook look = NextbotFaceLook::Plain;
  for (auto [suffix, l] : {std::pair{"_Burned", NextbotFaceLook::Burned}, std::pair{"_Wet", NextbotFaceLook::Wet}}) {
    const std::string sfx = suffix;
    // The strict size test leaves a name consisting only of the suffix uncut.
    if (rest.size() > sfx.size() && rest.compare(rest.size() - sfx.size(), sfx.size(), sfx) == 0) {
      rest.resize(rest.size() - sfx.size());
      look = l;
    }
  }
  auto type = TypeOfShortName(rest);
  return type ? NextbotFaceVariant(*type, look) : nullptr;
}

// Takes the name without look suffixes, since a type has one cry. Unlike the pictures, a cry is
// synthesised anew on each call, so a caller that plays it often should keep the clip.
eng::AudioClipPtr NextbotCryByName(const std::string& name) {
  const std::string prefix = "NextbotSounds/";
  if (name.rfind(prefix, 0) != 0) return nullptr;
  auto type = TypeOfShortName(name.substr(prefix.size()));
  if (!type) return nullptr;
  return std::make_shared<eng::AudioClip>(eng::MakeCry(name, VoiceOf(*type)));
}

void RegisterNextbotContent() {
  // Both callbacks answer null for names they do not recognise.
  NextbotContent::SetPictureMaker(NextbotPictureByName);
  NextbotContent::SetSoundMaker(NextbotCryByName);
}

eng::GameObject* BuildNextbotModel(eng::GameObject& root, NextbotType type) {
  // The pivot turns towards the viewer; the face lies in the pivot's plane with its lower edge
  // on the ground, so it can be tilted over about that edge.
  eng::GameObject* pivot = root.GetScene()->CreateGameObject("FacePivot", &root.transform());
  // SetNextbotFace finds this object by the name "Face", so rename it in both places.
  eng::GameObject* face = root.GetScene()->CreateGameObject("Face", &pivot->transform());
  auto* bb = face->AddComponent<eng::Billboard>();
  bb->sprite = eng::Sprite::Create(NextbotFace(type), {0, 0, kSize, kSize}, {0.5f, 0.f});
  bb->size = {kNextbotFaceSize, kNextbotFaceSize};
  bb->mode = eng::BillboardMode::Oriented;
  return face;
}

// Swaps the picture on a model made by BuildNextbotModel. If the picture is null or empty, or no
// face billboard is found, it returns false and the old picture stays.
bool SetNextbotFace(eng::GameObject& root, const eng::ImagePtr& picture) {
  if (!picture || picture->Empty()) return false;
  eng::Transform* t = root.transform().Find("Face");
  eng::Billboard* bb = t ? t->gameObject()->GetComponent<eng::Billboard>() : nullptr;
  if (!bb) return false;
  // The sprite takes the picture's own width and height, so uploads of other sizes work, and it
  // keeps the bottom-centre pivot that stands the face on the ground.
  bb->sprite = eng::Sprite::Create(picture, {0, 0, picture->Width(), picture->Height()}, {0.5f, 0.f});
  return true;
}
