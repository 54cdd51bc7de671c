#include "Orvanta/RegisterTypes.h"
#include "Orvanta/CameraLookAt.h"
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "Orvanta/FrameworkUI/UIBaseView.h"
#include "Orvanta/FrameworkUI/UIButton.h"
#include "Orvanta/FrameworkUI/UIPanelSimpleMoving.h"
#include "Orvanta/FrameworkUI/UIPanelSimpleScaling.h"
#include "Orvanta/FrameworkUI/UIPanelView.h"
#include "Orvanta/FrameworkUI/UIPopupSimpleMoving.h"
#include "Orvanta/FrameworkUI/UIPopupSimpleScaling.h"
#include "Orvanta/FrameworkUI/UIPopupView.h"
#include "Orvanta/Tools/DisableAfterDelay.h"
#include "Orvanta/Waypoint/WaypointData.h"
#include "Orvanta/Waypoint/WaypointRecorder.h"
#include "Orvanta/Waypoint/WaypointSimpleAgent.h"
#include "engine/data/TypeRegistry.h"

namespace Orvanta {

void RegisterTypes(engine::TypeRegistry& registry) {
    using namespace Waypoint;
    registry.Register<WaypointData>("WaypointData");
    registry.Register<WaypointSimpleAgent>("WaypointSimpleAgent");
    registry.Register<WaypointRecorder>("WaypointRecorder");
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
    registry.Register<ORSDK::FrameworkUI::UIPopupSimpleScaling>("UIPopupSimpleScaling");
    // Scene helpers.
    registry.Register<Tools::DisableAfterDelay>("DisableAfterDelay");
    registry.Register<CameraLookAt>("CameraLookAt");
}

} // namespace Orvanta
