/*
 * Binds a screen to the views under its root and lets their events decide when the screen's own
 * object is active. Initialize has to come before Show or Hide, because it fills the view list and
 * subscribes the two handlers. Show and Hide only forward to the views, whose start and end events
 * then come back here to switch the object.
 */
#include "Orvanta/FrameworkUI/UIBaseCanvas.h"
#include "Orvanta/FrameworkUI/UIBaseManager.h"
#include "Orvanta/FrameworkUI/UIBaseView.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"

namespace Orvanta::FrameworkUI {

engine::Canvas* UIBaseCanvas::Canvas() {
    if (!canvas) canvas = GetComponent<engine::Canvas>();
    return canvas.Get();
}

void UIBaseCanvas::Initialize(UIBaseManager& manager) {
    uiManager = &manager;

    root = nullptr;
    for (const auto& child : sceneObject().children())
        if (child->name() == "Root") {
            // The cast gives null when the child has another kind of transform, which ends in the
            // same warning as having no such child.
            root = dynamic_cast<engine::LayoutRect*>(&child->transform());
            break;
        }

    views.clear();
    if (engine::LayoutRect* r = root.Get()) {
        std::vector<UIBaseView*> found;
        r->sceneObject().GetComponentsInChildren(found, true);
        views.assign(found.begin(), found.end());
    } else {
        engine::Log::Warning("UI screen '" + sceneObject().name() +
                             "' has no child named \"Root\" with a layout rectangle; it has no views");
    }

    canvas = GetComponent<engine::Canvas>();

    for (const engine::Ref<UIBaseView>& view : views) {
        UIBaseView* v = view.Get();
        // A view deleted while an earlier one was being initialised reads null here.
        if (!v) continue;
        v->Initialize(*this);
        v->OnStartShowingEvent.Add<&UIBaseCanvas::View_OnStartShowing>(this);
        v->OnEndHidingEvent.Add<&UIBaseCanvas::View_OnEndHiding>(this);
    }
}

void UIBaseCanvas::Show() {
    for (const engine::Ref<UIBaseView>& view : views)
        if (UIBaseView* v = view.Get()) v->Show();
}

void UIBaseCanvas::Hide() {
    for (const engine::Ref<UIBaseView>& view : views)
        if (UIBaseView* v = view.Get()) v->Hide();
}

void UIBaseCanvas::View_OnStartShowing(engine::Object* sender, const engine::EventArgs& e) {
    (void)sender, (void)e;
    // A show discards the hides counted so far: with three views, two hides followed by a show
    // leave three more hides to complete before the screen goes off.
    countHidingViews = 0;
    sceneObject().SetActive(true);
}

void UIBaseCanvas::View_OnEndHiding(engine::Object* sender, const engine::EventArgs& e) {
    (void)sender, (void)e;
    ++countHidingViews;
    if (countHidingViews == static_cast<int>(views.size())) sceneObject().SetActive(false);
}

} // namespace Orvanta::FrameworkUI
