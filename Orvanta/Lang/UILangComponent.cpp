/*
 * Drives when a localized element is refreshed and leaves what is shown to the subclass. Wake asks
 * FetchTarget for the element, and Refresh calls Show only if one was found and the key is not
 * empty. Refreshes come from Wake, from SetKey and, once the first frame has subscribed the
 * component, from Localizer's language event.
 */
#include "Orvanta/Lang/UILangComponent.h"
#include "Orvanta/Lang/Localizer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"

namespace Orvanta::Lang {

// Only a view of the name is kept, so it must outlive the component; the subclasses pass string
// literals.
UILangComponent::UILangComponent(std::string_view name) : componentName(name) {
    SetTicks(false, false);
}

void UILangComponent::Describe(engine::Fields& f) {
    f("key", key);
}

// Before Wake hasTarget is still false, so the call only stores the key and Wake shows it later.
void UILangComponent::SetKey(std::string value) {
    key = std::move(value);
    Refresh();
}

void UILangComponent::Wake() {
    hasTarget = FetchTarget();
    if (!hasTarget)
        engine::Log::Error(std::string(componentName) + " on " + sceneObject().name() +
                           ": the object has no element to show it on; it shows nothing");
    Refresh();
}

void UILangComponent::FirstFrame() {
    Localizer::OnChangedLanguage.Add<&UILangComponent::Localizer_OnChangedLanguage>(this);
}

// The event is static and holds a handler bound to this object, so it must be removed before the
// object is gone.
void UILangComponent::OnDestroy() {
    Localizer::OnChangedLanguage.Remove<&UILangComponent::Localizer_OnChangedLanguage>(this);
}

void UILangComponent::Localizer_OnChangedLanguage(engine::Object*, const LanguageEventArgs&) {
    Refresh();
}

void UILangComponent::Refresh() {
    if (!hasTarget) return;
    if (key.empty()) {
        engine::Log::Warning("Key in the " + std::string(componentName) + " component on " +
                             sceneObject().name() + " is null or empty");
        return;
    }
    Show(key);
}

} // namespace Orvanta::Lang
