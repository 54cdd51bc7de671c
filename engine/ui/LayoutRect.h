#pragma once
#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The transform of a UI object: a rectangle placed relative to its parent's rectangle.
//
// - Anchors (`anchorMin`, `anchorMax`, fractions of the parent's rectangle) fix where the rectangle
//   hangs: equal anchors pin it to one point, split anchors stretch it with the parent.
// - Its size is the anchors' span of the parent's size plus `sizeDelta`.
// - `pivot` (fractions of its own rectangle) is the point its position, rotation and scale apply to.
// - `anchoredPosition` is the pivot's offset from the anchor reference point (the point between the
//   anchors that the pivot names), in the parent's units.
// - `offsetMin` / `offsetMax` are the lower-left / upper-right corners' offsets from the lower-left /
//   upper-right anchors.
// The local position's x and y follow from these (z is free); rotation and scale are the
// Transform's. Setting the local or world position directly moves the anchored position with it.
// A rectangle whose parent is not a LayoutRect measures against an empty rectangle at the parent's
// origin. A root canvas drives its own rectangle to the screen (see Canvas).
class LayoutRect : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    LayoutRect();
    ~LayoutRect() override;

    Vector2 anchorMin() const { return anchorMinValue; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMaxValue; }
    void SetAnchorMax(Vector2 value);
    Vector2 pivot() const { return pivotValue; }
    // Keeps the anchored position, so the rectangle moves around the new pivot.
    void SetPivot(Vector2 value);
    Vector2 sizeDelta() const { return sizeDeltaValue; }
    void SetSizeDelta(Vector2 value);
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    Vector2 offsetMin() const;
    // Moves the lower-left corner; the upper-right one stays.
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    // Moves the upper-right corner; the lower-left one stays.
    void SetOffsetMax(Vector2 value);
    // Sets the size along `axis` to `size` (keeping the anchors), growing or shrinking about the pivot.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // The rectangle in its own local space (its pivot at the origin).
    Rect rect() const;
    // The four corners in local / world space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // Recomputes the local positions of this rectangle and every rectangle below it from their
    // anchors (after a reparenting, for instance). Canvases do this in a frame after such a change.
    void ForceUpdateRect();

    void Describe(Fields& f) override;

protected:
    void Wake() override;
    void LocalPositionWritten() override;

private:
    friend class Canvas;

    Rect ParentRect() const;
    // rect() within a parent rectangle already known, so a tree walk does not climb to the root again.
    Rect RectIn(const Rect& parentRect) const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    // Brings anchoredPosition in line with a local position or parent changed from outside.
    void Sync() const;
    // True when its last Apply still stands: not moved, reparented or driven since.
    bool Placed() const;
    void Apply(const Rect& parentRect);
    void ApplyTree(const Rect& parentRect);
    void ApplyChildren() { ApplyChildrenIn(rect()); }
    void ApplyChildrenIn(const Rect& own);
    // A root canvas takes over the rectangle: anchors and pivot centred, the given size. True when
    // that changed its rectangle (its children then need laying out again).
    bool DriveSize(Vector2 size);

    Vector2 anchorMinValue{0.5f, 0.5f};
    Vector2 anchorMaxValue{0.5f, 0.5f};
    Vector2 pivotValue{0.5f, 0.5f};
    Vector2 sizeDeltaValue{100, 100};
    mutable Vector2 anchored;
    // What Apply last wrote, to tell our own writes from others'.
    mutable Vector2 appliedLocal;
    mutable Vector2 appliedReference;
    mutable const Transform* appliedParent = nullptr;
    mutable bool applied = false;
    // Placed by a root canvas rather than by anchors: writes to it are the canvas's business.
    bool driven = false;
};

} // namespace engine
