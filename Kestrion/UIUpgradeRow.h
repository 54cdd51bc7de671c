#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include <string>

namespace engine {
class Image;
class RichLabel;
} // namespace engine

namespace Orvanta::FrameworkUI {
class UIButton;
}

namespace Orvanta::Kestrion {

enum class UpgradeKind { RateOfFire, Health };

// One row of the shop, beside UIShopView (which sells): `detail` says the upgrade's level and what each
// level does ("LEVEL 2 · -8 % COOLDOWN"), and the buy button is greyed exactly while the coins are
// fewer than the price. A tap on a greyed button shakes it. Follows the coins while shown.
class UIUpgradeRow : public engine::Component {
public:
    UpgradeKind upgrade = UpgradeKind::RateOfFire;
    engine::Color affordableColor{0.165f, 0.616f, 0.247f, 1};
    engine::Color greyedColor{0.62f, 0.64f, 0.68f, 1};
    // The button's edge under its face (`buyEdge`), both ways.
    engine::Color affordableEdgeColor{0.11f, 0.478f, 0.18f, 1};
    engine::Color greyedEdgeColor{0.45f, 0.47f, 0.51f, 1};

    // The row's upgrade level and its price now.
    int Level() const;
    long long Price() const;
    bool IsGreyed() const { return greyed; }
    bool IsShaking() const { return shake.IsActive(); }
    // The detail line for `level` of `kind`, in the current language.
    static std::string DetailText(UpgradeKind kind, int level);

    void Describe(engine::Fields& f) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();
    void App_OnChangedCoinsValue(int coins);
    void Buy_OnClick();

    engine::Ref<FrameworkUI::UIButton> buyButton;
    engine::Ref<engine::Image> buyImage;
    engine::Ref<engine::Image> buyEdge;
    engine::Ref<engine::RichLabel> detail;
    int shownLevel = -1;
    bool greyed = false;
    bool listening = false;
    engine::Vector3 buttonRest;
    engine::Tween shake;
};

} // namespace Orvanta::Kestrion
