#pragma once
#include <cstdint>

namespace engine {

class SceneObject;

// What the UI's caches are built from, told by the UI components as it changes, so that a frame with
// no change reuses them:
// - the hierarchy version moves when an object carrying layout rectangles moves in the hierarchy, or
//   when a canvas is enabled, disabled or destroyed (which canvases are roots, and in what order);
// - the targets version moves with it, and when a graphic is enabled, disabled, destroyed or
//   changes its raycast flag (which graphics pointer events may hit);
// - the layout is dirty when a rectangle was made, moved, or written to from outside its anchors,
//   until the next canvas update lays it out.
class UiChanges {
public:
    static std::uint64_t hierarchyVersion() { return hierarchy; }
    static std::uint64_t targetsVersion() { return targets; }
    static void HierarchyChanged() {
        ++hierarchy;
        ++targets;
    }
    static void TargetsChanged() { ++targets; }

    static void MarkLayoutDirty() { layoutDirty = true; }
    // True when the layout was dirty; it is clean afterwards.
    static bool TakeLayoutDirty() {
        const bool dirty = layoutDirty;
        layoutDirty = false;
        return dirty;
    }

    // Has SceneObject report moves here (once; layout rectangles call it when made).
    static void WatchMoves();

private:
    static void Moved(const SceneObject& moved);

    static inline std::uint64_t hierarchy = 0;
    static inline std::uint64_t targets = 0;
    static inline bool layoutDirty = true;
};

} // namespace engine
