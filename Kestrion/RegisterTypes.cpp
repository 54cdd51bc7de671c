/*
 * Ties name strings to C++ types in the registry it is given, so that data can name components,
 * assets and enum values. One function makes all the entries in a single pass and keeps no state
 * of its own. Classes go in one by one, enums as lists of words with their values, and one tree
 * check is added for bullets. The strings are the contract with data: a C++ class can be renamed
 * while its string stays, but a changed string no longer matches data written with the old one.
 */
#include "Kestrion/RegisterTypes.h"
#include "Kestrion/Bullet.h"
#include "Kestrion/CameraShake.h"
#include "Kestrion/DoubleLevel.h"
#include "Kestrion/EnemyManager.h"
#include "Kestrion/FirePlane.h"
#include "Kestrion/GameManager.h"
#include "Kestrion/GameSounds.h"
#include "Kestrion/GroundTrigger.h"
#include "Kestrion/HelicopterPlayer.h"
#include "Kestrion/HitFlash.h"
#include "Kestrion/InputManager.h"
#include "Kestrion/Level.h"
#include "Kestrion/LevelType.h"
#include "Kestrion/LevelWaypointData.h"
#include "Kestrion/LevelsDatabase.h"
#include "Kestrion/PlayerInputHandler.h"
#include "Kestrion/PlayerManager.h"
#include "Kestrion/TankEnemyManager.h"
#include "Kestrion/UIAim.h"
#include "Kestrion/UIAimHandler.h"
#include "Kestrion/UICoinParticles.h"
#include "Kestrion/UICoinsLabel.h"
#include "Kestrion/UIDeadlineMarker.h"
#include "Kestrion/UIGameplayView.h"
#include "Kestrion/UIHappyText.h"
#include "Kestrion/UILanguageButton.h"
#include "Kestrion/UILevelCoinsCounter.h"
#include "Kestrion/UILevelCompletedView.h"
#include "Kestrion/UILevelFailedView.h"
#include "Kestrion/UILevelTitle.h"
#include "Kestrion/UIMainMenuView.h"
#include "Kestrion/UIManager.h"
#include "Kestrion/UIPauseOverlay.h"
#include "Kestrion/UIRocketButton.h"
#include "Kestrion/UIRouteProgress.h"
#include "Kestrion/UIShakeButton.h"
#include "Kestrion/UIShopView.h"
#include "Kestrion/UIUpgradeRow.h"
#include "Kestrion/WaveField.h"
#include "Kestrion/Weapon.h"
#include "engine/data/TypeRegistry.h"

namespace Orvanta::Kestrion {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Register<LevelsDatabase>("LevelsDatabase");
    registry.Register<InputManager>("InputManager");
    registry.Register<PlayerInputHandler>("PlayerInputHandler");
    registry.Register<UIAimHandler>("UIAimHandler");
    registry.Register<UIAim>("UIAim");
    registry.Register<UILanguageButton>("UILanguageButton");
    registry.Register<UILevelTitle>("UILevelTitle");
    // Data spells a level type as a word, such as "Ships", so the enum's numeric values can change
    // without touching that data.
    registry.RegisterEnum<LevelType>({{"Airplanes", LevelType::Airplanes},
                                      {"Ships", LevelType::Ships},
                                      {"Helicopters", LevelType::Helicopters}});
    registry.Register<Weapon>("Weapon");
    registry.Register<Bullet>("Bullet");
    // Hands over the function itself, not a result, so the registry decides when the check runs.
    registry.AddTreeCheck(&Bullet::CheckTree);
    registry.Register<PlayerManager>("PlayerManager");
    registry.Register<HelicopterPlayer>("HelicopterPlayer");
    registry.Register<EnemyManager>("EnemyManager");
    // Derived from EnemyManager but needs its own name: an object authored as "EnemyManager" would
    // miss the grey tint and the upward throw at death.
    registry.Register<TankEnemyManager>("TankEnemyManager");
    registry.Register<GroundTrigger>("GroundTrigger");
    registry.Register<FirePlane>("FirePlane");
    registry.Register<WaveField>("WaveField");
    registry.Register<Level>("Level");
    registry.Register<DoubleLevel>("DoubleLevel");
    registry.Register<GameManager>("GameManager");
    // Only the nested enum is registered here; LevelWaypointData itself has no entry in this list.
    registry.RegisterEnum<LevelWaypointData::MovementType>(
        {{"Default", LevelWaypointData::MovementType::Default},
         {"Fast", LevelWaypointData::MovementType::Fast}});
    registry.Register<UIManager>("UIManager");
    registry.Register<UIMainMenuView>("UIMainMenuView");
    registry.Register<UILevelCompletedView>("UILevelCompletedView");
    registry.Register<UILevelCoinsCounter>("UILevelCoinsCounter");
    registry.Register<UILevelFailedView>("UILevelFailedView");
    registry.Register<UIGameplayView>("UIGameplayView");
    registry.Register<UICoinsLabel>("UICoinsLabel");
    // This class sits in the global namespace, which the leading :: spells out; the string has no
    // namespace, so data names it like its neighbours.
    registry.Register<::UIHappyText>("UIHappyText");
    registry.Register<UIShopView>("UIShopView");
    registry.Register<UICoinParticles>("UICoinParticles");
    registry.Register<GameSounds>("GameSounds");
    registry.Register<HitFlash>("HitFlash");
    registry.Register<UIRocketButton>("UIRocketButton");
    registry.Register<UIRouteProgress>("UIRouteProgress");
    registry.Register<UIDeadlineMarker>("UIDeadlineMarker");
    registry.Register<UIPauseOverlay>("UIPauseOverlay");
    registry.Register<UIUpgradeRow>("UIUpgradeRow");
    registry.Register<UIShakeButton>("UIShakeButton");
    // The word for data is "RateOfFire", although the craft's upgrade code spells the same idea
    // RateOnFire.
    registry.RegisterEnum<UpgradeKind>(
        {{"RateOfFire", UpgradeKind::RateOfFire}, {"Health", UpgradeKind::Health}});
    registry.Register<CameraShake>("CameraShake");
}

} // namespace Orvanta::Kestrion
