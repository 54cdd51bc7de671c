/*
 * Makes the UI module known to the engine in one call. Types are registered first, then the names
 * of enum values, then the tree check, the transform factory and the sprite loader. The last two
 * go through static functions of SceneObject and Sprite, so they are not tied to the registry
 * passed in.
 */
#include "engine/ui/RegisterUiTypes.h"
#include "engine/core/SceneObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/CallbackList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LandscapeLayout.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerEventBinding.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include <memory>

namespace engine {

void RegisterUiTypes(TypeRegistry& registry) {
    // Each string is written out separately from the C++ name, so a class can be renamed in code
    // while its registered name stays as it was. Changing a string changes the name that data has
    // to use.
    registry.Register<LayoutRect>("LayoutRect");
    registry.Register<Canvas>("Canvas");
    registry.Register<CanvasScaler>("CanvasScaler");
    registry.Register<CanvasGroup>("CanvasGroup");
    registry.Register<Image>("Image");
    registry.Register<Text>("Text");
    registry.Register<RichLabel>("RichLabel");
    registry.Register<ScrollRect>("ScrollRect");
    registry.Register<PointerEventBinding>("PointerEventBinding");
    registry.Register<Sprite>("Sprite");
    registry.Register<LandscapeLayout>("LandscapeLayout");

    // Only the values listed in these tables get a name, so a value added to one of the enums
    // needs its own row here.
    registry.RegisterEnum<RenderMode>({{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                       {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                       {"WorldSpace", RenderMode::WorldSpace}});
    registry.RegisterEnum<ScaleMode>({{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                      {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
    registry.RegisterEnum<ScreenMatchMode>({{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                                            {"Expand", ScreenMatchMode::Expand},
                                            {"Shrink", ScreenMatchMode::Shrink}});
    registry.RegisterEnum<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}});
    registry.RegisterEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                       {"Vertical", FillMethod::Vertical},
                                       {"Radial360", FillMethod::Radial360}});
    registry.RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                       {"UpperCenter", TextAnchor::UpperCenter},
                                       {"UpperRight", TextAnchor::UpperRight},
                                       {"MiddleLeft", TextAnchor::MiddleLeft},
                                       {"MiddleCenter", TextAnchor::MiddleCenter},
                                       {"MiddleRight", TextAnchor::MiddleRight},
                                       {"LowerLeft", TextAnchor::LowerLeft},
                                       {"LowerCenter", TextAnchor::LowerCenter},
                                       {"LowerRight", TextAnchor::LowerRight}});
    // The type of the movementType field that ScrollRect::Describe passes on.
    registry.RegisterEnum<MovementType>(
        {{"Unrestricted", MovementType::Unrestricted}, {"Clamped", MovementType::Clamped}});

    // Only the function's address is handed over here; nothing is bound during registration.
    registry.AddTreeCheck(&CallbackListBase::BindTree);
    // The factory returns a LayoutRect through its Transform base. ScrollRect depends on this when
    // it has no viewport set, since it then casts its object's own transform to LayoutRect.
    SceneObject::SetUiTransformFactory(
        []() -> std::unique_ptr<Transform> { return std::make_unique<LayoutRect>(); });
    // Guards itself with a static flag, so a second call adds no second loader.
    Sprite::RegisterLoader();
}

} // namespace engine
