#pragma once
#include "engine/core/Component.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include <vector>

namespace engine {
class Canvas;
class LayoutRect;
} // namespace engine

namespace Orvanta::FrameworkUI {

class UIBaseManager;
class UIBaseView;

// One screen of a UI: a scene object with a canvas, known by the object's name, whose views live
// under its direct child "Root". The screen switches its own object on as soon as any of its views
// starts showing, and off once the number of hides completed since the last start of a show equals
// its number of views. It counts completed hides, not distinct views: hiding one view twice counts
// twice, and a count past the number of views switches nothing off until a show resets it.
class UIBaseCanvas : public engine::Component {
public:
    // The manager that initialised this screen; null before.
    UIBaseManager* BaseManager() const { return uiManager.Get(); }
    // The direct child "Root"; null before initialisation or when the screen has none.
    engine::LayoutRect* Root() const { return root.Get(); }
    // Every view under Root, in hierarchy order (inactive ones included), fixed at initialisation.
    const std::vector<engine::Ref<UIBaseView>>& Views() const { return views; }
    // The canvas component of the screen's own object, fetched when first needed; null without one.
    engine::Canvas* Canvas();

    // Takes the first direct child named exactly "Root" and the views under it, initialises each view
    // in order and listens to its start of showing and end of hiding. A screen without "Root" logs a
    // warning naming it and has no views.
    virtual void Initialize(UIBaseManager& uiManager);
    // Shows every view, in order.
    virtual void Show();
    // Hides every view, in order.
    virtual void Hide();

protected:
    engine::Ref<UIBaseManager> uiManager;
    std::vector<engine::Ref<UIBaseView>> views;
    engine::Ref<engine::LayoutRect> root;
    engine::Ref<engine::Canvas> canvas;
    // Hides completed since a view last started showing.
    int countHidingViews = 0;

private:
    void View_OnStartShowing(engine::Object* sender, const engine::EventArgs& e);
    void View_OnEndHiding(engine::Object* sender, const engine::EventArgs& e);
};

} // namespace Orvanta::FrameworkUI
