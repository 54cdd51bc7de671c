#include "Kestrion/RegisterTypes.h"
#include "Kestrion/InputManager.h"
#include "Kestrion/LevelType.h"
#include "Kestrion/LevelsDatabase.h"
#include "Kestrion/PlayerInputHandler.h"
#include "Kestrion/UIAim.h"
#include "Kestrion/UIAimHandler.h"
#include "engine/data/TypeRegistry.h"

namespace Orvanta::Kestrion {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Register<LevelsDatabase>("LevelsDatabase");
    registry.Register<InputManager>("InputManager");
    registry.Register<PlayerInputHandler>("PlayerInputHandler");
    registry.Register<UIAimHandler>("UIAimHandler");
    registry.Register<UIAim>("UIAim");
    registry.RegisterEnum<LevelType>({{"Airplanes", LevelType::Airplanes},
                                      {"Ships", LevelType::Ships},
                                      {"Helicopters", LevelType::Helicopters}});
}

} // namespace Orvanta::Kestrion
