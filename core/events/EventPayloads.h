#pragma once
// The payload type of every EventID, declared once. Listening or posting with another type does
// not compile (see EventDispatcher::Listen and Post). `void` means the event carries nothing.
#include <string>
#include <type_traits>

#include "core/events/EventID.h"
#include "core/game/GameState.h"
#include "core/game/NextbotSpawnData.h"
#include "core/types/SyringeType.h"
#include "core/types/WeaponType.h"
#include "engine/core/Image.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
struct Template;
}  // namespace eng
class ITargetable;
class IDriveable;
class BasePlayer;
class SpawnableItem;

#define PB_EVENT_PAYLOADS(X)                          \
  X(OnChangeSpawnItem, const eng::Template*)          \
  X(OnChangeFlyingTime, float)                        \
  X(OnChangeWeapon, WeaponType)                       \
  X(OnClaimWeapon, WeaponType)                        \
  X(OnClaimJetpack, void)                             \
  X(OnCharacterDead, ITargetable*)                    \
  X(OnChangeSensitivity, float)                       \
  X(OnChangeMasterVolume, void)                       \
  X(InputThrottle, float)                             \
  X(InputBrake, float)                                \
  X(InputSteering, float)                             \
  X(InputHandBrake, float)                            \
  X(OnTryDriving, void)                               \
  X(OnTryExit, void)                                  \
  X(OnLoadLevel, void)                                \
  X(OnChangeToolGunImage, eng::Color)                 \
  X(OnChangeSyringeType, SyringeType)                 \
  X(OnFiringRocket, eng::GameObject*)                 \
  X(OnRocketExploded, void)                           \
  X(OnDrivePlane, void)                               \
  X(OnExitPlane, void)                                \
  X(OnChangeSpawnNextbot, NextbotSpawnData)           \
  X(OnDestroySpawnObject, void)                       \
  X(OnPlayerDead, PlayerDeathData)                    \
  X(OnPlayerRevive, GameMode)                         \
  X(OnPlayerReviveAds, GameMode)                      \
  X(OnOutOfAmmunition, void)                          \
  X(OnVehicleRemove, IDriveable*)                     \
  X(ActiveTextGunBullet, bool)                        \
  X(ChangeMainGunImage, eng::ImagePtr)                \
  X(ChangeMainGunToCachedImage, void)                 \
  X(BackroomGameStart, void)                          \
  X(OnPlayerDeadBackroom, BasePlayer*)                \
  X(SetMelee, bool)                                   \
  X(UpdateMainGunBullet, std::string)                 \
  X(BackroomChaseOn, void)                            \
  X(BackroomHuntOn, void)                             \
  X(FillAmmo, void)                                   \
  X(OnResetLevel, void)                               \
  X(OnPropHuntGameStart, void)                        \
  X(OnBackToMainMenu, void)                           \
  X(OnPropHuntGameFinish, void)                       \
  X(OnPropHuntGameReset, void)                        \
  X(OnSelectSpawnItem, SpawnableItem*)                \
  X(OnChangeVolumeSetting, bool)                      \
  X(OnChangePhysGunColor, eng::Color)                 \
  X(OnFinishSelectPropHuntSide, bool)                 \
  X(UpdateSpawnWormBullet, std::string)               \
  X(RefillSpawnWormBullet, void)                      \
  X(OnClearLevel, void)                               \
  X(OnGameStarted, void)

/// EventPayload<E>::type is the payload of E. Only the table above defines it.
template <EventID E>
struct EventPayload;

#define PB_EVENT_PAYLOAD_DECL(name, T) \
  template <>                          \
  struct EventPayload<EventID::name> { \
    using type = T;                    \
  };
PB_EVENT_PAYLOADS(PB_EVENT_PAYLOAD_DECL)
#undef PB_EVENT_PAYLOAD_DECL

template <EventID E>
using PayloadOf = typename EventPayload<E>::type;

namespace event_detail {
#define PB_EVENT_PAYLOAD_COUNT(name, T) +1
inline constexpr int kPayloadCount = 0 PB_EVENT_PAYLOADS(PB_EVENT_PAYLOAD_COUNT);
#undef PB_EVENT_PAYLOAD_COUNT
}  // namespace event_detail
// Every event has exactly one payload row (a second row for one event fails as a redefinition).
static_assert(size_t(event_detail::kPayloadCount) == eng::EnumCount<EventID>(), "every EventID needs a payload row");

/// True when an argument of type A may be posted as event E: the exact payload type, or, for
/// pointer payloads, anything that converts to that pointer (a derived pointer, nullptr).
template <EventID E, class A>
concept PostableAs =
    !std::is_void_v<PayloadOf<E>> &&
    (std::is_same_v<std::remove_cvref_t<A>, PayloadOf<E>> ||
     (std::is_pointer_v<PayloadOf<E>> && std::is_convertible_v<A, PayloadOf<E>>));

/// True when a handler parameter of type P receives event E's payload: P is the payload type,
/// by value or by const reference.
template <EventID E, class P>
concept HandlesPayloadOf = !std::is_void_v<PayloadOf<E>> && std::is_same_v<std::remove_cvref_t<P>, PayloadOf<E>> &&
                           (!std::is_reference_v<P> || std::is_const_v<std::remove_reference_t<P>>);
