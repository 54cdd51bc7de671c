#pragma once

namespace Orvanta::Kestrion {

// The kind of a level; it decides the scene the level runs in ("Airplanes", "Ships", "Helicopters").
enum class LevelType : int { Airplanes = 0, Ships = 1, Helicopters = 2 };

} // namespace Orvanta::Kestrion
