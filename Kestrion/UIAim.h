#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Image;
} // namespace engine

namespace Orvanta::Kestrion {

class Weapon;

// Authored references of an aim marker set-up (the marker image, two cameras, a weapon). It has no
// behaviour of its own.
class UIAim : public engine::Component {
public:
    UIAim();

    engine::Ref<engine::Image> aim;
    engine::Ref<engine::Camera> camera1;
    engine::Ref<engine::Camera> camera2;
    engine::Ref<Weapon> weapon;

    void Describe(engine::Fields& f) override;
};

} // namespace Orvanta::Kestrion
