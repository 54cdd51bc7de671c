/*
 * Binds string names to the component types and enums of this library in the engine's type
 * registry. RegisterTypes is the entry point; it registers waypoints, base UI, scene helpers and
 * language components itself and hands the remaining UI types to RegisterFrameworkExtras. The
 * names are written out by hand, so renaming a class does not change the name it is registered
 * under. A new component needs its header included above and a line in one of the two functions.
 */
#include "Orvanta/RegisterTypes.h"
#include "Orvanta/CameraLookAt.h"
#include "Orvanta/FrameworkUI/HyperCasual/MakerWebPages.h"
#include "Orvanta/FrameworkUI/HyperCasual/UIManager.h"
#include "Orvanta/FrameworkUI/HyperCasual/UISettingsView.h"
#include "Orvanta/FrameworkUI/UIAnchorPositionTween.h"
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "Orvanta/FrameworkUI/UIBaseView.h"
#include "Orvanta/FrameworkUI/UIButton.h"
#include "Orvanta/FrameworkUI/UIButtonPressedTransition.h"
#include "Orvanta/FrameworkUI/UIButtonScaleTransition.h"
#include "Orvanta/FrameworkUI/UIPanelSimpleMoving.h"
#include "Orvanta/FrameworkUI/UIPanelSimpleScaling.h"
#include "Orvanta/FrameworkUI/UIPanelView.h"
#include "Orvanta/FrameworkUI/UIPopupSimpleMoving.h"
#include "Orvanta/FrameworkUI/UIPopupSimpleScaling.h"
#include "Orvanta/FrameworkUI/UIPopupView.h"
#include "Orvanta/FrameworkUI/UIRotateTween.h"
#include "Orvanta/FrameworkUI/UIScaleTween.h"
#include "Orvanta/FrameworkUI/UIVerticalMovementInDifferentDirections.h"
#include "Orvanta/FrameworkUI/UIVerticalMovementInDifferentDirectionsWithFadingCenter.h"
#include "Orvanta/FrameworkUI/UltraWideScreenSupport.h"
#include "Orvanta/Lang/UILangImage.h"
#include "Orvanta/Lang/UILangRichLabel.h"
#include "Orvanta/Lang/UILangText.h"
#include "Orvanta/ScrollRectExt.h"
#include "Orvanta/SkinnedCollisionHelper.h"
#include "Orvanta/Tools/DisableAfterDelay.h"
#include "Orvanta/Tools/SimpleOutlineShader.h"
#include "Orvanta/Tools/TimeMachine.h"
#include "Orvanta/Waypoint/WaypointData.h"
#include "Orvanta/Waypoint/WaypointRecorder.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "engine/data/TypeRegistry.h"

namespace Orvanta {

namespace {

// Press feedback, looping tweens, safe area, split transitions and the stock screen set.
void RegisterFrameworkExtras(engine::TypeRegistry& registry) {
    using namespace FrameworkUI;
    registry.Register<UIButtonPressedTransition>("UIButtonPressedTransition");
    registry.Register<UIButtonScaleTransition>("UIButtonScaleTransition");
    registry.Register<UIAnchorPositionTween>("UIAnchorPositionTween");
    registry.Register<UIRotateTween>("UIRotateTween");
    registry.Register<UIScaleTween>("UIScaleTween");
    registry.Register<UltraWideScreenSupport>("UltraWideScreenSupport");
    // Enums are registered as pairs of name and value, so a new SafeArea value needs its own pair
    // here to have a name.
    registry.RegisterEnum<UltraWideScreenSupport::SafeArea>(
        {{"Default", UltraWideScreenSupport::SafeArea::Default},
         {"iPhoneX", UltraWideScreenSupport::SafeArea::iPhoneX}});
    registry.Register<UIVerticalMovementInDifferentDirections>("UIVerticalMovementInDifferentDirections");
    registry.Register<UIVerticalMovementInDifferentDirectionsWithFadingCenter>(
        "UIVerticalMovementInDifferentDirectionsWithFadingCenter");
    // This name carries its namespace as a prefix, unlike the two HyperCasual types below, which
    // are registered under the bare class name.
    registry.Register<HyperCasual::UIManager>("HyperCasual.UIManager");
    registry.Register<HyperCasual::UISettingsView>("UISettingsView");
    registry.Register<HyperCasual::MakerWebPages>("MakerWebPages");
}

} // namespace

void RegisterTypes(engine::TypeRegistry& registry) {
    using namespace Waypoint;
    registry.Register<WaypointData>("WaypointData");
    registry.Register<WaypointSimpleAgent>("WaypointSimpleAgent");
    registry.Register<WaypointRecorder>("WaypointRecorder");
    // RotateType comes from the Waypoint namespace through the using directive above, like the
    // three waypoint components. Its pairs follow the same pattern as SafeArea's: the text on the
    // left is the registered name, the enumerator on the right is the value.
    registry.RegisterEnum<RotateType>({{"LookAt", RotateType::LookAt},
                                       {"WaypointsData", RotateType::WaypointsData},
                                       {"None", RotateType::None}});
    registry.Register<FrameworkUI::UIBaseCanvas>("UIBaseCanvas");
    registry.Register<FrameworkUI::UIBaseView>("UIBaseView");
    registry.Register<FrameworkUI::UIPanelView>("UIPanelView");
    registry.Register<FrameworkUI::UIPopupView>("UIPopupView");
    registry.Register<FrameworkUI::UIButton>("UIButton");
    registry.Register<FrameworkUI::UIPanelSimpleMoving>("UIPanelSimpleMoving");
    registry.Register<FrameworkUI::UIPanelSimpleScaling>("UIPanelSimpleScaling");
    registry.Register<FrameworkUI::UIPopupSimpleMoving>("UIPopupSimpleMoving");
    // Lives in ORSDK::FrameworkUI, not in the FrameworkUI of its neighbours, so the qualifier is
    // needed; the registered name is bare like theirs.
    registry.Register<ORSDK::FrameworkUI::UIPopupSimpleScaling>("UIPopupSimpleScaling");
    // Scene helpers.
    registry.Register<Tools::DisableAfterDelay>("DisableAfterDelay");
    registry.Register<CameraLookAt>("CameraLookAt");
    // Declared outside the Orvanta namespace, as ScrollRectExt is; unqualified lookup from in here
    // still finds both.
    registry.Register<SkinnedCollisionHelper>("SkinnedCollisionHelper");
    // Takes no registry: the shader does its own registration, separate from the component types
    // around it.
    Tools::SimpleOutlineShader::Register();
    // Nested scroll views and the wall-clock timers' driver.
    registry.Register<ScrollRectExt>("ScrollRectExt");
    registry.Register<Tools::TimeMachine>("TimeMachine");
    // Runs on the same registry, so the types of both functions end up side by side and their
    // names must not clash.
    RegisterFrameworkExtras(registry);
    // Only the three concrete language components are listed. Their base UILangComponent has pure
    // virtual methods, so no object of it can be created. The names match those the constructors
    // pass to the base for its log messages.
    registry.Register<Lang::UILangText>("UILangText");
    registry.Register<Lang::UILangRichLabel>("UILangRichLabel");
    registry.Register<Lang::UILangImage>("UILangImage");
}

} // namespace Orvanta
