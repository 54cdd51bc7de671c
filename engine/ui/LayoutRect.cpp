/*
 * Turns anchors, pivot, size delta and anchored position into a local position, and local
 * positions written from outside back into an anchored position. The applied fields record the
 * last placement; Sync compares them with the transform to notice a move or a new parent, and
 * Apply renews them. Setters first Sync, directly or through a getter, then store the value and
 * place the rectangle again. Since a placement depends on the parent's rectangle, ApplyTree works
 * from the parent down.
 */
#include "engine/ui/LayoutRect.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/SceneObject.h"
#include "engine/data/Fields.h"
#include "engine/ui/UiChanges.h"

namespace engine {
namespace {

// Compares exactly, so even a tiny outside move counts. z is left out because layout does not
// control it.
bool SameXY(Vector3 a, Vector2 b) {
    return a.x == b.x && a.y == b.y;
}

} // namespace

LayoutRect::LayoutRect() {
    WatchLocalPosition();
    UiChanges::WatchMoves();
    UiChanges::MarkLayoutDirty(); // never placed: the next canvas update places it
}

LayoutRect::~LayoutRect() = default;

void LayoutRect::Describe(Fields& f) {
    f.Property("anchorMin", &LayoutRect::anchorMin, &LayoutRect::SetAnchorMin);
    f.Property("anchorMax", &LayoutRect::anchorMax, &LayoutRect::SetAnchorMax);
    f.Property("pivot", &LayoutRect::pivot, &LayoutRect::SetPivot);
    f.Property("sizeDelta", &LayoutRect::sizeDelta, &LayoutRect::SetSizeDelta);
    f.Property("anchoredPosition", &LayoutRect::anchoredPosition, &LayoutRect::SetAnchoredPosition);
}

void LayoutRect::Wake() {
    Apply(ParentRect());
}

void LayoutRect::LocalPositionWritten() {
    // Our own placements write where we last applied; any other write is undone or adopted by the
    // next layout, so one must run.
    if (applied && !driven && !SameXY(localPosition(), appliedLocal)) UiChanges::MarkLayoutDirty();
}

Rect LayoutRect::ParentRect() const {
    const LayoutRect* p = ComponentCast<LayoutRect>(parent());
    return p ? p->rect() : Rect{};
}

Vector2 LayoutRect::AnchorReference(const Rect& parentRect) const {
    // With anchors 0 and 0.5, pivot 0.5 and a parent spanning -100 to 100, the point is 0.25 and
    // the reference -50.
    const Vector2 point = anchorMinValue + Vector2::Scale(anchorMaxValue - anchorMinValue, pivotValue);
    return parentRect.min() + Vector2::Scale(point, parentRect.size());
}

Rect LayoutRect::rect() const {
    return RectIn(ParentRect());
}

Rect LayoutRect::RectIn(const Rect& p) const {
    // A parent 200 wide, anchors 0.25 and 0.75 and a delta of 10 give 110; with pivot 0.5 the
    // rectangle starts at -55.
    const Vector2 size = Vector2::Scale(p.size(), anchorMaxValue - anchorMinValue) + sizeDeltaValue;
    return {-Vector2::Scale(pivotValue, size), size};
}

void LayoutRect::Sync() const {
    if (!applied) return; // never placed: the authored anchored position stands
    const Vector3 local = localPosition();
    if (parent() != appliedParent) {
        // Reparented. An unchanged local position means the layout values are kept and the next
        // Apply places the rectangle in its new parent; a changed one was set to keep the world pose.
        appliedParent = parent();
        const Vector2 reference = AnchorReference(ParentRect());
        if (!SameXY(local, appliedLocal)) anchored = ToVector2(local) - reference;
        appliedReference = reference;
        appliedLocal = ToVector2(local);
        return;
    }
    if (!SameXY(local, appliedLocal)) {
        // The move was made against the reference of the last placement, so that one is
        // subtracted: reference 10 and a new local x of 35 give an anchored x of 25.
        anchored = ToVector2(local) - appliedReference;
        appliedLocal = ToVector2(local);
    }
}

bool LayoutRect::Placed() const {
    return applied && !driven && parent() == appliedParent && SameXY(localPosition(), appliedLocal);
}

void LayoutRect::Apply(const Rect& parentRect) {
    // Adopts an outside move first; otherwise the placement below would overwrite it.
    Sync();
    const Vector2 reference = AnchorReference(parentRect);
    const Vector2 xy = reference + anchored;
    const Vector3 local = localPosition();
    applied = true;
    driven = false;
    appliedParent = parent();
    appliedReference = reference;
    // Recorded before the write, because LocalPositionWritten compares against it and would
    // otherwise take this placement for a foreign one and mark the layout dirty.
    appliedLocal = xy;
    if (!SameXY(local, xy)) SetLocalPosition({xy.x, xy.y, local.z});
}

// A child that is not a LayoutRect ends the walk on its branch; rectangles under it measure
// against an empty rectangle, so this one's size does not affect them.
void LayoutRect::ApplyChildrenIn(const Rect& own) {
    const std::size_t count = childCount();
    for (std::size_t i = 0; i < count; ++i)
        if (auto* child = ComponentCast<LayoutRect>(GetChild(i))) child->ApplyTree(own);
}

void LayoutRect::ApplyTree(const Rect& parentRect) {
    Apply(parentRect);
    ApplyChildrenIn(RectIn(parentRect));
}

// Leaves the local position alone and derives the anchored one from it. The children are not laid
// out here; the caller does that when the result is true. The driven flag holds until the next
// Apply.
bool LayoutRect::DriveSize(Vector2 size) {
    Sync();
    const Vector2 centre{0.5f, 0.5f};
    // Must be worked out before the fields are overwritten.
    const bool changed = !Identical(anchorMinValue, Vector2::zero()) ||
                         !Identical(anchorMaxValue, Vector2::zero()) || !Identical(pivotValue, centre) ||
                         !Identical(sizeDeltaValue, size);
    anchorMinValue = anchorMaxValue = Vector2::zero();
    pivotValue = centre;
    sizeDeltaValue = size;
    driven = true;
    applied = true;
    appliedParent = parent();
    appliedReference = AnchorReference(ParentRect());
    appliedLocal = ToVector2(localPosition());
    anchored = appliedLocal - appliedReference;
    return changed;
}

void LayoutRect::ForceUpdateRect() {
    ApplyTree(ParentRect());
}

Vector2 LayoutRect::anchoredPosition() const {
    Sync();
    return anchored;
}

void LayoutRect::SetAnchoredPosition(Vector2 value) {
    // Where it stands already, placed by the last Apply and not moved since: Apply would write nothing.
    if (Identical(value, anchored) && Placed()) return;
    // Sync has to precede the store: run afterwards, inside Apply, it could replace the new value
    // with one derived from an outside move.
    Sync();
    anchored = value;
    // The children keep their local positions, which depend on this rectangle's size and pivot,
    // not on where it stands.
    Apply(ParentRect());
}

void LayoutRect::SetAnchorMin(Vector2 value) {
    // Sync may compute a reference from the current anchors and pivot, so it must see the old
    // values.
    Sync();
    anchorMinValue = value;
    ForceUpdateRect();
}

void LayoutRect::SetAnchorMax(Vector2 value) {
    Sync();
    anchorMaxValue = value;
    ForceUpdateRect();
}

void LayoutRect::SetPivot(Vector2 value) {
    Sync();
    pivotValue = value;
    ForceUpdateRect();
}

void LayoutRect::SetSizeDelta(Vector2 value) {
    Sync();
    sizeDeltaValue = value;
    ForceUpdateRect();
}

Vector2 LayoutRect::offsetMin() const {
    return anchoredPosition() - Vector2::Scale(sizeDeltaValue, pivotValue);
}

Vector2 LayoutRect::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDeltaValue, Vector2::one() - pivotValue);
}

void LayoutRect::SetOffsetMin(Vector2 value) {
    // offsetMin() also syncs. With anchored 20, size delta 100 and pivot 0.5 the offsets are -30
    // and 70; setting -10 gives change 20, size delta 80 and anchored 30, so the upper offset
    // stays 70.
    const Vector2 change = value - offsetMin();
    sizeDeltaValue -= change;
    anchored += Vector2::Scale(change, Vector2::one() - pivotValue);
    ForceUpdateRect();
}

void LayoutRect::SetOffsetMax(Vector2 value) {
    const Vector2 change = value - offsetMax();
    sizeDeltaValue += change;
    anchored += Vector2::Scale(change, pivotValue);
    ForceUpdateRect();
}

void LayoutRect::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    const Rect p = ParentRect();
    Vector2 delta = sizeDeltaValue;
    // Takes off what the anchors already span: size 60 in a parent of 200 with anchors 0 and 0.5
    // needs a delta of -40.
    delta[i] = size - p.size()[i] * (anchorMaxValue[i] - anchorMinValue[i]);
    SetSizeDelta(delta);
}

void LayoutRect::GetLocalCorners(Vector3 corners[4]) const {
    const Rect r = rect();
    corners[0] = {r.xMin(), r.yMin(), 0};
    corners[1] = {r.xMin(), r.yMax(), 0};
    corners[2] = {r.xMax(), r.yMax(), 0};
    corners[3] = {r.xMax(), r.yMin(), 0};
}

void LayoutRect::GetWorldCorners(Vector3 corners[4]) const {
    GetLocalCorners(corners);
    const Matrix4x4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i)
        corners[i] = m.MultiplyPoint3x4(corners[i]);
}

} // namespace engine
