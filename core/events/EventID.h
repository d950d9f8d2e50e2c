#pragma once
// The game's events, one list. Payload types are given beside each (— for none).
#include "engine/core/EnumTable.h"

#define PB_EVENT_IDS(X)              \
  X(OnChangeSpawnItem, 0)            /* const eng::Template*: item the spawn gun places */ \
  X(OnChangeFlyingTime, 1)           /* float 0..1 */ \
  X(OnChangeWeapon, 2)               /* WeaponType */ \
  X(OnClaimWeapon, 3)                /* WeaponType */ \
  X(OnClaimJetpack, 4)               /* — */ \
  X(OnCharacterDead, 5)              /* ITargetable* */ \
  X(OnChangeSensitivity, 6)          /* float 0..1 */ \
  X(OnChangeMasterVolume, 7)         /* — */ \
  X(InputThrottle, 8)                /* float 0..1 */ \
  X(InputBrake, 9)                   /* float 0..1 */ \
  X(InputSteering, 10)               /* float -1..1 */ \
  X(InputHandBrake, 11)              /* float 0..1 */ \
  X(OnTryDriving, 12)                /* — */ \
  X(OnTryExit, 13)                   /* — */ \
  X(OnLoadLevel, 14)                 /* — */ \
  X(OnChangeToolGunImage, 15)        /* eng::Color */ \
  X(OnChangeSyringeType, 16)         /* SyringeType */ \
  X(OnFiringRocket, 17)              /* eng::GameObject* */ \
  X(OnRocketExploded, 18)            /* — */ \
  X(OnDrivePlane, 19)                /* — */ \
  X(OnExitPlane, 20)                 /* — */ \
  X(OnChangeSpawnNextbot, 21)        /* NextbotSpawnData */ \
  X(OnDestroySpawnObject, 22)        /* — */ \
  X(OnPlayerDead, 23)                /* PlayerDeathData */ \
  X(OnPlayerRevive, 24)              /* GameMode */ \
  X(OnPlayerReviveAds, 25)           /* GameMode */ \
  X(OnOutOfAmmunition, 26)           /* — */ \
  X(OnVehicleRemove, 27)             /* vehicle */ \
  X(ActiveTextGunBullet, 28)         /* bool */ \
  X(ChangeMainGunImage, 29)          /* eng::ImagePtr */ \
  X(ChangeMainGunToCachedImage, 30)  /* — */ \
  X(BackroomGameStart, 31)           /* — */ \
  X(OnPlayerDeadBackroom, 32)        /* BackroomPlayer* */ \
  X(SetMelee, 33)                    /* bool */ \
  X(UpdateMainGunBullet, 34)         /* std::string */ \
  X(BackroomChaseOn, 35)             /* — */ \
  X(BackroomHuntOn, 36)              /* — */ \
  X(FillAmmo, 37)                    /* — */ \
  X(OnResetLevel, 38)                /* — */ \
  X(OnPropHuntGameStart, 39)         /* — */ \
  X(OnBackToMainMenu, 40)            /* — */ \
  X(OnPropHuntGameFinish, 41)        /* — */ \
  X(OnPropHuntGameReset, 42)         /* — */ \
  X(OnSelectSpawnItem, 43)           /* SpawnableItem* */ \
  X(OnChangeVolumeSetting, 44)       /* bool */ \
  X(OnChangePhysGunColor, 45)        /* eng::Color */ \
  X(OnFinishSelectPropHuntSide, 46)  /* bool: hunter side */ \
  X(UpdateSpawnWormBullet, 47)       /* std::string */ \
  X(RefillSpawnWormBullet, 48)       /* — */ \
  X(OnClearLevel, 49)                /* —: a level load empties the battle before the old level goes */ \
  X(OnGameStarted, 50)               /* —: the game manager's first frame, after the main menu opened */

PB_ENUM(EventID, PB_EVENT_IDS)
static_assert(eng::EnumCount<EventID>() == 51);
