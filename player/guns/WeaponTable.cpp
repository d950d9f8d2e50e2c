/*
 * Holds the handling figures of each weapon kind in a constant table and looks a row up by using
 * the enum value as the index. No search is needed, so the order of the rows is part of the
 * contract, and a compile-time check enforces it. Damage is per projectile: Shotgun01 fires 8 at
 * 12 each, 96 if all of them hit.
 */
#include "player/guns/WeaponTable.h"

#include <array>

namespace {
using W = WeaponType;
using R = ReloadKind;
// clang-format off
constexpr std::array<WeaponFigures, 28> kFigures{{
  // type         rpm   auto   bolt   mag reload             shots spread speed  dmg  move   clip
  {W::AR01,       600, true,  false, 30, R::Magazine,         1, 0.6f,  400, 25,  1.f,   "shot_rifle"},
  {W::AR02,       650, true,  false, 30, R::Magazine,         1, 0.7f,  400, 24,  1.f,   "shot_rifle"},
  {W::AR03,       550, true,  false, 35, R::Magazine,         1, 0.5f,  400, 28,  1.f,   "shot_rifle"},
  {W::GL01,        60, false, false,  1, R::AutomaticOnEmpty, 1, 0.25f,  60, 120, 0.85f, "shot_cannon"},
  {W::Handgun01,  300, false, false, 12, R::AutomaticOnEmpty, 1, 0.25f, 400, 20,  1.f,   "shot_pistol"},
  {W::Handgun02,  280, false, false, 15, R::AutomaticOnEmpty, 1, 0.3f,  400, 18,  1.f,   "shot_pistol"},
  {W::Handgun03,  200, false, false,  7, R::AutomaticOnEmpty, 1, 0.25f, 400, 35,  1.f,   "shot_pistol"},
  {W::Handgun04,  320, false, false, 10, R::AutomaticOnEmpty, 1, 0.3f,  400, 22,  1.f,   "shot_pistol"},
  {W::RL01,        40, false, false,  1, R::AutomaticOnEmpty, 1, 0.25f,  80, 200, 0.8f,  "shot_cannon"},
  {W::Shotgun01,   70, false, false,  8, R::Cycled,           8, 4.f,   400, 12,  0.95f, "shot_shotgun"},
  {W::SMG01,      800, true,  false, 25, R::Magazine,         1, 1.f,   400, 15,  1.f,   "shot_pistol"},
  {W::SMG02,      900, true,  false, 30, R::Magazine,         1, 1.2f,  400, 14,  1.f,   "shot_pistol"},
  {W::SMG03,      750, true,  false, 20, R::Magazine,         1, 0.9f,  400, 17,  1.f,   "shot_pistol"},
  {W::SMG04,      850, true,  false, 32, R::Magazine,         1, 1.1f,  400, 13,  1.f,   "shot_pistol"},
  {W::SMG05,      700, true,  false, 25, R::Magazine,         1, 0.8f,  400, 16,  1.f,   "shot_pistol"},
  {W::Sniper01,    50, false, true,   5, R::Magazine,         1, 0.05f, 400, 100, 0.9f,  "shot_sniper"},
  {W::Sniper02,    45, false, true,   5, R::Cycled,           1, 0.05f, 400, 120, 0.9f,  "shot_sniper"},
  {W::Sniper03,    40, false, true,   4, R::Magazine,         1, 0.03f, 400, 150, 0.85f, "shot_sniper"},
  // The special guns spend no ammunition (the worm thumper excepted); one "round" keeps them ready.
  {W::SpawnGun,   300, false, false,  1, R::None,             1, 0.f,     0, 0,   1.f,   "shot_laser"},
  {W::Stinger,     30, false, false,  1, R::None,             1, 0.f,     0, 0,   0.8f,  "shot_cannon"},
  {W::ToolGun,    120, false, false,  1, R::None,             1, 0.f,    60, 0,   1.f,   "shot_laser"},
  {W::FlameThrower,600, true, false,  1, R::None,             1, 0.f,     0, 0,   1.f,   ""},
  {W::WaterGun,   600, true,  false,  1, R::None,             1, 0.f,     0, 0,   1.f,   ""},
  {W::PortalGun,  120, false, false,  1, R::None,             1, 0.f,     0, 0,   1.f,   "shot_laser"},
  {W::Crowbar,    150, false, false,  1, R::None,             1, 0.f,     0, 10,  1.f,   ""},
  {W::BalloonGun, 120, false, false,  1, R::None,             1, 0.f,    60, 0,   1.f,   ""},
  {W::WormThumper, 60, false, false,  3, R::None,             1, 0.f,     0, 0,   1.f,   "impact"},
  {W::IceGun,     600, true,  false,  1, R::None,             1, 0.f,     0, 0,   1.f,   ""},
}};
// clang-format on

constexpr bool RowsInOrder() {
  // Compares each row's type with its position. A row left out of the list would be zero-filled at
  // the end of the array and carry type 0 there, so a missing row fails as surely as two swapped
  // ones. A new kind needs its enum value, its row at the same position and a larger array size.
  for (size_t i = 0; i < kFigures.size(); ++i)
    if (int(kFigures[i].type) != int(i)) return false;
  return true;
}
static_assert(RowsInOrder(), "one row per WeaponType, in value order");
}  // namespace

const WeaponFigures& FiguresOf(WeaponType type) {
  // The cast to an unsigned type turns a negative value into a huge index, so the single
  // upper-bound test below covers both ends of the range.
  size_t i = size_t(type);
  // An unknown type gets row 0, the figures of AR01, instead of reading past the array. The row is
  // static and constant, so callers may keep the reference.
  return kFigures[i < kFigures.size() ? i : 0];
}
