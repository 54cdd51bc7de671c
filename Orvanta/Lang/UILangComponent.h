#pragma once
#include "engine/core/Component.h"
#include <string>
#include <string_view>

namespace Orvanta::Lang {

class LanguageEventArgs;

// Base of the components that show a language's text or sprite for the authored `key` on an element
// of their own scene object. Wake: takes the element, then refreshes; first frame on: refreshes
// whenever the language changes; destroy: stops listening. A refresh with an empty key logs
// "Key in the <component> component on <object name> is null or empty" and leaves the element as it
// is. Without the element on its object the component logs an error at wake and does nothing.
class UILangComponent : public engine::Component {
public:
    void Describe(engine::Fields& f) override;

    const std::string& Key() const { return key; }
    // Sets the key and refreshes at once.
    void SetKey(std::string value);

protected:
    // `componentName`: "UILangText".
    explicit UILangComponent(std::string_view componentName);

    void Wake() override;
    void FirstFrame() override;
    void OnDestroy() override;

    void Refresh();
    // Takes the element from the scene object; false when it has none.
    virtual bool FetchTarget() = 0;
    // Shows the language's entry for `key` (not empty) on the element.
    virtual void Show(std::string_view key) = 0;

    std::string key;

private:
    void Localizer_OnChangedLanguage(engine::Object* sender, const LanguageEventArgs& e);

    std::string_view componentName;
    bool hasTarget = false;
};

} // namespace Orvanta::Lang
