#include "engine/ui/UiChanges.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

namespace engine {
namespace {

// Graphics that pointer events can hit and laid-out elements all have layout rectangles (so do the
// canvases whose root the UI remembers), so a move of a tree without one changes nothing it keeps.
bool HasLayoutRect(const SceneObject& object) {
    if (ComponentCast<LayoutRect>(&object.transform())) return true;
    for (const auto& child : object.children())
        if (HasLayoutRect(*child)) return true;
    return false;
}

} // namespace

void UiChanges::WatchMoves() {
    static const bool watching = [] {
        SceneObject::SetMoveObserver(&UiChanges::Moved);
        return true;
    }();
    (void)watching;
}

void UiChanges::Moved(const SceneObject& moved) {
    if (!HasLayoutRect(moved)) return;
    HierarchyChanged();
    MarkLayoutDirty();
}

} // namespace engine
