#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class RichLabel;
} // namespace engine

namespace Orvanta::Kestrion {

// The coin counter: while enabled its label shows App::Coins in decimal and follows every change.
class UICoinsLabel : public engine::Component {
public:
    UICoinsLabel();

    void Describe(engine::Fields& f) override;

    // The coin icon's world position; the origin without an icon.
    engine::Vector3 IconPosition() const;
    // The label that shows the count.
    engine::RichLabel* GemsValue() const { return _gemsValue.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void App_OnChangedCoinsValue(int coins);

    engine::Ref<engine::Image> _gemsIcon;
    engine::Ref<engine::RichLabel> _gemsValue;
};

} // namespace Orvanta::Kestrion
